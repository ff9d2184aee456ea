// The page around the game (docs/web.md): the address's query becomes the
// game's command line, the data folder lives in IndexedDB, and window.zephra
// tells a watcher (a test, a curious player's console) how the run goes.
'use strict';
(function () {
  const DATA_DIR = '/zephra-data';
  const SCRIPT_PATH = '/page-script.txt';
  const KEEP_FRAME_TIMES = 600;
  const KEEP_LINES = 1000;

  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const query = new URLSearchParams(window.location.search);

  // ?seed=7&stage=11&autoplay -> --seed 7 --stage 11 --autoplay; stopAt is
  // another name for frames. A script is fetched next to the page first.
  const args = [];
  let scriptUrl = null;
  let unpaced = false;
  for (const [rawKey, value] of query) {
    const key = rawKey === 'stopAt' ? 'frames' : rawKey;
    if (key === 'unpaced') {
      // The page's own: one frame per animation callback, not 40 a second.
      unpaced = true;
    } else if (key === 'script') {
      scriptUrl = value;
      args.push('--script', SCRIPT_PATH);
    } else if (value === '') {
      args.push('--' + key);
    } else {
      args.push('--' + key, value);
    }
  }
  const stopsAtFrame = query.has('frames') || query.has('stopAt');

  const frameTimes = [];
  const lines = [];
  const zephra = {
    frame: 0,
    firstScreenMs: null,
    stopped: false,
    saved: 0,
    error: null,
    lines,
    args,
    frameTimesMs: () => frameTimes.slice(),
    capture: () => canvas.toDataURL('image/png'),
    screen: '',
    back: () => Module._zephra_back(),
    // A stopped run steps on to frame F (a fixed-step run stops there exactly);
    // false when F is not ahead.
    runTo: (frame) => {
      const ahead = Module._zephra_run_to(frame) === 1;
      if (ahead) zephra.stopped = false;
      return ahead;
    },
  };
  window.zephra = zephra;

  function showStatus(text, isError) {
    status.textContent = text;
    status.className = isError ? 'error' : '';
    status.style.display = text ? 'block' : 'none';
  }

  // A picture that must stay readable after it was shown (a test captures the
  // frame the run stopped at).
  if (stopsAtFrame) {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, attributes) {
      if (type === 'webgl' || type === 'experimental-webgl' || type === 'webgl2') {
        attributes = Object.assign({}, attributes, { preserveDrawingBuffer: true });
      }
      return getContext.call(this, type, attributes);
    };
  }

  // The data folder goes back to IndexedDB after every stored group of the
  // save; a write-back asked for while one runs follows it.
  let syncing = false;
  let syncAgain = false;
  function writeBack() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        console.error('zephra: the save could not be written to IndexedDB', err);
      } else {
        zephra.saved += 1;
      }
      if (syncAgain) {
        syncAgain = false;
        writeBack();
      }
    });
  }
  // Closing the tab or switching away: whatever the folder holds goes too.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && typeof FS !== 'undefined' && zephra.frame > 0) writeBack();
  });

  // Browsers keep sound off until the player touches the page or presses a key.
  let gestured = false;
  function audioContext() {
    const sdl = Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext : null;
  }
  function resumeAudio() {
    gestured = true;
    const ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && document.visibilityState === 'visible') ctx.resume();
  }
  for (const name of ['pointerdown', 'touchstart', 'keydown']) {
    window.addEventListener(name, resumeAudio, { capture: true, passive: true });
  }
  // A hidden tab gets no frames, so the game stands still; its music stops
  // with it and comes back with the tab.
  document.addEventListener('visibilitychange', () => {
    const ctx = audioContext();
    if (!ctx) return;
    if (document.visibilityState === 'hidden') {
      ctx.suspend();
    } else if (gestured) {
      ctx.resume();
    }
  });

  // The page's back gesture is the game's back key: one history entry of our
  // own catches it and is put back each time.
  history.pushState({ zephra: true }, '');
  window.addEventListener('popstate', () => {
    if (zephra.frame > 0) Module._zephra_back();
    history.pushState({ zephra: true }, '');
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  const Module = {
    canvas,
    arguments: args,
    noInitialRun: false,
    print: (text) => {
      console.log(text);
      lines.push(text);
      if (lines.length > KEEP_LINES) lines.shift();
    },
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      if (zephra.frame === 0 && !zephra.error) showStatus(text ? 'Loading… ' + text : 'Loading…');
    },
    preRun: [
      () => {
        // The saved data is read in before the game starts.
        FS.mkdir(DATA_DIR);
        FS.mount(FS.filesystems.IDBFS, {}, DATA_DIR);
        Module.addRunDependency('zephra-data');
        FS.syncfs(true, (err) => {
          if (err) console.error('zephra: the saved data could not be read from IndexedDB', err);
          Module.removeRunDependency('zephra-data');
        });
        if (scriptText !== null) FS.writeFile(SCRIPT_PATH, scriptText);
      },
    ],
    // Called by the game (app/web/BrowserRun.cpp).
    zephraPage: {
      unpaced,
      box: () => {
        // The largest 3:5 box in the window.
        const w = window.innerWidth;
        const h = window.innerHeight;
        return w * 5 > h * 3 ? { width: Math.floor((h * 3) / 5), height: h } : { width: w, height: Math.floor((w * 5) / 3) };
      },
      frame: (frame, cpuMs, screen) => {
        zephra.frame = frame;
        zephra.screen = screen;
        frameTimes.push(cpuMs);
        if (frameTimes.length > KEEP_FRAME_TIMES) frameTimes.shift();
        if (zephra.firstScreenMs === null) {
          zephra.firstScreenMs = performance.now();
          if (!zephra.error) showStatus('');
        }
      },
      stopped: () => {
        zephra.stopped = true;
        window.dispatchEvent(new Event('zephra-stopped'));
      },
      stored: () => writeBack(),
      error: (text) => {
        zephra.error = text;
        showStatus('The game cannot start:\n' + text, true);
      },
      leave: () => history.go(-2),
    },
  };
  window.Module = Module;

  let scriptText = null;
  function load(src) {
    return new Promise((resolve, reject) => {
      const tag = document.createElement('script');
      tag.src = src;
      tag.onload = resolve;
      tag.onerror = () => reject(new Error(src + ' could not be loaded'));
      document.body.appendChild(tag);
    });
  }
  (scriptUrl === null ? Promise.resolve(null) : fetch(scriptUrl).then((r) => {
    if (!r.ok) throw new Error('script ' + scriptUrl + ': ' + r.status);
    return r.text();
  }))
    .then((text) => {
      scriptText = text;
      return load('zephra.data.js');
    })
    .then(() => load('zephra.js'))
    .catch((e) => Module.zephraPage.error(String(e.message || e)));
})();
