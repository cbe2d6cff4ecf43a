// The browser page in headless Chromium, played as a player plays it, and compared with the
// desktop program: the text log against its transcript for the same input and seed, the
// canvas against --screenshot, saves across a reload, games opened from files and zips, and
// bad input. Needs build/web (preset web) and a desktop talework (TALEWORK_BINARY,
// else build/asan/talework).

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, playLines, endRun, logText, waitForInput, desktopRun, answerKept } from './harness.js';
import { storedZip } from './zips.js';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = process.env.TALEWORK_WEB_DIR || join(root, 'build/web');
const talework = process.env.TALEWORK_BINARY || join(root, 'build/asan/talework');
const sampleDir = join(root, 'games/sample');
const sampleFiles = readdirSync(sampleDir).filter((name) => /\.(DAT|PAK)$/i.test(name));

// The desktop's run of `lines` typed into the sample (or `gameDir`): its rows and transcript.
function plainRun(lines, args, gameDir = sampleDir) {
  return desktopRun(talework, gameDir, lines, args);
}

function sampleFilesNamed(rename) {
  return Object.fromEntries(sampleFiles.map((name) => [rename(name), readFileSync(join(sampleDir, name))]));
}

const lowerCaseZip = storedZip(sampleFilesNamed((name) => `cottage/${name.toLowerCase()}`));
let server;
let browser;

before(async () => {
  server = await serve(webDir, { '/cottage.zip': lowerCaseZip });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openPage(query, context) {
  const page = await (context || browser).newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(`${server.url}${query}`);
  return page;
}

const kOpening = ['no', 'look', 'north', 'e', 'take lamp and key', 'i', 'w', 'unlock door with key', 'n', 'd'];

// How many bytes of the canvas shown differ from a drawing of the whole frame afresh: the
// page draws again only the rows that changed.
function shownAgainstRedrawn(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const pixels = () => canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const shown = pixels();
    window.talework.redraw();
    const redrawn = pixels();
    let differing = 0;
    for (let i = 0; i < shown.length; i++) if (shown[i] !== redrawn[i]) differing++;
    return differing;
  });
}

for (const columns of ['80', '40']) {
  test(`typing in ${columns} columns gives the desktop's transcript, and the game's title`, async () => {
    const page = await openPage(`?game=cottage.zip&columns=${columns}&seed=7`);
    await playLines(page, kOpening);
    while ((await waitForInput(page)) === 'key') await page.keyboard.press('Space');
    assert.equal(await shownAgainstRedrawn(page), 0);
    // As the desktop's window names it.
    assert.equal(await page.title(), 'COTTAGE - talework');
    await endRun(page);
    const expected = plainRun(kOpening, ['--columns', columns, '--seed', '7']);
    assert.equal(expected.status, 0, expected.stderr);
    assert.equal(await logText(page), expected.transcript);
    await page.close();
  });
}

test('the canvas shows the pixels of the desktop screenshot', async () => {
  const lines = ['no', 'e'];
  const shot = join(mkdtempSync(join(tmpdir(), 'talework-web-')), 'screen.png');
  const expected = plainRun(lines, ['--columns', '40', '--seed', '3', '--screenshot', shot]);
  assert.equal(expected.status, 0, expected.stderr);
  const page = await openPage('?game=cottage.zip&columns=40&seed=3');
  await playLines(page, lines);
  await endRun(page);
  const difference = await page.evaluate(async (png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const desktop = document.createElement('canvas');
    desktop.width = image.width;
    desktop.height = image.height;
    desktop.getContext('2d').drawImage(image, 0, 0);
    const frame = window.talework.screenCanvas();
    if (frame.width !== image.width || frame.height !== image.height) return `size ${frame.width}x${frame.height}`;
    const a = desktop.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    const b = frame.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    let differing = 0;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) differing++;
    return differing;
  }, readFileSync(shot).toString('base64'));
  assert.equal(difference, 0);
  rmSync(dirname(shot), { recursive: true });
  await page.close();
});

test('a save survives a reload, downloads in the desktop format and restores', async () => {
  const saveDir = mkdtempSync(join(tmpdir(), 'talework-saves-'));
  const first = ['no', 'e', 'take lamp', 'save', 'a'];
  const second = ['y', 'a', 'i'];
  plainRun(first, ['--columns', '80', '--seed', '5', '--save-dir', saveDir]);
  const restored = plainRun(second, ['--columns', '80', '--seed', '5', '--save-dir', saveDir]);

  const context = await browser.newContext({ acceptDownloads: true });
  let page = await openPage('?game=cottage.zip&columns=80&seed=5', context);
  await playLines(page, first);
  await waitForInput(page);
  // Saves menu: the download is the desktop's file, byte for byte.
  await page.click('#saves');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('text=Download SAVEGA.DAT')]);
  const downloaded = readFileSync(await download.path());
  assert.deepEqual(downloaded, readFileSync(join(saveDir, 'SAVEGA.DAT')));
  await page.evaluate(() => window.talework.storageSettled());
  await page.reload();
  await answerKept(page, 'No');  // the game kept at the prompt: a new one, to restore the save
  await playLines(page, second);
  await endRun(page);
  assert.equal(await logText(page), restored.transcript);

  // A desktop save uploaded into a fresh browser restores as well.
  await context.close();
  const fresh = await browser.newContext();
  page = await openPage('?game=cottage.zip&columns=80&seed=5', fresh);
  await waitForInput(page);
  await page.setInputFiles('#choose-saves', { name: 'savega.dat', mimeType: 'text/plain', buffer: downloaded });
  await page.waitForSelector('#message.note');
  await playLines(page, second);
  await endRun(page);
  assert.equal(await logText(page), restored.transcript);
  await fresh.close();
  rmSync(saveDir, { recursive: true });
});

test('a storage failure is reported and the game goes on', async () => {
  const context = await browser.newContext();
  await context.addInitScript(() => {
    indexedDB.open = () => {
      throw new Error('storage is switched off');
    };
  });
  const page = await openPage('?game=cottage.zip&columns=80&seed=1', context);
  await playLines(page, ['no', 'look']);
  assert.match(await page.textContent('#message'), /Saved games cannot be kept in this browser \(.*storage is switched off/);
  await endRun(page);
  assert.match(await logText(page), /Pip, I WANT YOU TO look/);
  await context.close();
});

// Opens a game through the "files of a game" chooser.
async function chooseFiles(page, files) {
  await page.setInputFiles('#choose-files', files);
}

const kGameSources = [
  ['the files of a folder, in lower case', (page) =>
    chooseFiles(page, sampleFiles.map((name) => ({ name: name.toLowerCase(), mimeType: 'application/octet-stream', buffer: readFileSync(join(sampleDir, name)) })))],
  ['a zip through the file chooser', (page) =>
    chooseFiles(page, { name: 'cottage.zip', mimeType: 'application/zip', buffer: lowerCaseZip })],
  ['the folder itself', (page) => page.setInputFiles('#choose-folder', sampleDir)],
  ['a zip dropped onto the page', (page) =>
    page.evaluate((bytes) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], 'Cottage.ZIP'));
      document.getElementById('screen').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
    }, [...lowerCaseZip])],
  ['a zip of the site (?game=)', (page) => page.goto(`${server.url}?game=cottage.zip&columns=80&seed=2`)],
];

for (const [source, open] of kGameSources) {
  test(`a game opens from ${source}`, async () => {
    const page = await openPage('?columns=80&seed=2');
    await playLines(page, ['no']);
    await open(page);
    await page.waitForFunction(() => document.title === 'COTTAGE - talework');  // the new game runs
    await playLines(page, ['no', 'look']);
    await endRun(page);
    assert.equal(await logText(page), plainRun(['no', 'look'], ['--columns', '80', '--seed', '2']).transcript);
    await page.close();
  });
}

test('bad input is reported in the page, which stays usable', async () => {
  const badDir = mkdtempSync(join(tmpdir(), 'talework-bad-'));
  const database = readFileSync(join(sampleDir, 'ADV01.DAT'), 'latin1').split('\n');
  database[3] = 'twelve';
  writeFileSync(join(badDir, 'ADV01.DAT'), database.join('\n'), 'latin1');
  const desktop = plainRun([], ['--columns', '80'], badDir);
  assert.equal(desktop.status, 1);
  const located = desktop.stdout.trim().split('\n').pop();
  assert.match(located, /ADV01\.DAT/);

  const page = await openPage('?columns=80&seed=1');
  await playLines(page, ['no']);
  const cases = [
    ['a malformed database', [{ name: 'ADV01.DAT', mimeType: 'text/plain', buffer: readFileSync(join(badDir, 'ADV01.DAT')) }], located],
    ['no database', [{ name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('hello') }], 'No adventure database ADV??.DAT'],
    ['not a zip', [{ name: 'game.zip', mimeType: 'application/zip', buffer: Buffer.from('PK no zip at all') }], 'game.zip: it is not a zip file'],
    ['a truncated zip', [{ name: 'cut.zip', mimeType: 'application/zip', buffer: lowerCaseZip.subarray(0, lowerCaseZip.length - 30) }], 'cut.zip: it is not a zip file'],
    ['a zip with a damaged member', [{ name: 'bad.zip', mimeType: 'application/zip', buffer: (() => {
      const broken = Buffer.from(lowerCaseZip);
      broken[100] ^= 0xff;
      return broken;
    })() }], 'is damaged (its checksum is wrong)'],
  ];
  for (const [what, files, message] of cases) {
    await chooseFiles(page, files);
    await page.waitForFunction((text) => document.getElementById('message').textContent.includes(text), message);
    assert.ok((await page.textContent('#message')).includes(message), what);
  }
  assert.equal(await page.title(), 'talework', "the bundled game's title went with it");
  // Another game still opens and plays.
  await chooseFiles(page, { name: 'cottage.zip', mimeType: 'application/zip', buffer: lowerCaseZip });
  await page.waitForFunction(() => document.title === 'COTTAGE - talework');
  await playLines(page, ['no', 'look']);
  await endRun(page);
  assert.match(await logText(page), /Pip, I WANT YOU TO look/);
  rmSync(badDir, { recursive: true });
  await page.close();
});

test('the bundled game is Gullrock, as the desktop build makes it', async () => {
  const gullrockDir = process.env.TALEWORK_GULLROCK || join(dirname(talework), 'games/gullrock');
  const lines = ['no', 'look'];
  const page = await openPage('?columns=40&seed=4');
  await playLines(page, lines);
  await endRun(page);
  const expected = plainRun(lines, ['--columns', '40', '--seed', '4'], gullrockDir);
  assert.equal(expected.status, 0, expected.stderr);
  assert.match(expected.stdout, /Gullrock/);
  assert.equal(await logText(page), expected.transcript);
  await page.close();
});

// Presses `keys` (Playwright's names) one after another.
async function press(page, ...keys) {
  for (const key of keys) await page.keyboard.press(key);
}

test('Tab completes words and keeps the focus; Ctrl+Z takes back the last command', async () => {
  const page = await openPage('?game=cottage.zip&columns=80&seed=6');
  await playLines(page, ['no', 'e']);
  await waitForInput(page);
  await page.keyboard.type('ta');
  await press(page, 'Tab');
  await page.keyboard.type('lam');
  await press(page, 'Tab', 'Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await waitForInput(page);
  await press(page, 'Control+z');
  // Shell keys: Ctrl-A to the start, Ctrl-K kills to the end, Ctrl-W the word before the caret.
  await page.keyboard.type('look');
  await press(page, 'Control+a', 'Control+k');
  await page.keyboard.type('drop i');
  await press(page, 'Control+w', 'Control+b', 'Control+f');
  await page.keyboard.type('i');
  await press(page, 'Control+a', 'Control+f', 'Control+e', 'Enter');
  await endRun(page);
  const expected = plainRun(['no', 'e', 'take lamp', '#UNDO', 'drop i'], ['--columns', '80', '--seed', '6']);
  assert.equal(await logText(page), expected.transcript);
  await page.close();
});

// Where the mark of a key wait is, in cells of the screen (row and first column, from 1).
async function markCell(page) {
  return page.evaluate(() => {
    const mark = document.getElementById('key-wait');
    if (mark.hidden) return null;
    const canvas = document.getElementById('screen').getBoundingClientRect();
    const box = mark.getBoundingClientRect();
    const columns = window.talework.screenCanvas().width / 8;
    return {
      text: mark.textContent,
      row: Math.round(((box.top - canvas.top) / canvas.height) * 25) + 1,
      column: Math.round(((box.left - canvas.left) / canvas.width) * columns) + 1,
      endColumn: Math.round(((box.right - canvas.left) / canvas.width) * columns),
    };
  });
}

for (const [columns, mark] of [['40', { text: '\u25bc', row: 24, column: 40, endColumn: 40 }],
  ['80', { text: '\u25bc press a key', row: 25, column: 68, endColumn: 80 }]]) {
  test(`in ${columns} columns a key wait shows its mark until a key ends it; keys typed ahead survive`, async () => {
    const page = await openPage(`?game=cottage.zip&columns=${columns}&seed=8`);
    await playLines(page, ['no']);
    while ((await waitForInput(page)) === 'key') await press(page, 'Space');
    // The whole opening typed at once, as a player types on while a page of text comes.
    const ahead = kOpening.slice(1);
    await page.evaluate((lines) => {
      const type = (key) => document.dispatchEvent(new KeyboardEvent('keydown', { key }));
      for (const line of lines) {
        for (const key of line) type(key);
        type('Enter');
      }
    }, ahead);
    const cdp = await page.context().newCDPSession(page);
    let keyWaits = 0;
    for (;;) {
      // A line wait shows once every key typed ahead is taken.
      if ((await waitForInput(page)) === 'line') break;
      keyWaits += 1;
      assert.deepEqual(await markCell(page), mark);
      const before = await page.evaluate(() => window.talework.keyWaits());
      // A key the page hears only now, but typed before the wait began (the engine held the
      // page), was typed ahead: it waits for the line (Home does nothing there).
      const typedAt = await page.evaluate(() => (performance.timeOrigin + performance.now() - 1000) / 1000);
      await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Home', code: 'Home', windowsVirtualKeyCode: 36, timestamp: typedAt });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Home', code: 'Home', windowsVirtualKeyCode: 36, timestamp: typedAt });
      assert.equal(await page.evaluate(() => window.talework.waiting()), 'key');
      await press(page, 'Space');
      await page.waitForFunction((n) => document.body.dataset.wait !== 'key' || window.talework.keyWaits() > n, before);
    }
    assert.equal(await markCell(page), null);
    await endRun(page);
    if (columns === '40') assert.ok(keyWaits > 0, 'the opening fills the text window');
    const expected = plainRun(kOpening, ['--columns', columns, '--seed', '8']);
    assert.equal(await logText(page), expected.transcript);
    await page.close();
  });
}

// Which cells of rows `first` to `last` of the frame hold ink (anything not black), a string
// a row with "#" for ink and " " for none: what a row of text on black looks like.
async function inkedCells(page, first, last) {
  return page.evaluate(([top, bottom]) => {
    const frame = window.talework.screenCanvas();
    const pixels = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
    const rows = [];
    for (let row = top; row <= bottom; row++) {
      let text = '';
      for (let column = 0; column < frame.width / 8; column++) {
        let ink = false;
        for (let y = (row - 1) * 8; y < row * 8 && !ink; y++) {
          for (let x = column * 8; x < column * 8 + 8 && !ink; x++) {
            const at = (y * frame.width + x) * 4;
            ink = pixels[at] + pixels[at + 1] + pixels[at + 2] > 0;
          }
        }
        text += ink ? '#' : ' ';
      }
      rows.push(text.trimEnd());
    }
    return rows;
  }, [first, last]);
}

const inkOf = (text) => [...text].map((c) => (c === ' ' ? ' ' : '#')).join('').trimEnd();

async function framePixels(page) {
  return page.evaluate(() => {
    const frame = window.talework.screenCanvas();
    return [...frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data].join(',');
  });
}

// Presses `key` and waits for the frame it brings.
async function pressForFrame(page, key) {
  const before = await page.evaluate(() => window.talework.frames());
  await page.keyboard.press(key);
  await page.waitForFunction((n) => window.talework.frames() > n, before);
}

for (const [columns, firstRow] of [['80', 1], ['40', 21]]) {
  test(`in ${columns} columns PageUp and the wheel show whole screens of the rows that left the screen, another key the live screen`, async () => {
    const lines = [...kOpening, 'look', 'i', 'look', 'i', 'look', 'i', 'look'];
    const page = await openPage(`?game=cottage.zip&columns=${columns}&seed=9`);
    await playLines(page, lines);
    while ((await waitForInput(page)) === 'key') await press(page, 'Space');
    const live = await framePixels(page);
    // The rows that left the screen: the desktop's rows for the same input, but for the last
    // ones, which it printed at the end from what the screen still held: the text area's rows
    // down to the last with text, after the rows of the picture area that hold text hidden
    // under the picture (40 columns: what the game wrote before its first picture). Those
    // are as many as make the rows looked back at and their count come out right.
    const rows = plainRun(lines, ['--columns', columns, '--seed', '9']).stdout.split('\n').slice(0, -1);
    const liveRows = await inkedCells(page, firstRow, 24);
    const shown = [...liveRows];
    while (shown.length > 0 && shown.at(-1) === '') shown.pop();
    assert.deepEqual(rows.slice(rows.length - shown.length).map(inkOf), shown);

    // A page is the whole screen but row 25, the picture's rows too; the first one back is
    // the latest screenful: in 40 columns the live text window at its bottom.
    const firstBack = firstRow > 1 ? firstRow - 1 : 24;
    await pressForFrame(page, 'PageUp');
    const lookedBack = await inkedCells(page, 1, 24);
    const status = await inkedCells(page, 25, 25);
    const leftFor = (hidden) => rows.slice(0, rows.length - shown.length - hidden);
    const pageAt = (left, back) => [...left.map(inkOf), ...liveRows].slice(left.length - back, left.length - back + 24);
    const hidden = [...Array(firstRow).keys()].find((n) => {
      const left = leftFor(n);
      return status[0] === inkOf(`\u2191 ${firstBack} of ${left.length} rows back`) &&
        JSON.stringify(pageAt(left, firstBack)) === JSON.stringify(lookedBack);
    });
    assert.ok(hidden !== undefined, 'the rows looked back at are the last that left the screen');
    const left = leftFor(hidden);
    assert.ok(left.length > firstBack + 24 + 3, 'enough rows have left the screen');
    await pressForFrame(page, 'PageUp');
    assert.deepEqual(await inkedCells(page, 1, 24), pageAt(left, firstBack + 24));
    await pressForFrame(page, 'PageDown');
    assert.deepEqual(await inkedCells(page, 1, 24), pageAt(left, firstBack));
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    const before = await page.evaluate(() => window.talework.frames());
    await page.mouse.wheel(0, -100);  // one notch back: three rows
    await page.waitForFunction((n) => window.talework.frames() > n, before);
    assert.deepEqual(await inkedCells(page, 1, 24), pageAt(left, firstBack + 3));
    await pressForFrame(page, 'ArrowLeft');
    assert.equal(await framePixels(page), live);
    await endRun(page);
    await page.close();
  });
}

test('after a death the page says how to take the command back, under the screen and in the command field', async () => {
  const hint = '#UNDO takes back the last command';
  const page = await openPage('?game=cottage.zip&columns=80&seed=4');
  await playLines(page, ['no', 'e', 'take brass key', 'w', 'unlock door with key', 'n', 'd']);
  assert.equal(await waitForInput(page), 'line');
  assert.deepEqual(await inkedCells(page, 25, 25), ['']);
  await playLines(page, ['n']);  // into the pit
  assert.equal(await waitForInput(page), 'line');
  assert.match(await logText(page), /Do you want to play again\? \? $/);
  assert.deepEqual(await inkedCells(page, 25, 25), [inkOf(hint)]);
  assert.equal(await page.getAttribute('#command', 'placeholder'), hint);
  await playLines(page, ['#undo']);
  assert.equal(await waitForInput(page), 'line');
  assert.deepEqual(await inkedCells(page, 25, 25), ['']);
  assert.equal(await page.getAttribute('#command', 'placeholder'), '');
  await endRun(page);
  assert.ok(!(await logText(page)).includes(hint), 'the log has only the game\'s text');
  await page.close();
});

test('the Screenshot button saves the screen 4:3 as the player sees it, compressed', async () => {
  const page = await openPage('?game=cottage.zip&columns=40&seed=3&view=classic');
  await playLines(page, ['no', 'e']);
  while ((await waitForInput(page)) === 'key') await press(page, 'Space');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#screenshot')]);
  const png = readFileSync(await download.path());
  assert.equal(png.readUInt32BE(16), 1600);
  assert.equal(png.readUInt32BE(20), 1200);
  assert.ok(png.length < (1600 * 1200 * 3) / 20, `compressed: ${png.length} bytes`);
  // Every pixel of the screen is a block of 5 by 6 of the shot.
  const differing = await page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const shot = document.createElement('canvas');
    shot.width = image.width;
    shot.height = image.height;
    shot.getContext('2d').drawImage(image, 0, 0);
    const a = shot.getContext('2d').getImageData(0, 0, shot.width, shot.height).data;
    const frame = window.talework.screenCanvas();
    const b = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
    let count = 0;
    for (let y = 0; y < 200; y++) {
      for (let x = 0; x < 320; x++) {
        const at = ((y * 6 + 3) * 1600 + x * 5 + 2) * 4;
        const from = (y * 320 + x) * 4;
        if (a[at] !== b[from] || a[at + 1] !== b[from + 1] || a[at + 2] !== b[from + 2]) count++;
      }
    }
    return count;
  }, png.toString('base64'));
  assert.equal(differing, 0);
  await endRun(page);
  await page.close();
});

test('the columns answer and the open Text log are kept per game across a reload; "Ask the columns again" asks it', async () => {
  const context = await browser.newContext();
  let page = await openPage('?seed=2&view=classic', context);
  await waitForInput(page);
  assert.match(await logText(page), /How many columns\? $/);
  await playLines(page, ['80']);
  await page.click('#show-log');
  page = await reloaded(page);
  while ((await waitForInput(page)) === 'key') await press(page, 'Space');
  assert.doesNotMatch(await logText(page), /How many columns/);
  assert.equal(await page.evaluate(() => window.talework.screenCanvas().width), 640);
  assert.equal(await page.isVisible('#log'), true, 'the log opens as it was left');
  assert.equal(await page.getAttribute('#show-log', 'aria-pressed'), 'true');
  await page.click('#open');
  await page.click('#ask-columns');
  await page.waitForFunction(() => /How many columns\? $/.test(window.talework.logText()));
  await playLines(page, ['40']);
  await page.click('#show-log');
  page = await reloaded(page);
  while ((await waitForInput(page)) === 'key') await press(page, 'Space');
  assert.equal(await page.evaluate(() => window.talework.screenCanvas().width), 320, 'the new answer is kept');
  assert.equal(await page.isVisible('#log'), false);
  await context.close();
});

async function reloaded(page) {
  await endRun(page);
  await page.reload();
  return page;
}

test('a command typed ahead across a key wait in the classic view reaches the parser whole', async () => {
  const gullrockDir = process.env.TALEWORK_GULLROCK || join(dirname(talework), 'games/gullrock');
  const page = await openPage('?columns=40&seed=4&view=classic');
  await playLines(page, ['no']);
  while ((await waitForInput(page)) === 'key') await press(page, 'Space');
  const ahead = ['help', 'examine boat'];
  const before = await page.evaluate((lines) => {
    const type = (key) => document.dispatchEvent(new KeyboardEvent('keydown', { key }));
    for (const line of lines) {
      for (const key of line) type(key);
      type('Enter');
    }
    return window.talework.keyWaits();
  }, ahead);
  while ((await waitForInput(page)) === 'key') await press(page, 'Space');
  assert.ok(await page.evaluate(() => window.talework.keyWaits()) > before, 'the reply to HELP waits for a key');
  await endRun(page);
  const expected = plainRun(['no', ...ahead], ['--columns', '40', '--seed', '4'], gullrockDir);
  assert.match(expected.transcript, /I WANT YOU TO examine boat\nYour little rowing boat/);
  assert.equal(await logText(page), expected.transcript);
  await page.close();
});
