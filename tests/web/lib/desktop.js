'use strict';
// Runs the desktop program headless for the reference pictures and figures.
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

class Desktop {
  constructor(exe, resources, work) {
    this.exe = exe;
    this.resources = resources;
    this.work = work;
    if (!fs.existsSync(exe)) throw new Error(`no desktop program at ${exe}`);
  }

  // Runs zephra with args (data folder and resources added); returns stdout and
  // stderr together. Throws with the output when it fails.
  run(args, dataDir) {
    const all = [...args, '--data-dir', dataDir, '--resources', this.resources];
    try {
      return execFileSync(this.exe, all, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 64 << 20 });
    } catch (e) {
      throw new Error(`${path.basename(this.exe)} ${all.join(' ')} failed (${e.status}):\n${(e.stdout || '') + (e.stderr || '')}`);
    }
  }

  // Plays script text from an empty (or the given) data folder.
  script(name, text, seed, dataDir) {
    const file = path.join(this.work, `${name}.txt`);
    fs.writeFileSync(file, text);
    return this.run(['--headless', '--seed', String(seed), '--script', file], dataDir);
  }

  // The median drawn frame time (ms) of frames from..to of a run with args;
  // the last frame is saved as picture `shot` when given (after the timing).
  frameTime(args, from, to, dataDir, shot) {
    const extra = shot ? ['--screenshot', shot] : [];
    const out = this.run(['--headless', ...args, '--frames', String(to), '--frame-times', String(from), ...extra], dataDir);
    const m = out.match(/frame time: median ([\d.]+) ms, p90 ([\d.]+) ms over (\d+) frames/);
    if (!m) throw new Error(`no frame time line in:\n${out.slice(-2000)}`);
    return { median: Number(m[1]), p90: Number(m[2]), frames: Number(m[3]) };
  }
}

module.exports = { Desktop };
