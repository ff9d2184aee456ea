#!/usr/bin/env node
'use strict';
// The web build in a real browser: Debian's chromium, headless, drawing WebGL
// with its software rasteriser, driven through the DevTools protocol.
//
//   node tests/web/browser-test.js --site build/web/site --zephra ZEPHRA --resources DIR
//        [--figures-zephra ZEPHRA] [--work DIR] [--chromium PATH] [--keep]
//
// It serves the site on 127.0.0.1 and checks, as a player would see it:
//   - the page shows the first screen within 10 s;
//   - the frames it draws match the desktop headless build's pictures of the
//     same frames (same seed, same input at the same frames), see BOUND;
//   - taps and touches on the canvas lead from the daily reward to the title,
//     through the story and the menus into a battle;
//   - what the game saved is still there after a reload (today's reward taken:
//     the title comes up, not the calendar).
// It prints figures: the site's size and what one load transfers, the time to
// the first screen, and the median frame time of a busy battle in the browser
// next to the desktop headless build's. Any check failing, or no browser or no
// WebGL, fails the run (status 1). The last line reads "web: N passed, N failed".
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const picture = require('./lib/picture');
const { Desktop } = require('./lib/desktop');
const siteServer = require('./lib/site-server');

// The browser's picture of a frame may differ from the desktop's by at most
// this: a mean difference of MEAN per channel (0..255) and at most SHARE of the
// pixels differing strongly (any channel by more than picture.STRONG).
const BOUND = { mean: 1.5, share: 0.0075 };
const FIRST_SCREEN_LIMIT_MS = 10000;
const SEED = 7;
const FIRST_FRAME = 150;          // the calendar has come in and settled
// The tap path: at frame `at` the finger (mouse or touch) taps design point
// (x, y) (480 x 800, y up, as input scripts have it), then the game runs on to
// frame `shoot`, whose picture is compared with the desktop's.
const PATH = [
  { name: 'title', at: 150, x: 240, y: 225, by: 'mouse', shoot: 190, what: "today's reward taken: the title" },
  { name: 'story', at: 190, x: 240, y: 250, by: 'touch', shoot: 230, what: 'start: the story' },
  { name: 'menu', at: 230, x: 396, y: 762, by: 'mouse', shoot: 270, what: 'story skipped: the plane menu' },
  { name: 'stages', at: 270, x: 260, y: 46, by: 'touch', shoot: 310, what: 'sortie: the stage map' },
  { name: 'battle', at: 310, x: 240, y: 150, by: 'mouse', shoot: 420, what: 'stage 1: the battle' },
  { name: 'battle-later', at: null, shoot: 600, what: 'the battle three seconds on' },
];
// A busy battle for the frame times: the last campaign stage with the best
// plane, flown by the bot, frames BUSY_FROM..BUSY_TO.
const BUSY = { seed: 1, stage: 30, loadout: '4,7,5', from: 1200, to: 1800 };

function parseArgs(argv) {
  const out = { keep: false };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--keep') { out.keep = true; continue; }
    const key = a.replace(/^--/, '');
    if (!['site', 'zephra', 'resources', 'figures-zephra', 'work', 'chromium'].includes(key) || i + 1 >= argv.length) {
      throw new Error(`bad argument ${a}`);
    }
    out[key] = argv[++i];
  }
  for (const need of ['site', 'zephra', 'resources']) {
    if (!out[need]) throw new Error(`--${need} is needed`);
  }
  return out;
}

const results = [];
function check(name, ok, detail) {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? `: ${detail}` : ''}`);
  return ok;
}
const figures = [];
function figure(line) {
  figures.push(line);
}

function mb(bytes) {
  return `${(bytes / 1e6).toFixed(2)} MB`;
}

function describe(d) {
  if (d.sizeMismatch) return `picture sizes differ: ${d.sizeMismatch}`;
  return `mean ${d.mean.toFixed(2)} per channel, ${(d.share * 100).toFixed(2)} % of pixels strongly different`;
}

function within(d) {
  return !d.sizeMismatch && d.mean <= BOUND.mean && d.share <= BOUND.share;
}

// One page of the game with its console kept.
async function openGame(context, base, query) {
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
  page.gameLog = log;
  const started = Date.now();
  await page.goto(`${base}?${query}`, { waitUntil: 'load', timeout: FIRST_SCREEN_LIMIT_MS });
  page.started = started;
  return page;
}

function logTail(page) {
  return page.gameLog.slice(-15).join('\n    ');
}

async function gameState(page) {
  return page.evaluate(() => {
    const z = window.zephra;
    return z ? { firstScreenMs: z.firstScreenMs ?? null, frame: z.frame, stopped: !!z.stopped, error: z.error || null, screen: z.screen } : null;
  });
}

// Waits until the game has stepped to `frame` and stopped there.
async function waitStopped(page, frame, timeout) {
  try {
    await page.waitForFunction(
      (f) => window.zephra && (window.zephra.error || (window.zephra.stopped && window.zephra.frame === f)),
      frame, { timeout, polling: 50 });
  } catch (e) {
    throw new Error(`the game did not stop at frame ${frame} within ${timeout} ms (state ${JSON.stringify(await gameState(page))})\n    ${logTail(page)}`);
  }
  const state = await gameState(page);
  if (state.error) throw new Error(`the game reports: ${state.error}\n    ${logTail(page)}`);
  return state;
}

async function runTo(page, frame) {
  if (!(await page.evaluate((f) => window.zephra.runTo(f), frame))) {
    throw new Error(`the game would not run on to frame ${frame} (state ${JSON.stringify(await gameState(page))})`);
  }
  return waitStopped(page, frame, 60000);
}

async function canvasShot(page, file) {
  const buffer = await page.locator('canvas').first().screenshot({ path: file });
  return picture.decode(buffer);
}

// A tap as a finger gives it: mouse press and release, or a touch, at the
// canvas point of design point (x, y).
async function tap(page, x, y, by) {
  const box = await page.locator('canvas').first().boundingBox();
  const px = box.x + (x * box.width) / 480;
  const py = box.y + ((800 - y) * box.height) / 800;
  if (by === 'touch') {
    await page.touchscreen.tap(px, py);
  } else {
    await page.mouse.click(px, py);
  }
}

function compareShot(name, browserPng, desktopFile, work) {
  const d = picture.compare(browserPng, picture.read(desktopFile), path.join(work, `diff-${name}.png`));
  return { d, ok: within(d) };
}

async function main() {
  const opts = parseArgs(process.argv.slice(2));
  const work = opts.work || fs.mkdtempSync(path.join(os.tmpdir(), 'zephra-web-'));
  fs.mkdirSync(work, { recursive: true });
  // A failed run leaves its work behind; the desktop's saves must start empty.
  for (const entry of fs.readdirSync(work)) {
    if (entry.startsWith('desktop-data-')) fs.rmSync(path.join(work, entry), { recursive: true, force: true });
  }
  const site = path.resolve(opts.site);
  if (!check('the site is built', fs.existsSync(path.join(site, 'index.html')), `${site}/index.html`)) return;
  const desktop = new Desktop(opts.zephra, opts.resources, work);
  const chromiumPath = opts.chromium || process.env.ZEPHRA_CHROMIUM || '/usr/bin/chromium';

  // The desktop's pictures of the same frames.
  const ref = (n) => path.join(work, `desktop-${n}.png`);
  desktop.run(['--headless', '--seed', String(SEED), '--frames', String(FIRST_FRAME), '--screenshot', ref('first')],
    path.join(work, 'desktop-data-first'));
  const pathData = path.join(work, 'desktop-data-path');
  let script = '';
  for (const step of PATH) {
    if (step.at !== null) script += `frame ${step.at}\ntap ${step.x} ${step.y}\n`;
    script += `frame ${step.shoot}\nscreenshot ${ref(step.name)}\n`;
  }
  desktop.script('path', script, SEED, pathData);
  // The reward tapped one frame later than the path does: a picture the bound
  // must tell from the browser's, or frame-exact input means nothing.
  desktop.script('late', `frame ${PATH[0].at + 1}\ntap ${PATH[0].x} ${PATH[0].y}\nframe ${PATH[0].shoot}\nscreenshot ${ref('late')}\n`,
    SEED, path.join(work, 'desktop-data-late'));
  // The back key on the title (the reward taken), and the title without it.
  const BACK_AT = PATH[0].shoot;
  const BACK_SHOOT = BACK_AT + 40;
  const titleTap = `frame ${PATH[0].at}\ntap ${PATH[0].x} ${PATH[0].y}\n`;
  desktop.script('back', `${titleTap}frame ${BACK_AT}\nback\nframe ${BACK_SHOOT}\nscreenshot ${ref('back')}\n`,
    SEED, path.join(work, 'desktop-data-back'));
  desktop.script('noback', `${titleTap}frame ${BACK_SHOOT}\nscreenshot ${ref('noback')}\n`,
    SEED, path.join(work, 'desktop-data-noback'));
  // The same save started again: today's reward is taken, the title comes up.
  desktop.run(['--headless', '--seed', String(SEED), '--frames', String(FIRST_FRAME), '--screenshot', ref('again')],
    pathData);

  const server = await siteServer.start(site);
  let browser;
  try {
    try {
      browser = await chromium.launch({
        executablePath: chromiumPath,
        args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-vsync', '--disable-frame-rate-limit'],
      });
    } catch (e) {
      check('the browser starts', false, `${chromiumPath}: ${e.message.split('\n')[0]}`);
      return;
    }
    const context = await browser.newContext({ viewport: { width: 480, height: 800 }, deviceScaleFactor: 1, hasTouch: true });
    const probe = await context.newPage();
    const gl = await probe.evaluate(() => {
      const c = document.createElement('canvas').getContext('webgl');
      return c ? `${c.getParameter(c.VERSION)}, ${c.getParameter(c.getExtension('WEBGL_debug_renderer_info')?.UNMASKED_RENDERER_WEBGL ?? c.RENDERER)}` : null;
    });
    await probe.close();
    if (!check('the browser draws WebGL', gl !== null, gl || 'no WebGL context in this chromium')) return;
    console.log(`browser: ${browser.version()} (${gl})`);

    // The first screen, from an empty save. This page and the timed battle
    // keep the game's own frame pace, as a player's page does; the others step
    // one frame per animation callback (`unpaced`): the same frames, sooner.
    server.resetStats();
    const page = await openGame(context, server.url, `seed=${SEED}&frames=${FIRST_FRAME}`);
    let firstMs = null;
    try {
      await page.waitForFunction(() => window.zephra && (window.zephra.firstScreenMs != null || window.zephra.error), null,
        { timeout: Math.max(1, FIRST_SCREEN_LIMIT_MS - (Date.now() - page.started)), polling: 50 });
      // Since the navigation started, as the page counts it.
      firstMs = Math.round(await page.evaluate(() => window.zephra.firstScreenMs));
    } catch (e) {
      // reported below
    }
    const firstState = await gameState(page);
    check('the first screen shows within 10 s', firstMs !== null && firstMs <= FIRST_SCREEN_LIMIT_MS && !(firstState && firstState.error),
      firstMs !== null ? `${firstMs} ms${firstState && firstState.error ? `, but: ${firstState.error}` : ''}`
        : `not after ${FIRST_SCREEN_LIMIT_MS} ms (state ${JSON.stringify(firstState)})\n    ${logTail(page)}`);
    if (firstMs === null) return;
    figure(`time to the first screen: ${firstMs} ms (navigation start to the first frame drawn, fresh browser profile, served from 127.0.0.1)`);

    await waitStopped(page, FIRST_FRAME, 30000);
    await page.waitForLoadState('networkidle');
    // The browser asks for a site icon on its own; the page does not name one.
    const missing = server.stats.missing.filter((f) => f !== '/favicon.ico');
    const loaded = { bytes: server.stats.bytes, requests: server.stats.requests, missing };
    const size = siteServer.siteSize(site);
    figure(`transfer size of one load: ${mb(loaded.bytes)} in ${loaded.requests} requests (goal under 20 MB: ${loaded.bytes < 20e6 ? 'met' : 'NOT met'})`);
    figure(`site on disk: ${mb(size.raw)}, ${mb(size.gzip)} gzip-compressed; largest: ${size.files.slice(0, 4).map((f) => `${f.name} ${mb(f.raw)}`).join(', ')}`);
    check('every file the page asks for is there', loaded.missing.length === 0, loaded.missing.join(', ') || `${loaded.requests} requests`);

    const firstShot = await canvasShot(page, path.join(work, 'browser-first.png'));
    const first = compareShot('first', firstShot, ref('first'), work);
    check(`frame ${FIRST_FRAME} (the sign-in calendar) matches the desktop's`, first.ok, describe(first.d));

    // The tap path, frame for frame with the desktop's script.
    let titleShot = null;
    for (const step of PATH) {
      let state;
      try {
        if (step.at !== null) await tap(page, step.x, step.y, step.by);
        state = await runTo(page, step.shoot);
      } catch (e) {
        check(`tap path: ${step.what}`, false, e.message);
        break;
      }
      const shot = await canvasShot(page, path.join(work, `browser-${step.name}.png`));
      if (step.name === 'title') titleShot = shot;
      step.screen = state.screen;
      const c = compareShot(step.name, shot, ref(step.name), work);
      const how = step.at !== null ? `${step.by} at (${step.x}, ${step.y}) in frame ${step.at}, ` : '';
      check(`tap path: ${step.what} (frame ${state.frame})`, c.ok, `${how}screen '${state.screen}'; ${describe(c.d)}`);
    }

    // The bound must tell different screens apart, and a tap one frame late,
    // or the checks above say nothing.
    if (titleShot) {
      const apart = picture.compare(titleShot, picture.read(ref('first')));
      check('the picture bound tells the title from the calendar', !within(apart), describe(apart));
      const late = picture.compare(titleShot, picture.read(ref('late')));
      check('the picture bound tells a reward tapped one frame late', !within(late), describe(late));
    }

    // A reload starts the game again from what it saved.
    try {
      await page.reload({ waitUntil: 'load' });
      await waitStopped(page, FIRST_FRAME, 30000);
      const again = compareShot('again', await canvasShot(page, path.join(work, 'browser-again.png')), ref('again'), work);
      check("after a reload today's reward stays taken (the title, as the desktop's second start)", again.ok,
        describe(again.d));
    } catch (e) {
      check("after a reload today's reward stays taken", false, e.message);
    }
    await page.close();

    // The same straight after the tap: what is stored is kept even when the
    // page goes away at once.
    const quick = await browser.newContext({ viewport: { width: 480, height: 800 }, deviceScaleFactor: 1 });
    try {
      const p = await openGame(quick, server.url, `seed=${SEED}&frames=${FIRST_FRAME}&unpaced`);
      await waitStopped(p, FIRST_FRAME, 30000);
      await tap(p, PATH[0].x, PATH[0].y, 'mouse');
      await runTo(p, FIRST_FRAME + 2);
      await p.reload({ waitUntil: 'load' });
      await waitStopped(p, FIRST_FRAME, 30000);
      const c = compareShot('quick', await canvasShot(p, path.join(work, 'browser-quick.png')), ref('again'), work);
      check('a reload two frames after taking the reward keeps it', c.ok, describe(c.d));
    } catch (e) {
      check('a reload two frames after taking the reward keeps it', false, e.message);
    }
    await quick.close();

    // The back key on the title: Escape, and the page's back gesture, each in
    // a fresh profile.
    for (const how of ['Escape', 'the back gesture']) {
      const fresh = await browser.newContext({ viewport: { width: 480, height: 800 }, deviceScaleFactor: 1 });
      const name = how === 'Escape' ? 'back-key' : 'back-gesture';
      try {
        const p = await openGame(fresh, server.url, `seed=${SEED}&frames=${FIRST_FRAME}&unpaced`);
        await waitStopped(p, FIRST_FRAME, 30000);
        await tap(p, PATH[0].x, PATH[0].y, 'mouse');
        await runTo(p, BACK_AT);
        if (how === 'Escape') {
          await p.keyboard.press('Escape');
        } else {
          await p.goBack({ waitUntil: 'commit', timeout: 5000 });
        }
        const state = await runTo(p, BACK_SHOOT);
        const shot = await canvasShot(p, path.join(work, `browser-${name}.png`));
        const c = compareShot(name, shot, ref('back'), work);
        const without = picture.compare(shot, picture.read(ref('noback')));
        check(`${how} on the title shows the desktop's back-key toast (frame ${state.frame})`, c.ok && !within(without),
          `${describe(c.d)}; against the title without it: ${describe(without)}`);
      } catch (e) {
        check(`${how} on the title shows the desktop's back-key toast`, false, e.message);
      }
      await fresh.close();
    }

    // Other windows: the canvas keeps the 3:5 portrait box, centred, and a
    // tap on the scaled canvas still lands on the button under it.
    for (const shape of [
      { name: 'a wide window', viewport: { width: 900, height: 600 }, deviceScaleFactor: 1, by: 'mouse' },
      { name: 'a phone', viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, by: 'touch', isMobile: true },
    ]) {
      const other = await browser.newContext({ viewport: shape.viewport, deviceScaleFactor: shape.deviceScaleFactor,
        hasTouch: true, isMobile: !!shape.isMobile });
      try {
        const p = await openGame(other, server.url, `seed=${SEED}&frames=${FIRST_FRAME}&unpaced`);
        await waitStopped(p, FIRST_FRAME, 30000);
        const box = await p.locator('canvas').first().boundingBox();
        const { width: w, height: h } = shape.viewport;
        const centred = Math.abs(box.x + box.width / 2 - w / 2) <= 1 && Math.abs(box.y + box.height / 2 - h / 2) <= 1;
        const fills = Math.abs(box.width - w) <= 1 || Math.abs(box.height - h) <= 1;
        const shaped = Math.abs(box.width * 5 - box.height * 3) <= 5;
        const before = (await gameState(p)).screen;
        await tap(p, PATH[0].x, PATH[0].y, shape.by);
        const after = (await runTo(p, PATH[0].shoot)).screen;
        check(`in ${shape.name} (${w}x${h} at ${shape.deviceScaleFactor}x) the canvas is letterboxed 3:5 and a ${shape.by} tap hits`,
          centred && fills && shaped && before !== after && after === PATH.find((st) => st.name === 'title').screen,
          `canvas ${box.width}x${box.height} at (${box.x}, ${box.y}); screen '${before}' -> '${after}'`);
      } catch (e) {
        check(`in ${shape.name} the game plays`, false, e.message);
      }
      await other.close();
    }

    // Frame times of a busy battle, browser and desktop on this machine. Paced
    // as a player's page is: stepping a frame on every callback would make the
    // page wait on the GPU process's backlog and count that as frame time.
    const busyQuery = `seed=${BUSY.seed}&stage=${BUSY.stage}&autoplay&loadout=${BUSY.loadout}&frames=${BUSY.to}`;
    const timed = await browser.newContext({ viewport: { width: 480, height: 800 }, deviceScaleFactor: 1 });
    try {
      await timed.addInitScript(() => {
        // The cost of each animation frame that stepped the game one frame:
        // the game's callback and then a finish of its GL work, as the
        // desktop's headless frame ends with a finished flush. (The browser
        // paces callbacks at the display rate, so their spacing says less.)
        const costs = [];
        window.__frameCosts = costs;
        const raf = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (callback) => raf((ts) => {
          const before = window.zephra ? window.zephra.frame : -1;
          const start = performance.now();
          callback(ts);
          const z = window.zephra;
          if (z && z.firstScreenMs != null) {
            const canvas = document.querySelector('canvas');
            const gl = canvas && (canvas.getContext('webgl2') || canvas.getContext('webgl'));
            if (gl) gl.finish();
          }
          if (z && z.frame === before + 1) costs.push([z.frame, performance.now() - start, ts]);
        });
      });
      const p = await openGame(timed, server.url, busyQuery);
      await waitStopped(p, BUSY.to, 600000);
      const costs = await p.evaluate(() => window.__frameCosts);
      const busy = costs.filter(([f]) => f > BUSY.from && f <= BUSY.to);
      const dts = busy.map(([, ms]) => ms).sort((a, b) => a - b);
      const web = dts.length ? dts[Math.floor(dts.length / 2)] : NaN;
      const late = dts.filter((ms) => ms > 1000 / 60).length;
      // The page's own count: the CPU time of its frame callbacks, the last 600.
      const cpu = (await p.evaluate(() => window.zephra.frameTimesMs())).sort((a, b) => a - b);
      const cpuMedian = cpu.length ? cpu[Math.floor(cpu.length / 2)] : NaN;
      const desktopExe = opts['figures-zephra'] && fs.existsSync(opts['figures-zephra']) ? opts['figures-zephra'] : opts.zephra;
      const desk = new Desktop(desktopExe, opts.resources, work).frameTime(
        ['--autoplay', '--seed', String(BUSY.seed), '--stage', String(BUSY.stage), '--loadout', BUSY.loadout],
        BUSY.from + 1, BUSY.to, path.join(work, 'desktop-data-busy'), ref('busy'));
      check('the busy battle runs in the browser', dts.length > (BUSY.to - BUSY.from) / 2,
        `${dts.length} frames timed of ${BUSY.to - BUSY.from}`);
      // Same seed, same bot, same battle: the builds must agree frame for frame.
      const busyShot = compareShot('busy', await canvasShot(p, path.join(work, 'browser-busy.png')), ref('busy'), work);
      check(`the bot's battle is the desktop's battle (frame ${BUSY.to})`, busyShot.ok, describe(busyShot.d));
      figure(`busy battle (stage ${BUSY.stage}, bot, frames ${BUSY.from + 1}..${BUSY.to}): median frame ${web.toFixed(2)} ms in the browser, ` +
        `${desk.median.toFixed(2)} ms desktop headless (${desktopExe}); ` +
        `browser / desktop = ${(web / desk.median).toFixed(2)}; the page's own CPU count ${cpuMedian.toFixed(2)} ms; ${(100 * late / Math.max(1, dts.length)).toFixed(1)} % of the browser's frames over 16.7 ms; ` +
        `load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`);
      await p.close();
    } catch (e) {
      check('the busy battle runs in the browser', false, e.message);
    }
    await timed.close();
  } finally {
    if (browser) await browser.close();
    await server.close();
    for (const line of figures) console.log(`figure: ${line}`);
    console.log(`pictures and differences: ${work}`);
    if (!opts.keep && results.every((r) => r.ok)) fs.rmSync(work, { recursive: true, force: true });
  }
}

main()
  .catch((e) => check('the run', false, e.stack || e.message))
  .finally(() => {
    const failed = results.filter((r) => !r.ok).length;
    if (results.length === 0) check('the run', false, 'nothing was checked');
    console.log(`web: ${results.length - failed} passed, ${failed} failed`);
    process.exitCode = failed === 0 && results.length > 0 ? 0 : 1;
  });
