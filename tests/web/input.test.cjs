// The mouse through the letterbox and the game controller through the Gamepad API.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { open, hold, state, waitForState } = require('./session.cjs');

const StartScreen = '?level=' + encodeURIComponent('.\\Levels\\StartScreen.level');
const End = '?level=' + encodeURIComponent('.\\Levels\\End.level');

// Where the game's cursor object stands, from the camera's position: where the mouse points in
// the world.
function cursorFromCamera(s) {
  const cursor = s.objects.find((o) => o.alive && /Cursor\.txt$/.test(o.name));
  if (!cursor) return null;
  return [0, 1].map((k) => cursor.transform.position[k] - s.camera.position[k]);
}

async function pointAt(page, fx, fy) {
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.move(box.x + box.width * fx, box.y + box.height * fy);
  await page.waitForTimeout(150);
  return cursorFromCamera(await state(page));
}

describe('input in the page', () => {
  it('maps the mouse through the scaled canvas to the same world point at any page size', async () => {
    const seen = [];
    for (const viewport of [{ width: 1280, height: 800 }, { width: 900, height: 900 }]) {
      const session = await open(End);
      try {
        await session.page.setViewportSize(viewport);
        await session.load();
        await session.page.waitForTimeout(1500);
        const centre = await pointAt(session.page, 0.5, 0.5);
        const corner = await pointAt(session.page, 0.75, 0.25);
        assert.ok(centre && corner, 'the level has its cursor object');
        seen.push({ centre, corner });
      } finally {
        await session.close();
      }
    }
    const [large, small] = seen;
    assert.ok(large.corner[0] > large.centre[0] + 100 && large.corner[1] > large.centre[1] + 50,
      `right of and above the centre: ${large.corner} against ${large.centre}`);
    for (const k of [0, 1]) {
      assert.ok(Math.abs(large.centre[k] - small.centre[k]) < 3, `centre ${large.centre} and ${small.centre}`);
      assert.ok(Math.abs(large.corner[k] - small.corner[k]) < 3, `point ${large.corner} and ${small.corner}`);
    }
  });

  it('starts a new game from the start screen with the pad\'s south button', async () => {
    const session = await open(StartScreen);
    try {
      // A standard-layout pad as the Gamepad API reports one.
      await session.page.addInitScript(() => {
        const pad = {
          id: 'Test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
          axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
        };
        window.testPad = pad;
        navigator.getGamepads = () => [pad];
      });
      await session.load();
      await waitForState(session.page, (s) => s.level.endsWith('StartScreen.level') && s.frame > 10, 10000, 'the start screen');
      const press = (on) => session.page.evaluate((down) => {
        window.testPad.buttons[0] = { pressed: down, touched: down, value: down ? 1 : 0 };
        window.testPad.timestamp = performance.now();
      }, on);
      await press(true);
      await session.page.waitForTimeout(150);
      await press(false);
      await waitForState(session.page, (s) => s.level.endsWith('Intro.level'), 15000, 'the intro');
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });

  it('takes the stage into the browser\'s full screen with F5, and out again', async () => {
    const session = await open(StartScreen);
    try {
      await session.load();
      const shown = () => session.page.evaluate(() => document.fullscreenElement && document.fullscreenElement.id);
      await hold(session.page, 'F5');
      await session.page.waitForFunction(() => document.fullscreenElement, null, { timeout: 3000 });
      assert.equal(await shown(), 'stage');
      await session.page.waitForTimeout(300);
      const box = await session.page.locator('#canvas').boundingBox();
      assert.ok(Math.abs(box.width / box.height - 16 / 9) < 0.01, `the canvas keeps 16:9: ${box.width} x ${box.height}`);
      await hold(session.page, 'F5');
      await session.page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 3000 });
      assert.ok((await state(session.page)).level.endsWith('StartScreen.level'), 'F5 did not reload the page');
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });

  it('says plainly that WebGL 2 is missing', async () => {
    const session = await open(StartScreen, ['--disable-3d-apis']);
    try {
      await session.page.goto(session.url);
      const text = await session.page.locator('#status').textContent();
      assert.match(text, /needs WebGL 2/);
      assert.equal(await session.page.evaluate(() => typeof window.Module), 'undefined', 'the game was not loaded');
    } finally {
      await session.close();
    }
  });

  it('shows a progress bar while the content downloads', async () => {
    const session = await open();
    try {
      const cdp = await session.page.context().newCDPSession(session.page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions',
        { offline: false, latency: 20, downloadThroughput: 3e6, uploadThroughput: 1e6 });
      const loading = session.page.goto(session.url);
      await session.page.waitForFunction(() => {
        const bar = document.getElementById('progress');
        return bar && bar.value > 0.05 && bar.value < 0.95;
      }, null, { timeout: 10000, polling: 50 });
      assert.match(await session.page.locator('#status').textContent(), /^Loading \d+ %$/);
      await loading;
      await session.page.waitForFunction(() => window.talvePage.firstFrame, null, { timeout: 30000 });
      assert.ok(await session.page.locator('#overlay').evaluate((e) => e.classList.contains('gone')), 'the bar goes');
    } finally {
      await session.close();
    }
  });
});
