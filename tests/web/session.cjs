// One player's session in the page: the browser build served on 127.0.0.1 and opened in headless
// Chromium, with the keys held as a hand holds them and the game's state read from the page.
'use strict';
const path = require('path');
const { serve } = require('./server.cjs');
const { launch } = require('./browser.cjs');

const buildFolder = process.env.TALVE_WEB_BUILD || path.join(__dirname, '..', '..', 'build-web');

async function open(query = '', browserArgs = []) {
  const server = await serve(buildFolder, 0);
  const url = `http://127.0.0.1:${server.address().port}/${query}`;
  const browser = await launch(browserArgs);
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  return {
    page,
    errors,
    url,
    async load() {
      await page.goto(url);
      await page.waitForFunction(() => window.talvePage && window.talvePage.firstFrame, null, { timeout: 30000 });
    },
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// A key down for `ms` milliseconds: long enough for the game to see it in some frame.
async function hold(page, key, ms = 120) {
  await page.keyboard.down(key);
  await page.waitForTimeout(ms);
  await page.keyboard.up(key);
}

async function state(page) {
  return page.evaluate(() => Module.talveState());
}

// Polls the game's state until `test` holds; the last state seen is in the error otherwise.
async function waitForState(page, test, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  const summary = last && { frame: last.frame, level: last.level, flags: last.flags, player: last.playerPosition };
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(summary)}`);
}

module.exports = { open, hold, state, waitForState, buildFolder };
