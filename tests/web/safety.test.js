// What the page promises about the player's files and its own safety, in headless Chromium:
// a save the browser refuses to keep is said so at once and the game goes on; two tabs of
// one game never lose each other's saves; saves kept by the page's earlier layout (a tree of
// files in the database "/saves") are taken over; a ?game= zip past the size cap is refused
// before it is read; and the page plays under its Content-Security-Policy. Needs build/web
// (preset web) and a desktop talework (TALEWORK_BINARY, else build/asan/talework).

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, playLines, endRun, logText, waitForInput, desktopRun, answerKept } from './harness.js';
import { storedZip } from './zips.js';
import { gameKey } from '../../web/games.js';
import { kMaxTotalBytes } from '../../web/zip.js';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = process.env.TALEWORK_WEB_DIR || join(root, 'build/web');
const talework = process.env.TALEWORK_BINARY || join(root, 'build/asan/talework');
const sampleDir = join(root, 'games/sample');
const sampleFiles = readdirSync(sampleDir).filter((name) => /\.(DAT|PAK)$/i.test(name) && !/^SAVEG/i.test(name));
const cottageZip = storedZip(Object.fromEntries(sampleFiles.map((name) => [name, readFileSync(join(sampleDir, name))])));
const cottageKey = gameKey({ files: [{ name: 'ADV01.DAT', data: readFileSync(join(sampleDir, 'ADV01.DAT')) }] });
const kRefused = 'saved for this session only: the browser refused to keep it';

// The desktop's transcript of `lines` typed into the sample, saving into `saveDir`: what the
// page's Text log holds for the same input.
function plainRun(lines, seed, saveDir) {
  const result = desktopRun(talework, sampleDir, lines, ['--columns', '80', '--seed', String(seed), '--save-dir', saveDir]);
  assert.equal(result.status, 0, result.stderr);
  return result.transcript;
}

// Runs `body` with a fresh folder for the desktop's saves.
async function withSaveDir(body) {
  const saveDir = mkdtempSync(join(tmpdir(), 'talework-safety-'));
  try {
    await body(saveDir);
  } finally {
    rmSync(saveDir, { recursive: true });
  }
}

// Bodies of ?game= zips past the size cap; each records how many bytes it sent and whether
// the page hung up before the end.
const huge = 1536 * 1024 * 1024;
const served = {};

function hugeBody(name, withLength) {
  served[name] = { sent: 0, hungUp: false };
  return (request, response) => {
    const record = served[name];
    const chunk = Buffer.alloc(1024 * 1024);
    response.writeHead(200, { 'Content-Type': 'application/zip', ...(withLength ? { 'Content-Length': String(huge) } : {}) });
    response.on('close', () => {
      record.hungUp = record.sent < huge;
    });
    // With a length, a little is sent and then nothing: only the length can tell the page.
    const limit = withLength ? chunk.length : huge;
    const more = () => {
      while (!response.destroyed && record.sent < limit) {
        record.sent += chunk.length;
        if (!response.write(chunk)) {
          response.once('drain', more);
          return;
        }
      }
    };
    more();
  };
}

let server;
let browser;

before(async () => {
  server = await serve(webDir, {
    '/cottage.zip': cottageZip,
    '/blank.html': Buffer.from('<!doctype html><title>blank</title>'),
    '/long.zip': hugeBody('long.zip', true),
    '/endless.zip': hugeBody('endless.zip', false),
  });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openPage(context, query) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(`${server.url}${query}`);
  return page;
}

const settled = (page) => page.evaluate(() => window.talework.storageSettled());
const message = (page) => page.evaluate(() => {
  const box = document.getElementById('message');
  return box.hidden ? '' : box.textContent;
});

// Each way a browser refuses to keep a save: `before` the page opens (a quota holds from the
// origin's first use of its storage), or `after` it has started.
const kRefusals = [
  ['the quota is one byte', { before: async (page) => {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(server.url).origin, quotaSize: 1 });
  } }],
  ['IndexedDB is switched off', { before: (page) => page.addInitScript(() => {
    indexedDB.open = () => {
      throw new Error('storage is switched off');
    };
  }) }],
  ['the store never answers', { after: (page) => page.evaluate(() => {
    IDBDatabase.prototype.transaction = () => ({
      objectStore: () => ({ put: () => ({}), get: () => ({}), getAll: () => ({}) }),
      abort() {},
    });
  }) }],
  ['the transaction aborts', { after: (page) => page.evaluate(() => {
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (...args) {
      const made = transaction.apply(this, args);
      if (args[1] === 'readwrite') queueMicrotask(() => made.abort());
      return made;
    };
  }) }],
];

for (const [how, { before: refuseBefore, after: refuseAfter }] of kRefusals) {
  test(`when ${how}, a save says within a second that it lasts the session, and the game goes on`, async () => {
    await withSaveDir(async (saveDir) => {
      const lines = ['no', 'e', 'take lamp', 'save', 'a', 'drop lamp', 'restore', 'y', 'a', 'i'];
      const context = await browser.newContext();
      const page = await context.newPage();
      await refuseBefore?.(page);
      await page.goto(`${server.url}?game=cottage.zip&columns=80&seed=11`);
      await waitForInput(page);
      await refuseAfter?.(page);
      await playLines(page, lines.slice(0, 5));
      await page.waitForFunction((words) => document.getElementById('message').textContent.includes(words), kRefused, { timeout: 1000 });
      assert.doesNotMatch(await message(page), /\/saves|\/games?\//, 'no path of the page is shown');
      // Typing goes on, and the save restores for as long as the page is open.
      await playLines(page, lines.slice(5));
      await endRun(page);
      assert.equal(await logText(page), plainRun(lines, 11, saveDir));
      await context.close();
    });
  });
}

// How the tab opened first learns of the other's save: told by it (its own reads of the
// store never answer), or by reading the store before the restore (no BroadcastChannel).
for (const channel of ['told by the other tab', 'read from the store']) {
  test(`two tabs of one game keep both their saves, and each restores the other's (${channel})`, async () => {
    await withSaveDir(async (saveDir) => {
      const first = ['no', 'e', 'take lamp', 'save', 'a'];
      const second = ['no', 'n', 'save', 'b', 'restore', 'y', 'a', 'i'];
      const third = ['y', 'b', 'look', 'restore', 'y', 'a', 'i'];
      const context = await browser.newContext();
      if (channel === 'read from the store') await context.addInitScript(() => delete window.BroadcastChannel);
      const early = await openPage(context, '?game=cottage.zip&columns=80&seed=12');
      await waitForInput(early);
      if (channel === 'told by the other tab') await early.evaluate(() => {
        IDBObjectStore.prototype.getAll = () => ({});
      });
      const late = await openPage(context, '?game=cottage.zip&columns=80&seed=12');
      await playLines(late, first);
      await waitForInput(late);
      await settled(late);
      // The tab opened first saves another area after the other tab's save, then restores it.
      await playLines(early, second);
      await endRun(early);
      await settled(early);
      plainRun(first, 12, saveDir);
      assert.equal(await logText(early), plainRun(second, 12, saveDir));
      // Both areas are kept.
      await late.reload();
      await answerKept(late, 'No');
      await playLines(late, third);
      await endRun(late);
      assert.equal(await logText(late), plainRun(third, 12, saveDir));
      assert.equal(await message(late), '');
      await context.close();
    });
  });
}

test('a save kept by the earlier layout is taken over and restores', async () => {
  await withSaveDir(async (saveDir) => {
    plainRun(['no', 'e', 'take lamp', 'save', 'a'], 13, saveDir);
    const restore = ['y', 'a', 'i'];
    const expected = plainRun(restore, 13, saveDir);
    const context = await browser.newContext();
    const page = await openPage(context, 'blank.html');
    // The tree as Emscripten's IDBFS kept it: the folders and the file, by path.
    await page.evaluate(([key, contents]) => new Promise((done, fail) => {
      const open = indexedDB.open('/saves', 21);
      open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      open.onerror = () => fail(open.error);
      open.onsuccess = () => {
        const transaction = open.result.transaction('FILE_DATA', 'readwrite');
        const store = transaction.objectStore('FILE_DATA');
        const timestamp = new Date();
        store.put({ timestamp, mode: 0o40777 }, '/saves');
        store.put({ timestamp, mode: 0o40777 }, `/saves/${key}`);
        store.put({ timestamp, mode: 0o100666, contents: new Uint8Array(contents) }, `/saves/${key}/SAVEGA.DAT`);
        transaction.oncomplete = () => {
          open.result.close();
          done();
        };
        transaction.onerror = () => fail(transaction.error);
      };
    }), [cottageKey, [...readFileSync(join(saveDir, 'SAVEGA.DAT'))]]);
    for (const when of ['taken over', 'after the old tree is gone']) {
      await page.goto(`${server.url}?game=cottage.zip&columns=80&seed=13`);
      if (when !== 'taken over') await answerKept(page, 'No');  // the game the first round left
      await playLines(page, restore);
      await endRun(page);
      assert.equal(await logText(page), expected, when);
      await page.evaluate(() => new Promise((done) => {
        const removal = indexedDB.deleteDatabase('/saves');
        removal.onsuccess = removal.onerror = removal.onblocked = () => done();
      }));
    }
    await context.close();
  });
});

for (const [name, how] of [['long.zip', 'says a length past the cap'], ['endless.zip', 'goes on past the cap without a length']]) {
  test(`a ?game= zip that ${how} is refused without reading it all`, async () => {
    const context = await browser.newContext();
    const page = await openPage(context, `?game=${name}&columns=80`);
    await page.waitForFunction((file) => document.getElementById('message').textContent.includes(`${file} is too big`), name, { timeout: 30000 });
    await page.waitForFunction(() => document.body.dataset.run === '' || document.body.dataset.run === 'ended');
    const record = served[name];
    for (let i = 0; i < 50 && !record.hungUp; i++) await new Promise((done) => setTimeout(done, 100));
    assert.ok(record.hungUp, 'the page stopped reading');
    assert.ok(record.sent < 2 * kMaxTotalBytes, `${record.sent} bytes were sent`);
    // The page stays usable: a game still opens.
    await page.setInputFiles('#choose-files', { name: 'cottage.zip', mimeType: 'application/zip', buffer: cottageZip });
    await page.waitForFunction(() => document.title === 'COTTAGE - talework');
    await context.close();
  });
}

test('the page plays under its Content-Security-Policy and nothing breaks it', async () => {
  const context = await browser.newContext({ acceptDownloads: true });
  await context.addInitScript(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation', (event) => window.violations.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (entry) => {
    if (entry.type() === 'error') errors.push(entry.text());
  });
  await page.goto(`${server.url}?game=cottage.zip&columns=40&seed=14`);
  const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
  assert.match(policy ?? '', /default-src 'none'/);
  // Play with pictures, save, look at the saves, download one, take a screenshot, open a game.
  await playLines(page, ['no', 'e', 'take lamp', 'save', 'a', 'look']);
  await waitForInput(page);
  await settled(page);
  await page.click('#saves');
  await Promise.all([page.waitForEvent('download'), page.click('text=Download SAVEGA.DAT')]);
  await Promise.all([page.waitForEvent('download'), page.click('#screenshot')]);
  await page.click('#show-log');
  await page.focus('#screen');
  await endRun(page);
  await page.setInputFiles('#choose-files', { name: 'cottage.zip', mimeType: 'application/zip', buffer: cottageZip });
  await page.waitForFunction(() => document.body.dataset.run === 'running');
  await answerKept(page, 'No');  // the same game, kept at its last prompt: a new one, to restore
  await playLines(page, ['y', 'a', 'i']);
  await endRun(page);
  assert.match(await logText(page), /lamp/i);
  assert.deepEqual(await page.evaluate(() => window.violations), []);
  assert.deepEqual(errors, []);
  // The policy holds: a script put into the page does not run, and is reported.
  await page.evaluate(() => {
    const script = document.createElement('script');
    script.textContent = 'window.injected = true;';
    document.body.append(script);
  });
  await page.waitForFunction(() => window.violations.length > 0);
  assert.equal(await page.evaluate(() => window.injected), undefined);
  await context.close();
});
