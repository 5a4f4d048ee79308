// The page of the game: the address's options become the program's command line, the content and
// the program load, and the page says when something goes wrong.
(function () {
  const query = new URLSearchParams(location.search);
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');

  // ?stage=N ?seed=N ?lang=ja|en ?script=NAME (a file of the content's "scripts" folder) do
  // what the same options of the command line do; anything else in them is ignored.
  function commandLine() {
    const words = [];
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
  canvas.addEventListener('pointerdown', function () { canvas.focus(); });

  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !query.has('no-offline')) {
    navigator.serviceWorker.register('service-worker.js').catch(function (error) {
      console.log('offline play unavailable: ' + error);
    });
  }
})();
