// What the browser tests and the benchmark share: a static server for the built page,
// Debian's Chromium found on PATH and driven by playwright-core (no browser is downloaded),
// the desktop program's run of the same input to compare with, the moves of a player (wait
// for the engine to ask, type a line, press a key, switch the view and the theme) and
// axe-core's scan of the page.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { execFileSync, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { extname, join, normalize, resolve } from 'node:path';
import { chromium } from 'playwright-core';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.zip': 'application/zip', '.png': 'image/png',
};

// Serves `root` on 127.0.0.1 at a free port; `extra` maps a path to bytes served besides,
// or to a function (request, response) that answers the request itself.
export async function serve(root, extra = {}) {
  const base = resolve(root);
  const server = createServer(async (request, response) => {
    let path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (path.endsWith('/')) path += 'index.html';
    try {
      let body = extra[path];
      if (typeof body === 'function') {
        body(request, response);
        return;
      }
      if (body === undefined) {
        const file = normalize(join(base, path));
        if (!file.startsWith(base)) throw new Error('outside');
        body = await readFile(file);
      }
      response.writeHead(200, { 'Content-Type': kTypes[extname(path)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((done) => server.close(done)) };
}

export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('chromium is not installed (scripts/setup installs it)');
}

export function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // Running as root in CI needs --no-sandbox.
    args: ['--no-sandbox', '--disable-dev-shm-usage'],
  });
}

// Waits until the engine has taken every key typed so far and waits for more: returns
// "line" or "key", or "ended" once the run is over.
export async function waitForInput(page) {
  const handle = await page.waitForFunction(() => window.talework && window.talework.waiting());
  return handle.jsonValue();
}

// Types each line where the engine asks for one; a key wait on the way gets a space.
export async function playLines(page, lines) {
  for (const line of lines) {
    for (;;) {
      const wait = await waitForInput(page);
      if (wait === 'ended') throw new Error(`the run ended before "${line}"`);
      if (wait === 'kept') throw new Error(`the page offers a kept game before "${line}"`);
      if (wait === 'line') break;
      await page.keyboard.press('Space');
    }
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
  }
}

// Answers the page's "Continue where you left off?" with `button` ("Yes" or "No"), once it
// asks: a page reloaded mid-game offers the game it kept.
export async function answerKept(page, button) {
  await page.waitForFunction(() => window.talework && window.talework.waiting() === 'kept', null, { timeout: 10000 })
    .catch(() => { throw new Error('the page did not offer the kept game'); });
  await page.click(`#kept-panel >> text=${button}`);
}

// Shows `view` ("classic" or "reading") in `theme` ("dark" or "light"), by the page's
// buttons, as a player switches them.
export async function showViewAndTheme(page, view, theme) {
  await page.evaluate(([v, t]) => {
    if (document.body.dataset.view !== v) document.getElementById('view').click();
    if (document.documentElement.dataset.theme !== t) document.getElementById('theme').click();
  }, [view, theme]);
}

// The serious and critical findings of axe-core on the page as it is now. The page's
// context must bypass the page's CSP, for axe's script.
export async function accessibilityFindings(page) {
  const axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
  await page.addScriptTag({ content: readFileSync(axe, 'utf8') });
  return page.evaluate(async () => {
    const result = await window.axe.run(document);
    return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`);
  });
}

// Answers the key waits still to come, ends the run's input where the engine asks for the
// next line, and waits until it has written everything out.
export async function endRun(page) {
  while ((await waitForInput(page)) === 'key') await page.keyboard.press('Space');
  await page.evaluate(() => window.talework.endInput());
  await page.waitForFunction(() => document.body.dataset.run === 'ended');
}

// The text log: the game's text a paragraph a line, as the Transcript button saves it.
export async function logText(page) {
  return page.evaluate(() => window.talework.logText());
}

// The desktop program's run of `lines` typed into the game in `gameDir` through the plain
// front-end, with `args`: its rows (stdout) and its transcript (the text as printed, a
// paragraph a line), which is what the page's Text log holds for the same input and seed.
export function desktopRun(binary, gameDir, lines, args) {
  const folder = mkdtempSync(join(tmpdir(), 'talework-run-'));
  const transcriptFile = join(folder, 'transcript.txt');
  try {
    const result = spawnSync(binary, ['--ui', 'plain', '--transcript', transcriptFile, ...args, gameDir], {
      input: lines.map((line) => `${line}\n`).join(''),
      encoding: 'utf8',
      env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' },
    });
    let transcript = '';
    try {
      transcript = readFileSync(transcriptFile, 'utf8');
    } catch {
      // no transcript: the run failed before it began
    }
    return { stdout: result.stdout, stderr: result.stderr, status: result.status, transcript };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
