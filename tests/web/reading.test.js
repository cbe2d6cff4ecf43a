// The reading view in headless Chromium, as a player meets it: on a phone the game is played
// to its end through the command field, each reply in the pane as it arrives and in the
// desktop's order; the pane goes on without a key while the text fits and stops with
// "more" where the unread text begins when it does not; the field edits as the classic
// screen does; the views switch mid-game; the page passes an accessibility scan; and a game
// built to try the limits leaves everything in its place. Needs build/web (preset web), a
// desktop talework (TALEWORK_BINARY, else build/asan/talework) and the taletool beside it.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  serve, launch, waitForInput, endRun, logText, desktopRun, answerKept, showViewAndTheme, accessibilityFindings,
} from './harness.js';
import { storedZip } from './zips.js';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const webDir = process.env.TALEWORK_WEB_DIR || join(root, 'build/web');
const talework = process.env.TALEWORK_BINARY || join(root, 'build/asan/talework');
const taletool = process.env.TALEWORK_TALETOOL || join(dirname(talework), 'taletool');
const gullrockDir = process.env.TALEWORK_GULLROCK || join(dirname(talework), 'games/gullrock');
const sampleDir = join(root, 'games/sample');
const walkthrough = readFileSync(join(root, 'games/gullrock/WALKTHROUGH.txt'), 'utf8')
  .split('\n').map((line) => line.trim()).filter((line) => line !== '' && !line.startsWith('#'));
const kPhone = { viewport: { width: 375, height: 667 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const kDesktop = { viewport: { width: 1280, height: 720 } };
const kOpening = ['no', 'look', 'north', 'west', 'examine mat', 'lift it', 'take key', 'north', 'open drawer',
  'take lantern and matches', 'take bread', 'light lantern', 'west'];

// The storm game, compiled from its source next to this file, as a zip the page opens.
let stormDir;
let stormZip;
let server;
let browser;

before(async () => {
  stormDir = mkdtempSync(join(tmpdir(), 'talework-storm-'));
  execFileSync(taletool, ['compile', join(here, 'storm.tale'), '-o', join(stormDir, 'ADV01.DAT')],
    { env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' } });
  stormZip = storedZip({ 'ADV01.DAT': readFileSync(join(stormDir, 'ADV01.DAT')) });
  const sample = Object.fromEntries(['ADV01.DAT', 'R001.PAK', 'R002.PAK'].map((name) => [name, readFileSync(join(sampleDir, name))]));
  server = await serve(webDir, { '/storm.zip': stormZip, '/cottage.zip': storedZip(sample) });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (stormDir) rmSync(stormDir, { recursive: true, force: true });
});

async function openPage(profile, query) {
  const context = await browser.newContext(profile);
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(`${server.url}${query}`);
  return page;
}

// The pane's paragraphs that have ended, as the desktop's transcript writes them, and the
// one still being written (the prompt).
function pane(page) {
  return page.evaluate(() => {
    const lines = [];
    let open = null;
    for (const element of document.querySelectorAll('#story .chunk > *')) {
      if (element.classList.contains('open')) open = element.textContent;
      else lines.push(element.classList.contains('clear') ? '* * *' : element.textContent.replace(/ +$/, ''));
    }
    return { lines, open };
  });
}

// The text log's lines, and the paragraph still being written (the last, without its line end).
async function logLines(page) {
  const lines = (await logText(page)).split('\n');
  const open = lines.pop();
  return { lines, open: open === '' ? null : open };
}

// Taps (or clicks, without a touch screen) the mark of each wait for a key, the "press a
// key" or "more" by the field, until the engine asks for a line. (At "more" a tap may first
// show the rest of the pane's text.)
async function tapThroughKeyWaits(page) {
  const touch = await page.evaluate(() => navigator.maxTouchPoints > 0);
  while ((await waitForInput(page)) === 'key') {
    await (touch ? page.tap('#key-mark') : page.click('#key-mark'));
    await painted(page);
  }
}

// Waits until the browser has painted what the page did on the engine's last wait.
function painted(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// Types `line` into the command field as a phone's keyboard does (text without key events),
// then its Enter.
async function enter(page, line) {
  await page.focus('#command');
  await page.keyboard.insertText(line);
  await page.keyboard.press('Enter');
}

test('on a phone the walkthrough typed into the command field wins the game, each reply in the pane as it arrives, in both views', async () => {
  const expected = desktopRun(talework, gullrockDir, walkthrough, ['--columns', '40', '--seed', '21']).transcript.split('\n').slice(0, -1);
  const page = await openPage(kPhone, '?columns=40&seed=21');
  assert.equal(await page.evaluate(() => document.body.dataset.view), 'reading', 'a phone starts in the reading view');
  for (const [index, line] of walkthrough.entries()) {
    // A stretch in the classic view, which takes the same field on a touch screen.
    if (index === 20 || index === 30) {
      await page.tap('#menu');
      await page.tap('#view');
    }
    await tapThroughKeyWaits(page);
    await enter(page, line);
    if ((await waitForInput(page)) === 'ended') break;
    // The pane holds the text so far in the desktop's order, down to the line just typed and
    // the reply after it; the next prompt is still being written. (In the classic view, the
    // text log, which is the same text.)
    const { lines, open } = await page.evaluate(() => document.body.dataset.view) === 'reading' ? await pane(page) : await logLines(page);
    assert.deepEqual(lines, expected.slice(0, lines.length), `after "${line}"`);
    assert.ok(lines.some((shown) => shown.endsWith(` ${line}`)), `"${line}" shows after its prompt`);
    if (open !== null) assert.ok(expected[lines.length].startsWith(open.trimEnd()), `the prompt after "${line}"`);
  }
  await page.waitForFunction(() => document.body.dataset.run === 'ended');
  assert.deepEqual((await pane(page)).lines, expected);
  assert.match(await page.textContent('#story'), /Well done: you have found all four treasures!/);
  await page.context().close();
});

// In a pane that holds the letter, reading it takes no key; in one of a few lines the page
// stops with "more", the unread text beginning at the pane's top, until the player has seen
// it all.
for (const [what, viewport, stops] of [['a pane that holds the letter', { width: 1280, height: 900 }, false],
  ['a pane of a few lines', { width: 375, height: 460 }, true]]) {
  test(`in the reading view, ${what} ${stops ? 'stops with "more" where the unread text begins' : 'reads it without a key'}`, async () => {
    const page = await openPage({ viewport }, '?columns=40&seed=22&view=reading');
    for (const line of kOpening) {
      await tapThroughKeyWaits(page);
      await enter(page, line);
    }
    await tapThroughKeyWaits(page);
    const before = await page.evaluate(() => window.talework.keyWaits());
    await enter(page, 'read letter');
    // Each wait: "more" by the field, the unread text from the pane's top; a key shows the
    // rest of the pane's text first, if there is more below, then ends the wait.
    let mores = 0;
    while ((await waitForInput(page)) === 'key') {
      await painted(page);
      if (await page.evaluate(() => window.talework.keyWaits()) > before + mores) {
        mores += 1;
        const mark = await page.evaluate(() => {
          const pane = document.getElementById('pane');
          const start = document.getElementById('unread-mark');
          return {
            text: document.getElementById('key-mark').textContent,
            offset: start && !start.hidden ? start.getBoundingClientRect().top - pane.getBoundingClientRect().top : null,
            lineHeight: parseFloat(getComputedStyle(document.getElementById('story')).lineHeight),
          };
        });
        assert.equal(mark.text, '\u25bc More');
        assert.ok(mark.offset !== null && mark.offset > -mark.lineHeight && mark.offset < mark.lineHeight,
          `the unread text begins at the pane's top (${mark.offset})`);
      }
      await page.keyboard.press('Space');
    }
    assert.equal(mores > 0, stops, `${mores} waits for "more"`);
    assert.equal(await page.evaluate(() => window.talework.keyWaits()), before + mores, 'no other wait for a key');
    assert.match(await page.textContent('#story'), /The letter reads: "Dear Nell, four treasures .*"/s);
    await endRun(page);
    const lines = [...kOpening, 'read letter'];
    assert.equal(await logText(page), desktopRun(talework, gullrockDir, lines, ['--columns', '40', '--seed', '22']).transcript);
    await page.context().close();
  });
}

test('the command field edits as the screen does: Tab completes, Up recalls, the Ctrl keys edit, Ctrl+Z takes back', async () => {
  const page = await openPage(kDesktop, '?game=cottage.zip&columns=80&seed=6&view=reading');
  const field = page.locator('#command');
  assert.equal(await field.getAttribute('autocapitalize'), 'none');
  assert.equal(await field.getAttribute('enterkeyhint'), 'send');
  assert.equal(await page.evaluate(() => document.getElementById('command').labels[0].textContent), 'Command');
  const settled = async () => {
    await page.waitForFunction(() => window.talework.waiting() === 'line');
  };
  await settled();
  await page.keyboard.type('no');
  await page.keyboard.press('Enter');
  await settled();
  await page.keyboard.type('e');
  await page.keyboard.press('Enter');
  await settled();
  await page.keyboard.type('ta');
  await page.keyboard.press('Tab');
  await settled();
  assert.equal(await field.inputValue(), 'take ');
  await page.keyboard.type('lam');
  await page.keyboard.press('Tab');
  await settled();
  assert.equal(await field.inputValue(), 'take lamp ');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'command', 'Tab keeps the focus');
  await page.keyboard.press('Enter');
  await settled();
  await page.keyboard.press('ArrowUp');
  await settled();
  assert.equal(await field.inputValue(), 'take lamp ', 'the line as typed, with the blank the completion put after it');
  await page.keyboard.press('Control+z');
  await settled();
  assert.equal(await field.inputValue(), '');
  // Shell keys: Ctrl-A to the start, Ctrl-K kills to the end, Ctrl-W the word before the caret.
  await page.keyboard.type('look');
  await page.keyboard.press('Control+a');
  await page.keyboard.press('Control+k');
  await page.keyboard.type('drop i');
  await page.keyboard.press('Control+w');
  await settled();
  assert.equal(await field.inputValue(), 'drop ');
  await page.keyboard.type('i');
  await page.keyboard.press('Enter');
  await endRun(page);
  const expected = desktopRun(talework, sampleDir, ['no', 'e', 'take lamp', '#UNDO', 'drop i'], ['--columns', '80', '--seed', '6']);
  assert.equal(await logText(page), expected.transcript);
  await page.context().close();
});

// A canvas's pixels, rows 0 to `rows` - 1, as one string.
function canvasRows(page, id, rows) {
  return page.evaluate(([name, count]) => {
    const canvas = document.getElementById(name);
    return [canvas.width, ...canvas.getContext('2d').getImageData(0, 0, canvas.width, count).data].join();
  }, [id, rows]);
}

test('F2 and the button switch the view mid-game without disturbing it; Z hides the picture; the view, theme and text size are kept', async () => {
  const defaults = [[{ ...kDesktop, colorScheme: 'dark' }, 'classic', 'dark'], [{ viewport: { width: 600, height: 900 } }, 'reading', 'light'],
    [{ viewport: { width: 1024, height: 768 }, hasTouch: true }, 'reading', 'light']];
  for (const [profile, view, theme] of defaults) {
    const page = await openPage(profile, '?game=cottage.zip&columns=80');
    assert.deepEqual(await page.evaluate(() => [document.body.dataset.view, document.documentElement.dataset.theme]), [view, theme],
      JSON.stringify(profile));
    await page.context().close();
  }
  // At 600 pixels wide the picture above the pane is as wide as the classic screen, so the
  // two draw the picture area alike, pixel for pixel.
  const page = await openPage({ viewport: { width: 600, height: 900 } }, '?columns=40&seed=23');
  const lines = ['no', 'look', 'Z', 'Z', 'north', 'west', 'examine mat'];
  const view = () => page.evaluate(() => document.body.dataset.view);
  const pictureShown = () => page.evaluate(() => !document.getElementById('picture-box').hidden);
  const type = async (line) => {
    await tapThroughKeyWaits(page);
    if ((await view()) === 'reading') await enter(page, line);
    else await page.keyboard.type(`${line}\n`);
    while ((await waitForInput(page)) === 'key') await page.keyboard.press('Space');
  };
  await type(lines[0]);
  await page.keyboard.press('F2');
  assert.equal(await view(), 'classic');
  await type(lines[1]);
  await page.click('#menu');  // the compact menu of a narrow page
  await page.click('#view');
  assert.equal(await view(), 'reading');
  assert.equal(await pictureShown(), true);
  await type(lines[2]);
  assert.equal(await pictureShown(), false, 'Z hides the picture');
  await type(lines[3]);
  assert.equal(await pictureShown(), true, 'and shows it again');
  await painted(page);
  const picture = await canvasRows(page, 'picture', 350);
  await page.keyboard.press('F2');
  await page.evaluate(() => window.talework.redraw());
  assert.equal(await canvasRows(page, 'screen', 350), picture);
  await type(lines[4]);
  await page.keyboard.press('F2');
  await type(lines[5]);
  await type(lines[6]);
  await endRun(page);
  assert.equal(await logText(page), desktopRun(talework, gullrockDir, lines, ['--columns', '40', '--seed', '23']).transcript);
  await page.click('#menu');
  await page.click('#theme');
  await page.keyboard.press('Control+=');
  await page.keyboard.press('Control+=');
  const look = () => page.evaluate(() => [document.body.dataset.view, document.documentElement.dataset.theme,
    getComputedStyle(document.getElementById('story')).fontSize]);
  const chosen = await look();
  assert.deepEqual(chosen, ['reading', 'dark', '22px']);
  await page.reload();
  assert.deepEqual(await look(), chosen, 'kept in the browser');
  await page.context().close();
});

test('after a toolbar button Enter goes to the game; the Open game menu closes once a game loads; errors name no path of the page', async () => {
  for (const query of ['?game=cottage.zip&columns=80&seed=2&view=classic', '?game=cottage.zip&columns=80&seed=2&view=reading']) {
    const page = await openPage(kDesktop, query);
    await waitForInput(page);
    await page.click('#theme');
    await page.keyboard.type('no');
    await page.keyboard.press('Enter');
    await page.click('#show-log');
    await page.keyboard.type('look');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.talework.logText().includes('Pip, I WANT YOU TO look'));
    // The log opens with its newest line in view.
    await page.click('#show-log');
    await page.click('#show-log');
    assert.equal(await page.evaluate(() => {
      const log = document.getElementById('log');
      return log.scrollHeight > log.clientHeight && log.scrollTop + log.clientHeight >= log.scrollHeight - 2;
    }), true);
    // A game opened while the menu is open closes it; one that does not load says why,
    // naming its files but no folder of the page.
    await page.click('#open');
    assert.equal(await page.isVisible('#open-menu'), true);
    await page.setInputFiles('#choose-files', [{ name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('hello') }]);
    await page.waitForSelector('#message:not([hidden])');
    const message = await page.textContent('#message');
    assert.match(message, /No adventure database ADV\?\?\.DAT in the chosen files/);
    assert.doesNotMatch(message, /\/games|\/saves|the_chosen_files/);
    assert.equal(await page.isVisible('#open-menu'), false);
    await page.click('#open');
    await page.setInputFiles('#choose-files', [{ name: 'cottage.zip', mimeType: 'application/zip', buffer: storedZip({ 'ADV01.DAT': readFileSync(join(sampleDir, 'ADV01.DAT')) }) }]);
    // The same game again: it offers the game kept at its last prompt; No starts it afresh.
    await answerKept(page, 'No');
    await page.waitForFunction(() => document.title === 'COTTAGE - talework' && window.talework.waiting() === 'line');
    assert.equal(await page.isVisible('#open-menu'), false);
    await page.context().close();
  }
});

test('axe-core finds nothing serious or critical in either view, in either theme, on a desktop or a phone', async () => {
  for (const [name, profile] of [['desktop', kDesktop], ['phone', kPhone]]) {
    const context = await browser.newContext({ ...profile, bypassCSP: true });  // to run axe's script
    const page = await context.newPage();
    await page.goto(`${server.url}?columns=40&seed=24`);
    // At the title's wait for a key, with its mark, then at the first question.
    assert.equal(await waitForInput(page), 'key');
    assert.deepEqual(await accessibilityFindings(page), [], `${name}, waiting for a key`);
    await page.keyboard.press('Space');
    for (const view of ['reading', 'classic']) {
      for (const theme of ['dark', 'light']) {
        await showViewAndTheme(page, view, theme);
        if (name === 'phone') await page.click('#menu');  // the compact menu open, with its buttons
        assert.deepEqual(await accessibilityFindings(page), [], `${name}, ${view} view, ${theme} theme`);
        if (name === 'phone') await page.click('#menu');
      }
    }
    await context.close();
  }
});

// Nothing of the page lies outside the viewport, and no text outside its pane.
function outsideItsPlace(page) {
  return page.evaluate(() => {
    const faults = [];
    const { innerWidth: width, innerHeight: height } = window;
    for (const id of ['pane', 'command', 'picture-box']) {
      const element = document.getElementById(id);
      if (element.offsetParent === null) continue;
      const box = element.getBoundingClientRect();
      if (box.left < -1 || box.top < -1 || box.right > width + 1 || box.bottom > height + 1) faults.push(`${id} at ${JSON.stringify(box)}`);
    }
    const pane = document.getElementById('pane');
    if (pane.scrollWidth > pane.clientWidth + 1) faults.push(`the text is wider than its pane (${pane.scrollWidth} > ${pane.clientWidth})`);
    if (document.documentElement.scrollWidth > width + 1) faults.push('the page scrolls sideways');
    return faults;
  });
}

test('a game of control bytes, 255-letter words and a clear every turn, for 100,000 turns, at any size and font size', async () => {
  const context = await browser.newContext(kDesktop);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;  // of the page's heap
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${server.url}?game=storm.zip&columns=80&seed=25&view=classic`);
  await waitForInput(page);
  // Turns typed ahead in batches, as the classic screen takes them (key by key).
  const play = (turns) => page.evaluate(async (count) => {
    const type = (key) => document.dispatchEvent(new KeyboardEvent('keydown', { key }));
    for (let turn = 0; turn < count; turn++) {
      for (const key of 'wait') type(key);
      type('Enter');
      if (turn % 200 === 199) while (window.talework.waiting() !== 'line') await new Promise((done) => setTimeout(done, 1));
    }
    while (window.talework.waiting() !== 'line') await new Promise((done) => setTimeout(done, 1));
  }, turns);
  const sizes = async () => {
    await cdp.send('HeapProfiler.collectGarbage');
    return {
      heap: await metric('JSHeapUsedSize'),
      ...await page.evaluate(() => {
        const walker = document.createTreeWalker(document, NodeFilter.SHOW_ALL);
        let nodes = 0;
        while (walker.nextNode()) nodes += 1;
        const blocks = [...document.querySelectorAll('#story .chunk')].map((block) => block.childElementCount);
        return { nodes, paragraphs: document.querySelectorAll('#story .chunk > *').length, largestBlock: Math.max(...blocks) };
      }),
    };
  };
  // The sizes are taken in the reading view, which then holds all the text it keeps.
  const sizesShown = async () => {
    await page.keyboard.press('F2');
    const shown = await sizes();
    await page.keyboard.press('F2');
    return shown;
  };
  await play(20000);
  const first = await sizesShown();
  await play(80000);
  const second = await sizesShown();
  assert.ok(first.paragraphs <= 10000 && second.paragraphs <= 10000, `${second.paragraphs} paragraphs kept`);
  assert.ok(first.paragraphs >= 9990, 'the pane keeps at least 10,000 paragraphs');
  // In blocks of a few, so that a turn lays out one block, not the whole history.
  assert.ok(second.largestBlock <= 25, `${second.largestBlock} paragraphs in a block`);
  assert.ok(second.nodes < first.nodes * 1.05, `the page's nodes ${first.nodes} then ${second.nodes}`);
  assert.ok(second.heap < first.heap * 1.25, `JavaScript heap ${first.heap} then ${second.heap}`);
  // A turn: the typed line, the game's blank line, the text (its control bytes as the DOS
  // glyphs, the long word whole), the clear.
  const { lines, open } = await pane(page);
  assert.deepEqual(lines.slice(-4).map((line) => line.slice(0, 70)),
    ['SAILOR, I WANT YOU TO wait', '', 'Spray☺☻♥ and the bell•rings, escape←[2J here, ♫◄▲ done ABCDEFGHIJKLMNO', '* * *']);
  assert.ok(lines.at(-2).endsWith('NOPQRSTU') && lines.at(-2).length === 54 + 1 + 255);
  assert.equal(open, 'SAILOR, I WANT YOU TO ');
  await page.keyboard.press('F2');
  // Each size with the text at its smallest and at its largest (12 and 40 pixels).
  const steps = [[{ width: 200, height: 150 }, 'Control+-', 3, '12px'], [{ width: 200, height: 150 }, 'Control+=', 14, '40px'],
    [{ width: 3840, height: 2160 }, null, 0, '40px'], [{ width: 3840, height: 2160 }, 'Control+-', 14, '12px'],
    [{ width: 375, height: 667 }, null, 0, '12px'], [{ width: 375, height: 667 }, 'Control+=', 14, '40px']];
  for (const [viewport, key, presses, size] of steps) {
    await page.setViewportSize(viewport);
    for (let i = 0; i < presses; i++) await page.keyboard.press(key);
    await painted(page);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('story')).fontSize), size);
    assert.deepEqual(await outsideItsPlace(page), [], `${viewport.width}x${viewport.height}, text of ${size}`);
    await enter(page, 'wait');
    assert.equal(await waitForInput(page), 'line');
  }
  assert.deepEqual(errors, []);
  await context.close();
});
