// The browser build's figures (a benchmark, not a test): the download sizes, the time from the
// page's load to its first frame, and each level's frames in headless Chromium.
//   node tests/web/bench.cjs BUILD_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('./server.cjs');
const { launch } = require('./browser.cjs');

const folder = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web'));
const Levels = ['Halvane', 'StartScreen', 'Intro', 'Babyroom', 'Circus', 'Forest', 'End'];
const SampleSeconds = 4;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function sizes() {
  console.log('| File | raw MB | gzipped MB |\n|---|---:|---:|');
  for (const name of ['talve.wasm', 'talve.data', 'talve.js']) {
    const bytes = fs.readFileSync(path.join(folder, name));
    const mb = (n) => (n / 1e6).toFixed(2);
    console.log(`| ${name} | ${mb(bytes.length)} | ${mb(zlib.gzipSync(bytes, { level: 9 }).length)} |`);
  }
}

async function withPage(url, work) {
  const browser = await launch();
  try {
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    await page.goto(url);
    await page.waitForFunction(() => window.talvePage && window.talvePage.firstFrame, null, { timeout: 60000 });
    return await work(page);
  } finally {
    await browser.close();
  }
}

// Milliseconds from the start of the navigation to the end of the first frame, in fresh browsers.
async function firstFrame(base) {
  const runs = [];
  for (let i = 0; i < 3; ++i) runs.push(await withPage(base, (page) => page.evaluate(() => window.talvePage.firstFrame)));
  const renderer = await withPage(base, (page) => page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl2');
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
  }));
  console.log(`\nWebGL 2 renderer: ${renderer}`);
  console.log(`First frame after the page load: ${median(runs).toFixed(0)} ms (median of ${runs.map((r) => r.toFixed(0)).join(', ')})`);
}

// The browser's frames per second and the engine's own time per frame, in a level's first seconds.
async function level(base, name) {
  const url = `${base}?level=${encodeURIComponent(`.\\Levels\\${name}.level`)}`;
  return withPage(url, async (page) => {
    await page.waitForTimeout(1500);
    return page.evaluate((seconds) => new Promise((resolve) => {
      const work = [], intervals = [];
      const startFrame = Module.talveState().frame, start = performance.now();
      let last = start;
      function tick(now) {
        intervals.push(now - last);
        last = now;
        work.push(Module.talveFrameMs());
        if (now - start < seconds * 1000) requestAnimationFrame(tick);
        else resolve({ frames: Module.talveState().frame - startFrame, ms: now - start, work, intervals });
      }
      requestAnimationFrame(tick);
    }), SampleSeconds);
  });
}

(async () => {
  const server = await serve(folder, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    sizes();
    await firstFrame(base);
    console.log('\n| Level | fps | frame interval, median ms | p95 ms | engine frame, median ms | p95 ms |');
    console.log('|---|---:|---:|---:|---:|---:|');
    for (const name of Levels) {
      const r = await level(base, name);
      const p95 = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length * 0.95)];
      console.log(`| ${name} | ${(r.frames / (r.ms / 1000)).toFixed(1)} | ${median(r.intervals).toFixed(1)} | ` +
        `${p95(r.intervals).toFixed(1)} | ${median(r.work).toFixed(2)} | ${p95(r.work).toFixed(2)} |`);
    }
  } finally {
    server.close();
  }
})();
