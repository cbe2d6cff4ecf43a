// What the browser tests and the benchmark share: a static server for the built page,
// Debian's Chromium found on PATH and driven by playwright-core (no browser is downloaded),
// and the moves of a player: wait for the engine to ask, type a line, press a key.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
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
      if (wait === 'line') break;
      await page.keyboard.press('Space');
    }
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
  }
}

// Answers the key waits still to come, ends the run's input where the engine asks for the
// next line, and waits until it has written everything out.
export async function endRun(page) {
  while ((await waitForInput(page)) === 'key') await page.keyboard.press('Space');
  await page.evaluate(() => window.talework.endInput());
  await page.waitForFunction(() => document.body.dataset.run === 'ended');
}

export async function logText(page) {
  return page.evaluate(() => document.getElementById('log').textContent);
}
