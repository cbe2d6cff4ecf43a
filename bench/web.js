// The browser page's figures, in headless Chromium on this machine: what the page with the
// bundled game transfers compressed (gzip), the time from the page's start to the first
// prompt, and the time from Enter to the turn's output (the engine waiting again).
// Targets: at most 1 MB, 500 ms, 20 ms. Build the page first (cmake --preset web &&
// cmake --build --preset web); run with `node bench/web.js` (npm ci --prefix tests/web once).

import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, waitForInput } from '../tests/web/harness.js';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const webDir = process.env.TALEWORK_WEB_DIR || join(root, 'build/web');
const kLoads = 10;
const kTurns = 30;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const fixed = (ms) => `${ms.toFixed(1)} ms`;

// Records when the engine first waits for a line, from the start of the page's navigation.
function recordFirstPrompt() {
  new MutationObserver(() => {
    if (document.body.dataset.wait === 'line' && window.firstPromptMs === undefined) window.firstPromptMs = performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-wait'] });
}

// Types `line` and Enter as key events and returns the milliseconds from Enter until the
// engine has shown the turn and waits again.
function timeTurn(line) {
  return new Promise((done) => {
    for (const key of line) document.dispatchEvent(new KeyboardEvent('keydown', { key }));
    const observer = new MutationObserver(() => {
      if (window.talework.waiting() === '') return;
      observer.disconnect();
      done(performance.now() - start);
    });
    observer.observe(document.body, { attributes: true, attributeFilter: ['data-wait'] });
    const start = performance.now();
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
  });
}

const server = await serve(webDir);
const browser = await launch();

// Transfer: every file the page fetched to play the bundled game, gzipped.
const fetched = new Set();
let context = await browser.newContext();
let page = await context.newPage();
page.on('request', (request) => fetched.add(new URL(request.url()).pathname));
await page.goto(`${server.url}?columns=80`);
await waitForInput(page);
await context.close();
let total = 0;
console.log('Transfer (gzip -9):');
for (const path of [...fetched].sort()) {
  const file = join(webDir, path.endsWith('/') ? `${path}index.html` : path);
  const size = gzipSync(readFileSync(file), { level: 9 }).length;
  total += size;
  console.log(`  ${path.padEnd(24)} ${String(size).padStart(8)} bytes`);
}
console.log(`  ${'total'.padEnd(24)} ${String(total).padStart(8)} bytes (${(total / 1024).toFixed(0)} KiB; target 1 MB)`);

// First prompt, over fresh page loads (a fresh context each: nothing cached).
const firsts = [];
for (let i = 0; i < kLoads; i++) {
  context = await browser.newContext();
  await context.addInitScript(recordFirstPrompt);
  page = await context.newPage();
  await page.goto(`${server.url}?columns=80`);
  await page.waitForFunction(() => window.firstPromptMs !== undefined);
  firsts.push(await page.evaluate(() => window.firstPromptMs));
  await context.close();
}
console.log(`First prompt after the page's start: median ${fixed(median(firsts))}, ` +
  `best ${fixed(Math.min(...firsts))}, worst ${fixed(Math.max(...firsts))} (${kLoads} loads; target 500 ms)`);

// Turns, in both screens.
for (const columns of ['80', '40']) {
  context = await browser.newContext();
  page = await context.newPage();
  await page.goto(`${server.url}?columns=${columns}&seed=1`);
  const turns = [];
  for (let i = 0; i < kTurns; i++) {
    while ((await waitForInput(page)) === 'key') await page.keyboard.press('Space');
    const line = i === 0 ? 'no' : ['look', 'i', 'e', 'w'][i % 4];
    turns.push(await page.evaluate(timeTurn, line));
  }
  await context.close();
  console.log(`Enter to the turn's output, ${columns} columns: median ${fixed(median(turns.slice(1)))}, ` +
    `worst ${fixed(Math.max(...turns.slice(1)))} (${kTurns - 1} turns; target 20 ms)`);
}

await browser.close();
await server.close();
