// The browser page's figures, in headless Chromium on this machine: what the page with the
// bundled game transfers compressed (gzip), the time from the page's start to the first
// prompt, the time from Enter to the turn's output (the engine waiting again, and then the
// reply's text laid out in the reading view's pane, or the classic screen's canvas drawn),
// with a short history and with the pane full (10,000 paragraphs), and the CPU the page
// takes while it waits for the player (a line, and a key with its blinking mark). Targets:
// at most 400 KB, 300 ms, 16 ms to the reply in the pane, under 1 % of one core. Build the
// page first (cmake --preset web && cmake --build --preset web); run with `node
// bench/web.js` (npm ci --prefix tests/web once), or `node bench/web.js turns` for the turns
// alone, quick enough to repeat on a loaded machine.

import { readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, waitForInput } from '../tests/web/harness.js';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const webDir = process.env.TALEWORK_WEB_DIR || join(root, 'build/web');
const kLoads = 10;
const kTurns = 30;
const all = process.argv[2] !== 'turns';

const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) * q + 0.5)];
const median = (values) => quantile(values, 0.5);
const fixed = (ms) => `${ms.toFixed(1)} ms`;

// Records when the engine first waits for a line, from the start of the page's navigation.
function recordFirstPrompt() {
  new MutationObserver(() => {
    if (document.body.dataset.wait === 'line' && window.firstPromptMs === undefined) window.firstPromptMs = performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-wait'] });
}

// Types `line` as key events, waits until the engine has echoed it, then presses Enter and
// returns the milliseconds from Enter until the engine has shown the turn and waits again,
// and until the screen's canvas holds its pixels. The browser draws what a canvas was told
// later, when it paints; reading a pixel has it done at once (what follows, compositing
// and the wait for the display's next frame, is the browser's, the same for any page).
async function timeTurn(line) {
  const canvas = document.getElementById('screen').getContext('2d');
  for (const key of line) document.dispatchEvent(new KeyboardEvent('keydown', { key }));
  while (window.talework.waiting() !== 'line') await new Promise((done) => setTimeout(done, 5));
  canvas.getImageData(0, 0, 1, 1);  // the echo drawn
  return new Promise((done) => {
    const observer = new MutationObserver(() => {
      if (window.talework.waiting() === '') return;
      observer.disconnect();
      const waits = performance.now() - start;
      canvas.getImageData(0, 0, 1, 1);
      done({ waits, drawn: performance.now() - start });
    });
    observer.observe(document.body, { attributes: true, attributeFilter: ['data-wait'] });
    const start = performance.now();
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
  });
}

// The same in the reading view: `line` goes into the command field as a phone's keyboard
// puts it there, then Enter; the times until the engine waits again, and until the reply's
// text is laid out in the pane (its place read back, which has the browser lay out the page
// at once rather than as it paints).
async function timeReadingTurn(line) {
  const field = document.getElementById('command');
  field.focus();
  field.value = line;
  field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: line }));
  while (window.talework.waiting() !== 'line') await new Promise((done) => setTimeout(done, 5));
  void document.getElementById('pane').scrollHeight;  // the page laid out before Enter
  return new Promise((done) => {
    const observer = new MutationObserver(() => {
      if (window.talework.waiting() === '') return;
      observer.disconnect();
      const waits = performance.now() - start;
      const paragraphs = document.querySelectorAll('#story .chunk > *');
      paragraphs[paragraphs.length - 1].getBoundingClientRect();
      done({ waits, drawn: performance.now() - start });
    });
    observer.observe(document.body, { attributes: true, attributeFilter: ['data-wait'] });
    const start = performance.now();
    field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
  });
}

// Fills the history with `turns` turns typed ahead (key by key on the page, as fast as the
// engine takes them).
async function typeAhead(turns) {
  const type = (key) => document.dispatchEvent(new KeyboardEvent('keydown', { key }));
  for (let turn = 0; turn < turns; turn++) {
    for (const key of 'look') type(key);
    type('Enter');
    if (turn % 200 === 199) while (window.talework.waiting() !== 'line') await new Promise((done) => setTimeout(done, 1));
  }
  while (window.talework.waiting() !== 'line') await new Promise((done) => setTimeout(done, 1));
}

const server = await serve(webDir);
const browser = await launch();

let context;
let page;
if (all) {
  // Transfer: every file the page fetched to play the bundled game, gzipped.
  const fetched = new Set();
  context = await browser.newContext();
  page = await context.newPage();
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
  console.log(`  ${'total'.padEnd(24)} ${String(total).padStart(8)} bytes (${(total / 1024).toFixed(0)} KiB; target 400 KB)`);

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
    `best ${fixed(Math.min(...firsts))}, worst ${fixed(Math.max(...firsts))} (${kLoads} loads; target 300 ms)`);
}

// Turns: in the reading view (40 and 80 columns, with a short history and with the pane
// full), and in the classic view (the canvas, 40 and 80 columns).
const kTurnKinds = [
  ['reading view, 40 columns', '?columns=40&seed=1&view=reading', 0, timeReadingTurn, 'the reply in the pane'],
  ['reading view, 80 columns', '?columns=80&seed=1&view=reading', 0, timeReadingTurn, 'the reply in the pane'],
  ['reading view, 40 columns, 10,000 paragraphs', '?columns=40&seed=1&view=reading', 3400, timeReadingTurn, 'the reply in the pane'],
  ['classic view, 40 columns', '?columns=40&seed=1&view=classic', 0, timeTurn, 'the canvas drawn'],
  ['classic view, 80 columns', '?columns=80&seed=1&view=classic', 0, timeTurn, 'the canvas drawn'],
];
for (const [what, query, history, timing, shown] of kTurnKinds) {
  context = await browser.newContext();
  page = await context.newPage();
  await page.goto(`${server.url}${query}`);
  const turns = [];
  for (let i = 0; i < kTurns; i++) {
    while ((await waitForInput(page)) === 'key') await page.keyboard.press('Space');
    if (i === 1 && history > 0) await page.evaluate(typeAhead, history);
    const line = i === 0 ? 'no' : ['look', 'i', 'e', 'w'][i % 4];
    turns.push(await page.evaluate(timing, line));
  }
  const paragraphs = await page.evaluate(() => document.querySelectorAll('#story .chunk > *').length);
  await context.close();
  const spread = (key, from) => {
    const timed = turns.slice(from).map((turn) => turn[key]);
    return `median ${fixed(median(timed))} (middle half ${quantile(timed, 0.25).toFixed(1)}-${fixed(quantile(timed, 0.75))}), ` +
      `worst ${fixed(Math.max(...timed))}`;
  };
  const from = history > 0 ? 2 : 1;
  const kept = timing === timeReadingTurn ? `, ${paragraphs} paragraphs in the pane at the end` : '';
  console.log(`Enter to the turn's output, ${what} (${kTurns - from} turns${kept}):\n` +
    `  the engine waits again: ${spread('waits', from)}\n  ${`${shown}:`.padEnd(23)} ${spread('drawn', from)}`);
}

// Idle: the CPU time of every process of the browser (from /proc) and the page's main-thread
// busy time (the DevTools protocol's TaskDuration) over kIdleSeconds while the page waits.
// The pages open in the classic view unless their query names the reading view.
const kIdleSeconds = 10;
const kTicksPerSecond = 100;  // the unit of /proc/PID/stat times on Linux

// The CPU seconds used so far by the processes below this one (the browser's).
function browserCpuSeconds() {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));  // utime + stime
    } catch {
      // the process has gone
    }
  }
  const below = (pid) => {
    for (let at = parents.get(pid); at !== undefined && at > 1; at = parents.get(at)) if (at === process.pid) return true;
    return false;
  };
  let total = 0;
  for (const [pid, used] of ticks) if (below(pid)) total += used;
  return total / kTicksPerSecond;
}

async function idleFigures(target, query, waitFor) {
  context = await browser.newContext();
  page = await context.newPage();
  if (query !== null) {
    await page.goto(`${server.url}${query}`);
    await waitFor(page);
  }
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  await new Promise((done) => setTimeout(done, 1000));  // let start-up work settle
  const [cpu0, task0] = [browserCpuSeconds(), await busy()];
  await new Promise((done) => setTimeout(done, kIdleSeconds * 1000));
  const [cpu1, task1] = [browserCpuSeconds(), await busy()];
  await context.close();
  const percent = (seconds) => `${((100 * seconds) / kIdleSeconds).toFixed(2)} %`;
  console.log(`  ${target.padEnd(40)} browser ${percent(cpu1 - cpu0).padStart(7)}, page's main thread ${percent(task1 - task0).padStart(7)}`);
}

if (all) {
  console.log(`Idle, over ${kIdleSeconds} s (share of one core; target under 1 %):`);
  await idleFigures('an empty page (for comparison)', null, null);
  const lineWait = async (p) => {
    while ((await waitForInput(p)) !== 'line') await p.keyboard.press('Space');
  };
  await idleFigures('waiting for a line, 80 columns', '?columns=80&seed=1', lineWait);
  await idleFigures('waiting for a line, 40 columns', '?columns=40&seed=1', lineWait);
  await idleFigures('waiting for a line, reading view', '?columns=40&seed=1&view=reading', lineWait);
  // The key wait's mark blinks for its first ten seconds, then stays lit.
  const keyWait = async (p) => {
    if ((await waitForInput(p)) !== 'key') throw new Error('the bundled game does not begin with a key wait');
  };
  await idleFigures('waiting for a key, mark blinking, 40 col.', '?columns=40&seed=1', keyWait);
  await idleFigures('waiting for a key, after the blinks', '?columns=40&seed=1', async (p) => {
    await keyWait(p);
    await new Promise((done) => setTimeout(done, 10000));
  });
}

await browser.close();
await server.close();
