// A player's first session in the browser: the start screen, a new game into the intro, walking,
// a checkpoint in the end level, and a reload that continues there. No console error on the way.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { decode } = require('./png.cjs');
const { open, hold, state, waitForState } = require('./session.cjs');

const L = '.\\Levels\\';
const TitleColour = [247, 230, 200]; // the start screen's lettering

function near(rgba, i, colour, tolerance) {
  return colour.every((c, k) => Math.abs(rgba[i + k] - c) <= tolerance);
}

describe('TALVE in a browser', () => {
  let session, page;
  before(async () => {
    session = await open();
    page = session.page;
    await session.load();
  });
  after(async () => {
    if (session) await session.close();
  });

  it('draws the start screen with its title', async () => {
    await waitForState(page, (s) => s.level === L + 'StartScreen.level', 15000, 'the start screen');
    await page.waitForTimeout(1000); // its fade-in
    const shot = decode(await page.locator('#canvas').screenshot());
    let lit = 0, title = 0;
    for (let y = 0; y < shot.height; ++y)
      for (let x = 0; x < shot.width; ++x) {
        const i = (y * shot.width + x) * 4;
        if (shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2] > 60) ++lit;
        const inTitle = x > shot.width * 0.19 && x < shot.width * 0.8 && y > shot.height * 0.14 && y < shot.height * 0.4;
        if (inTitle && near(shot.rgba, i, TitleColour, 12)) ++title;
      }
    const pixels = shot.width * shot.height;
    assert.ok(lit > pixels * 0.9, `only ${lit} of ${pixels} pixels are lit`);
    assert.ok(title > pixels * 0.03, `only ${title} pixels of the title's colour where the title stands`);
  });

  it('shows the frame rate while F12 is held, in blue at the top left', async () => {
    await page.keyboard.down('F12');
    await page.waitForTimeout(200);
    const frame = await page.evaluate(() => Module.talveCapture().then((c) => Array.from(c.rgba.subarray(0, 1280 * 40 * 4))));
    await page.keyboard.up('F12');
    let blue = 0;
    for (let i = 0; i < frame.length; i += 4)
      if (frame[i + 2] > 200 && frame[i] < 60 && frame[i + 1] < 60) ++blue;
    assert.ok(blue > 150, `${blue} blue pixels of text in the top rows`);
  });

  it('starts a new game with Space and loads the intro, with sound from that first key on', async () => {
    await hold(page, 'Space');
    const s = await waitForState(page, (s) => s.level === L + 'Intro.level', 15000, 'the intro');
    assert.deepEqual(s.saveFiles, []);
    assert.equal(await page.evaluate(() => Module.talveAudioRunning()), 1, 'sound after the first key');
    // The intro's wind and music reach the output.
    await page.waitForFunction(() => Module.talveAudioLevel() > 0.01, null, { timeout: 5000 });
  });

  it('walks the player to the right while D is held', async () => {
    // The player falls through the opening credits first; he walks once he stands on the ground.
    let ground = null;
    await waitForState(page, (s) => {
      const standing = ground && !s.flags.cutscene && s.frame - ground.frame > 20 &&
        Math.abs(s.playerPosition[1] - ground.playerPosition[1]) < 0.5;
      if (!ground || Math.abs(s.playerPosition[1] - ground.playerPosition[1]) >= 0.5) ground = s;
      return standing;
    }, 60000, 'the player on the ground');
    const before = await state(page);
    await hold(page, 'd', 2500);
    const after = await state(page);
    assert.ok(after.playerPosition[0] > before.playerPosition[0] + 200,
      `x went from ${before.playerPosition[0]} to ${after.playerPosition[0]}`);
  });

  it('pauses when the page loses the focus, as the desktop does', async () => {
    assert.equal((await state(page)).flags.paused, false);
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await waitForState(page, (s) => s.flags.paused, 2000, 'the pause');
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    await hold(page, 'Escape');
    await waitForState(page, (s) => !s.flags.paused, 2000, 'play again');
  });

  it('saves a checkpoint, and after a reload Enter continues there', async () => {
    await hold(page, '5');
    await waitForState(page, (s) => s.level === L + 'End.level', 15000, 'the end level');
    await page.keyboard.down('d');
    const saved = await waitForState(page, (s) => s.saveFiles.includes('End.sav'), 90000, 'the checkpoint');
    await page.keyboard.up('d');
    const reached = saved.checkpoints.filter((c) => c.reached);
    assert.equal(reached.length, 1);
    const respawn = reached[0].respawn;
    await page.waitForFunction(() => Module.talveSavesFlushed(), null, { timeout: 10000 });

    await session.load(); // a reload
    await waitForState(page, (s) => s.level === L + 'StartScreen.level', 15000, 'the start screen');
    assert.deepEqual((await state(page)).saveFiles, ['End.sav']);
    await hold(page, 'Enter');
    const s = await waitForState(page, (s) => s.level === L + 'End.level' && s.frame > 0, 15000, 'the end level');
    assert.deepEqual(s.checkpoints, saved.checkpoints, 'the checkpoints as saved');
    const placed = await waitForState(page, (s) => Math.abs(s.playerPosition[0] - respawn[0]) < 50, 5000,
      'the player at the checkpoint');
    assert.equal(placed.level, L + 'End.level');
  });

  it('logged no error to the console', () => {
    assert.deepEqual(session.errors, []);
  });
});
