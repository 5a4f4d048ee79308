// The page of the game: the address's options become the program's command line, the content and
// the program load, and the page says when something goes wrong.
(function () {
  const query = new URLSearchParams(location.search);
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');

  // A replay chosen or dropped on the page waits in the session's storage while the page opens
  // afresh with ?replay, and then plays as `ekimae replay FILE` would.
  const kReplayKey = 'ekimae replay';
  const kReplayFile = '/tmp/chosen.replay';
  const kMaxReplayBytes = 16 << 20;
  const chosenReplay = query.has('replay') ? sessionStorage.getItem(kReplayKey) : null;

  // ?stage=N ?seed=N ?lang=ja|en ?script=NAME (a file of the content's "scripts" folder) do
  // what the same options of the command line do; anything else in them is ignored.
  function commandLine() {
    const words = [];
    if (chosenReplay !== null) words.push('replay', kReplayFile);
    const stage = query.get('stage');
    if (stage && /^[0-9]{1,4}$/.test(stage)) words.push('play', '--stage', stage);
    words.push('--data-dir', '/data');
    const seed = query.get('seed');
    if (seed && /^[0-9]{1,10}$/.test(seed)) words.push('--seed', seed);
    const lang = query.get('lang');
    if (lang === 'ja' || lang === 'en') words.push('--lang', lang);
    const script = query.get('script');
    if (script && /^[A-Za-z0-9_-]{1,64}(\.txt)?$/.test(script)) words.push('--script', '/assets/scripts/' + script);
    return words;
  }

  window.Module = {
    canvas: canvas,
    arguments: commandLine(),
    dataFolder: '/data',
    // ?renderer=software draws with SDL's software renderer instead of WebGL.
    environment: query.get('renderer') === 'software' ? {SDL_RENDER_DRIVER: 'software'} : {},
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    setStatus: function (text) { status.textContent = text; },
    monitorRunDependencies: function (left) {
      status.textContent = left ? 'Loading…' : '';
    },
    onAbort: function (what) {
      status.textContent = 'The game stopped: ' + what;
      console.error('the game stopped: ' + what);
    },
  };
  if (chosenReplay !== null) {
    sessionStorage.removeItem(kReplayKey);
    window.Module.preRun = [function () { FS.writeFile(kReplayFile, chosenReplay); }];
  }
  canvas.addEventListener('pointerdown', function () { canvas.focus(); });

  function watchReplay(file) {
    if (!file) return;
    if (file.size > kMaxReplayBytes) {
      status.textContent = file.name + ' is too large for a replay';
      return;
    }
    file.text().then(function (text) {
      try {
        sessionStorage.setItem(kReplayKey, text);
      } catch (error) {
        status.textContent = 'cannot keep ' + file.name + ' for playing: ' + error;
        return;
      }
      location.assign(location.pathname + '?replay');
    });
  }
  const chooser = document.getElementById('replay-file');
  document.getElementById('open-replay').addEventListener('click', function () { chooser.click(); });
  chooser.addEventListener('change', function () { watchReplay(chooser.files[0]); });
  document.addEventListener('dragover', function (event) { event.preventDefault(); });
  document.addEventListener('drop', function (event) {
    event.preventDefault();
    watchReplay(event.dataTransfer.files[0]);
  });

  // The newest replay of the data folder (their names begin with the time of the game).
  document.getElementById('save-replay').addEventListener('click', function () {
    let names = [];
    try {
      names = FS.readdir(window.Module.dataFolder + '/replays').filter(function (n) { return n.endsWith('.replay'); });
    } catch (error) {
      // no folder yet: no game has ended
    }
    if (!names.length) {
      status.textContent = 'no game has ended yet';
      setTimeout(function () { status.textContent = ''; }, 2000);
      return;
    }
    const name = names.sort()[names.length - 1];
    const bytes = FS.readFile(window.Module.dataFolder + '/replays/' + name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !query.has('no-offline')) {
    navigator.serviceWorker.register('service-worker.js').catch(function (error) {
      console.log('offline play unavailable: ' + error);
    });
  }
})();
