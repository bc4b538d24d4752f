// Fails the browser build when the linked game calls a function that nothing defines, other than
// Dear ImGui's (the editor, which a browser never opens): such calls would end the game at run
// time, since the link leaves undefined functions as stubs.
//   node check-missing-functions.cjs talve.js
'use strict';
const fs = require('fs');

const Allowed = /^_ZN(5ImGui|11ImFontAtlas|7ImGuiIO|10ImDrawList)/;
const script = fs.readFileSync(process.argv[2], 'utf8');
const missing = new Set([...script.matchAll(/missing function: ([A-Za-z0-9_$]+)/g)].map((m) => m[1]));
const wrong = [...missing].filter((name) => !Allowed.test(name));
if (wrong.length) {
  console.error(`talve.js calls functions that nothing defines:\n  ${wrong.join('\n  ')}`);
  process.exit(1);
}
