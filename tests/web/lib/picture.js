'use strict';
// Compares two pictures of the same frame, one drawn by the browser and one by
// the desktop headless build. Both rasterise the same quads with different GL
// implementations, so edges and filtered texels may differ a little; a wrong
// frame, a missing layer or a shifted screen differs a lot. Two numbers tell
// them apart:
//   mean  - mean absolute difference per colour channel (0..255)
//   share - share of pixels whose largest channel difference exceeds STRONG
const fs = require('fs');
const { PNG } = require('pngjs');

const STRONG = 48;

function read(file) {
  return PNG.sync.read(fs.readFileSync(file));
}

function decode(buffer) {
  return PNG.sync.read(buffer);
}

// Differences of a and b (decoded PNGs of the same size); writes a picture of
// where they differ to diffFile when given (white: a strong difference).
function compare(a, b, diffFile) {
  if (a.width !== b.width || a.height !== b.height) {
    return { sizeMismatch: `${a.width}x${a.height} against ${b.width}x${b.height}`, mean: 255, share: 1 };
  }
  const n = a.width * a.height;
  const out = diffFile ? new PNG({ width: a.width, height: a.height }) : null;
  let sum = 0;
  let strong = 0;
  for (let i = 0; i < n; i++) {
    const o = i * 4;
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.data[o + c] - b.data[o + c]);
      sum += d;
      if (d > worst) worst = d;
    }
    if (worst > STRONG) strong++;
    if (out) {
      const v = worst > STRONG ? 255 : worst * 2;
      out.data[o] = v;
      out.data[o + 1] = worst > STRONG ? 255 : 0;
      out.data[o + 2] = v;
      out.data[o + 3] = 255;
    }
  }
  if (out) fs.writeFileSync(diffFile, PNG.sync.write(out));
  return { mean: sum / (n * 3), share: strong / n };
}

module.exports = { read, decode, compare, STRONG };
