// The kept game in the page: reloaded mid-game, the page asks "Continue where you left
// off?" on a panel; Yes brings the screen back at the prompt and playing on ends on the
// desktop's screen for the same lines and seed, and No starts the game afresh, whose game is
// then the one offered. Needs build/web (preset web) and a desktop talework (TALEWORK_BINARY,
// else build/asan/talework).

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, playLines, endRun, waitForInput, desktopRun } from './harness.js';
import { storedZip } from './zips.js';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = process.env.TALEWORK_WEB_DIR || join(root, 'build/web');
const talework = process.env.TALEWORK_BINARY || join(root, 'build/asan/talework');
const sampleDir = join(root, 'games/sample');
const sampleZip = storedZip(Object.fromEntries(readdirSync(sampleDir)
  .filter((name) => /\.(DAT|PAK)$/i.test(name))
  .map((name) => [`cottage/${name}`, readFileSync(join(sampleDir, name))])));

const kFirst = ['no', 'look', 'north', 'e', 'take lamp and key'];
const kRest = ['i', 'w', 'unlock door with key', 'n'];
const kQuery = '?game=cottage.zip&columns=40&seed=7';

let server;
let browser;

before(async () => {
  server = await serve(webDir, { '/cottage.zip': sampleZip });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openPage(context) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(`${server.url}${kQuery}`);
  return page;
}

// The frame's pixels, to compare.
function framePixels(page) {
  return page.evaluate(() => {
    const frame = window.talework.screenCanvas();
    return [...frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data].join(',');
  });
}

// Reloads once what was kept is in the browser, and waits for the question.
async function reloadedToQuestion(page) {
  await page.evaluate(() => window.talework.storageSettled());
  await page.reload();
  assert.equal(await waitForInput(page), 'kept');
  assert.match(await page.textContent('#kept-panel'), /^Continue where you left off\?YesNo$/);
}

// How many bytes of the frame differ from the desktop's screenshot of `lines`.
async function againstDesktop(page, lines) {
  const shot = join(mkdtempSync(join(tmpdir(), 'talework-kept-')), 'screen.png');
  const desktop = desktopRun(talework, sampleDir, lines, ['--columns', '40', '--seed', '7', '--screenshot', shot]);
  assert.equal(desktop.status, 0, desktop.stderr);
  const differing = await page.evaluate(async (png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    canvas.getContext('2d').drawImage(image, 0, 0);
    const frame = window.talework.screenCanvas();
    if (frame.width !== image.width || frame.height !== image.height) return -1;
    const a = canvas.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    const b = frame.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    let count = 0;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) count++;
    return count;
  }, readFileSync(shot).toString('base64'));
  rmSync(dirname(shot), { recursive: true });
  return differing;
}

test('reloaded mid-game, Yes brings the screen back at the prompt and the game plays on as if never stopped', async () => {
  const context = await browser.newContext();
  const page = await openPage(context);
  await playLines(page, kFirst);
  while ((await waitForInput(page)) === 'key') await page.keyboard.press('Space');
  const shown = await framePixels(page);
  await reloadedToQuestion(page);
  await page.click('#kept-panel >> text=Yes');
  assert.equal(await waitForInput(page), 'line', 'at the prompt, no start-up question');
  assert.equal(await framePixels(page), shown, 'the screen as it was');
  await playLines(page, kRest);
  await endRun(page);
  assert.equal(await againstDesktop(page, [...kFirst, ...kRest]), 0);
  await context.close();
});

test('No starts the game afresh, and the new game is the one offered next', async () => {
  const context = await browser.newContext();
  const page = await openPage(context);
  await playLines(page, kFirst);
  await reloadedToQuestion(page);
  await page.click('#kept-panel >> text=No');
  await playLines(page, ['no', 'e']);
  await endRun(page);
  assert.equal(await againstDesktop(page, ['no', 'e']), 0);
  // Played to a prompt again, then reloaded: the new game is the one offered.
  await page.reload();
  assert.equal(await waitForInput(page), 'kept');
  await page.click('#kept-panel >> text=Yes');
  await endRun(page);
  assert.equal(await againstDesktop(page, ['no', 'e']), 0);
  await context.close();
});
