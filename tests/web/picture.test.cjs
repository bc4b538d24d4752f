// The same picture as on the desktop: a frame of each level drawn in the browser (WebGL 2 on
// SwiftShader) against the same frame drawn by talve-sim's offscreen OpenGL device (llvmpipe),
// both on the fixed 1/60 s clock. The two rasterisers may round a filtered texel differently,
// never more.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { execFile } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { decode, encode } = require('./png.cjs');
const { open, buildFolder } = require('./session.cjs');

const desktopBuild = process.env.TALVE_DESKTOP_BUILD || path.join(__dirname, '..', '..', 'build');
const sim = path.join(desktopBuild, 'talve-sim');
const Frame = 150;
const Levels = ['StartScreen', 'Intro', 'Babyroom', 'Circus', 'Forest', 'End'];

function desktopFrame(level, folder) {
  const file = path.join(folder, `${level}.png`);
  const args = ['--level', `.\\Levels\\${level}.level`, '--frames', String(Frame + 1), '--screenshot', `${Frame}:${file}`];
  return new Promise((resolve, reject) => {
    execFile(sim, args, (error, stdout, stderr) => {
      if (error) reject(new Error(`talve-sim failed: ${stderr}`));
      else resolve(decode(fs.readFileSync(file)));
    });
  });
}

async function webFrame(level) {
  const query = `?level=${encodeURIComponent(`.\\Levels\\${level}.level`)}&fixed-clock&capture-frame=${Frame}`;
  const session = await open(query);
  try {
    await session.load();
    await session.page.waitForFunction(() => window.talvePage.stopped, null, { timeout: 60000 });
    // Handed over as base64: a plain array of millions of numbers takes seconds to cross.
    const shot = await session.page.evaluate(() => {
      const c = Module.talveCaptured();
      let text = '';
      for (let i = 0; i < c.rgba.length; i += 0x8000) text += String.fromCharCode.apply(null, c.rgba.subarray(i, i + 0x8000));
      return { width: c.width, height: c.height, rgba: btoa(text) };
    });
    return { width: shot.width, height: shot.height, rgba: new Uint8Array(Buffer.from(shot.rgba, 'base64')) };
  } finally {
    await session.close();
  }
}

// The share of pixels that differ by more than `tolerance` in some channel, and a picture of them.
function compare(a, b, tolerance) {
  const diff = new Uint8Array(a.rgba.length);
  let off = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    const d = Math.max(...[0, 1, 2].map((k) => Math.abs(a.rgba[i + k] - b.rgba[i + k])));
    if (d > tolerance) ++off;
    diff[i] = diff[i + 1] = diff[i + 2] = Math.min(255, d * 8);
    diff[i + 3] = 255;
  }
  return { share: off / (a.rgba.length / 4), diff: { width: a.width, height: a.height, rgba: diff } };
}

describe('the browser draws what the desktop draws', { skip: !fs.existsSync(sim) && `no ${sim} (make build)` }, () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'talve-picture-'));
  const keep = path.join(buildFolder, 'picture');
  fs.mkdirSync(keep, { recursive: true });
  for (const level of Levels) {
    it(`in frame ${Frame} of ${level}`, async () => {
      // The desktop's frame is drawn while the browser draws its own.
      const [desktop, web] = await Promise.all([desktopFrame(level, folder), webFrame(level)]);
      assert.equal(web.width, desktop.width);
      assert.equal(web.height, desktop.height);
      const { share, diff } = compare(web, desktop, 24);
      fs.writeFileSync(path.join(keep, `${level}-web.png`), encode(web));
      fs.writeFileSync(path.join(keep, `${level}-diff.png`), encode(diff));
      assert.ok(share < 0.01, `${(share * 100).toFixed(2)} % of the pixels differ (see ${keep})`);
    });
  }
});
