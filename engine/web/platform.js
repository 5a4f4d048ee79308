// The browser side of the platform (linked in front of the program): the data folder lives in
// the browser's IndexedDB. It is mounted and read before main runs, and copied back after every
// write the program makes (engine::web::persistData) and when the page is hidden or left, since a
// phone may end a hidden page without warning.
(function () {
  const folder = Module.dataFolder || '/data';
  let copying = false;
  let again = false;
  let waiting = [];

  function copyBack() {
    copying = true;
    const done = waiting;
    waiting = [];
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.error('cannot keep the saved data in the browser: ' + error);
      done.forEach(function (callback) { callback(); });
      if (again) {
        again = false;
        copyBack();
      }
    });
  }

  // Writes that come while a copy runs join the next one.
  Module.persistData = function (callback) {
    if (callback) waiting.push(callback);
    if (copying) {
      again = true;
      return;
    }
    copyBack();
  };

  Module.leavePage = function () {
    Module.persistData(function () { location.assign(location.pathname); });
  };

  Module.preRun = [].concat(Module.preRun || [], function () {
    // Variables the page sets for the program (such as SDL_RENDER_DRIVER).
    Object.assign(ENV, Module.environment || {});
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('data folder');
    FS.syncfs(true, function (error) {
      if (error) console.error('cannot read the saved data of the browser: ' + error);
      removeRunDependency('data folder');
    });
  });

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.calledRun) Module.persistData();
  });
  window.addEventListener('pagehide', function () {
    if (Module.calledRun) Module.persistData();
  });
})();
