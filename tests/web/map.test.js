// The map of the rooms the player has been in (F3, the Map button), in headless Chromium as a
// player meets it: before the walkthrough only the jetty, after it every room of Gullrock,
// each with its label and, pointed at, its whole description; undo takes a newly seen room
// back off it; F3, Escape and Close close it; and axe-core finds nothing serious with it open.
// Needs build/web (preset web).

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, waitForInput, playLines, showViewAndTheme, accessibilityFindings } from './harness.js';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const webDir = process.env.TALEWORK_WEB_DIR || join(root, 'build/web');
const walkthrough = readFileSync(join(root, 'games/gullrock/WALKTHROUGH.txt'), 'utf8')
  .split('\n').map((line) => line.trim()).filter((line) => line !== '' && !line.startsWith('#'));
const kDesktop = { viewport: { width: 1280, height: 720 } };

let server;
let browser;

before(async () => {
  server = await serve(webDir);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openPage(options = {}) {
  const context = await browser.newContext({ ...kDesktop, ...options });
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(`${server.url}?columns=80&seed=1`);
  return page;
}

// The rooms the open map shows: number, label lines, whether the player is there.
function rooms(page) {
  return page.evaluate(() => [...document.querySelectorAll('#map-panel .room')].map((room) => ({
    room: Number(room.dataset.room),
    label: [...room.querySelectorAll('.label')].map((line) => line.textContent).join(' '),
    here: room.classList.contains('here'),
  })));
}

const mapShown = (page) => page.evaluate(() => !document.getElementById('map-panel').hidden);
const detail = (page) => page.evaluate(() => document.querySelector('.map-detail').textContent);

test('F3 shows the jetty alone at first and every room after the walkthrough', async () => {
  const page = await openPage();
  await playLines(page, ['no']);
  assert.equal(await waitForInput(page), 'line');
  assert.equal(await mapShown(page), false);
  await page.keyboard.press('F3');
  assert.equal(await mapShown(page), true);
  assert.deepEqual((await rooms(page)).map((room) => [room.room, room.label, room.here]),
    [[1, 'Old wooden jetty', true]]);
  assert.match(await detail(page), /^You are here\. You stand on an old wooden jetty/);
  await page.keyboard.press('Escape');
  assert.equal(await mapShown(page), false);

  await playLines(page, walkthrough.slice(1, -1));  // up to the question "play again?"
  await waitForInput(page);
  await page.click('#show-map');
  const shown = await rooms(page);
  assert.deepEqual(shown.map((room) => room.room), [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]);
  for (const room of shown) assert.notEqual(room.label, '', `room ${room.room}`);
  assert.equal(shown.filter((room) => room.here).length, 1);
  assert.ok(shown.find((room) => room.room === 10).label.startsWith('Foot of the'));
  // The lamp room's level has its caption, whole within the panel, its drawing and the SVG:
  // none of it cut off at the top edge.
  const captions = await page.evaluate(() => {
    const box = (node) => {
      const { left, top, right, bottom } = node.getBoundingClientRect();
      return { left, top, right, bottom };
    };
    // The drawing clips what is scrolled out of it, the SVG what lies outside its view box.
    const areas = ['#map-panel', '#map-panel .map-drawing', '#map-panel svg'].map((s) => box(document.querySelector(s)));
    return [...document.querySelectorAll('#map-panel .level')].map((caption) => ({
      text: caption.textContent, caption: box(caption), areas,
    }));
  });
  assert.deepEqual(captions.map((c) => c.text), ['Level +1']);
  for (const { caption, areas } of captions) {
    assert.ok(caption.bottom > caption.top && caption.right > caption.left, JSON.stringify(caption));
    for (const area of areas) {
      assert.ok(caption.top >= area.top && caption.bottom <= area.bottom && caption.left >= area.left
        && caption.right <= area.right, `${JSON.stringify(caption)} within ${JSON.stringify(area)}`);
    }
  }
  // Pointing at a room shows its whole description.
  await page.hover('#map-panel .room[data-room="10"] .box');
  assert.match(await detail(page), /^You stand at the foot of the lighthouse, a tall tower striped like a stick of rock\./);
  await page.keyboard.press('F3');
  assert.equal(await mapShown(page), false);
  await page.click('#show-map');
  await page.click('#close-map');
  assert.equal(await mapShown(page), false);
});

test('undo takes a newly seen room back off the map', async () => {
  const page = await openPage();
  await playLines(page, ['no', 'north']);
  await waitForInput(page);
  await page.keyboard.press('F3');
  assert.deepEqual((await rooms(page)).map((room) => [room.room, room.here]), [[1, false], [2, true]]);
  await page.keyboard.press('F3');
  await playLines(page, ['#undo']);
  await waitForInput(page);
  await page.keyboard.press('F3');
  assert.deepEqual((await rooms(page)).map((room) => [room.room, room.here]), [[1, true]]);
});

test('axe-core finds nothing serious or critical with the map open, in either view and theme', async () => {
  const page = await openPage({ bypassCSP: true });  // to run axe's script
  await playLines(page, ['no', 'north', 'west']);
  await waitForInput(page);
  for (const view of ['classic', 'reading']) {
    for (const theme of ['dark', 'light']) {
      await showViewAndTheme(page, view, theme);
      await page.keyboard.press('F3');
      assert.equal(await mapShown(page), true, `${view}, ${theme}`);
      assert.equal((await rooms(page)).length, 3);
      assert.deepEqual(await accessibilityFindings(page), [], `${view} view, ${theme} theme`);
      await page.keyboard.press('Escape');
    }
  }
});
