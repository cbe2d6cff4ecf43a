// Where a game comes from: the files of a folder (chosen one by one, as the folder itself,
// or dropped onto the page), a zip of them, or a zip on the same site (?game=NAME.zip).
// Each gives a game as { name, files: [{ name, data }] } with plain file names; the engine
// matches the names in any case, as on the desktop.

import { readZip, kMaxMemberBytes, kMaxTotalBytes } from './zip.js';

export class GameError extends Error {}

const kMaxFiles = 4096;

function baseName(path) {
  return path.split(/[\\/]/).pop();
}

// A file name the in-memory file system can hold: no folders, nothing hidden, nothing odd.
function usableName(name) {
  return name !== '' && name !== '.' && name !== '..' && !name.startsWith('.') && !/[\u0000-\u001f]/.test(name);
}

// Keeps one file per name; a file nearer the top of the folder wins over one further down.
function gameOf(name, entries) {
  const byName = new Map();
  for (const entry of entries.sort((a, b) => a.depth - b.depth)) {
    const plain = baseName(entry.path);
    if (usableName(plain) && !byName.has(plain.toUpperCase())) byName.set(plain.toUpperCase(), { name: plain, data: entry.data });
  }
  if (byName.size === 0) throw new GameError(`${name} holds no files`);
  return { name, files: [...byName.values()] };
}

function depthOf(path) {
  return path.split(/[\\/]/).filter((part) => part !== '').length;
}

async function zipGame(name, bytes) {
  let members;
  try {
    members = await readZip(bytes);
  } catch (error) {
    throw new GameError(`${name}: ${error.message}`);
  }
  return gameOf(name.replace(/\.zip$/i, ''), members.map((m) => ({ path: m.name, depth: depthOf(m.name), data: m.data })));
}

function isZip(name) {
  return /\.zip$/i.test(name);
}

// A game from browser File objects (a file chooser's or a drop's), each with the path it
// had below the chosen folder where there was one.
export async function gameFromFiles(files) {
  const list = [...files];
  if (list.length === 0) throw new GameError('No files were chosen');
  if (list.length === 1 && isZip(list[0].file.name)) {
    const { file } = list[0];
    if (file.size > kMaxTotalBytes) throw new GameError(`${file.name} is too big`);
    return zipGame(file.name, new Uint8Array(await file.arrayBuffer()));
  }
  if (list.length > kMaxFiles) throw new GameError(`More than ${kMaxFiles} files were chosen`);
  let total = 0;
  const entries = [];
  for (const { file, path } of list) {
    if (file.size > kMaxMemberBytes) continue;  // no game file is this big
    total += file.size;
    if (total > kMaxTotalBytes) throw new GameError('The chosen files are too big for a game');
    entries.push({ path, depth: depthOf(path), data: new Uint8Array(await file.arrayBuffer()) });
  }
  const folder = list[0].path.includes('/') ? list[0].path.split('/')[0] : '';
  return gameOf(folder || 'the chosen files', entries);
}

// The files of an <input type="file"> (with webkitdirectory, each has its relative path).
export function chosenFiles(input) {
  return [...input.files].map((file) => ({ file, path: file.webkitRelativePath || file.name }));
}

// The files dropped onto the page, folders read through (a few levels down).
export async function droppedFiles(dataTransfer) {
  const entries = [...dataTransfer.items].map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry()).filter(Boolean);
  if (entries.length === 0) return [...dataTransfer.files].map((file) => ({ file, path: file.name }));
  const out = [];
  const fileOf = (entry) => new Promise((resolve, reject) => entry.file(resolve, reject));
  const childrenOf = (directory) =>
    new Promise((resolve, reject) => {
      const reader = directory.createReader();
      const all = [];
      const more = () =>
        reader.readEntries((batch) => {
          if (batch.length === 0) resolve(all);
          else {
            all.push(...batch);
            more();
          }
        }, reject);
      more();
    });
  const visit = async (entry, path, depth) => {
    if (out.length > kMaxFiles) throw new GameError(`More than ${kMaxFiles} files were dropped`);
    if (entry.isFile) out.push({ file: await fileOf(entry), path });
    else if (entry.isDirectory && depth < 4) {
      for (const child of await childrenOf(entry)) await visit(child, `${path}/${child.name}`, depth + 1);
    }
  };
  for (const entry of entries) await visit(entry, entry.name, 0);
  return out;
}

// A zip from the same site as the page, named by ?game=NAME.zip.
export async function gameFromSite(name) {
  const url = new URL(name, location.href);
  if (url.origin !== location.origin || !isZip(url.pathname)) {
    throw new GameError(`${name}: only a .zip from this site can be opened`);
  }
  let response;
  try {
    response = await fetch(url);
  } catch (error) {
    throw new GameError(`${name} cannot be loaded (${error.message})`);
  }
  if (!response.ok) throw new GameError(`${name} cannot be loaded (${response.status} ${response.statusText})`);
  return zipGame(baseName(url.pathname), await bodyWithinCap(response, name));
}

// The body of a response, refused as too big once its length says so (before any of it is
// read) or once more of it came than a game can be: the rest is never fetched.
async function bodyWithinCap(response, name) {
  const tooBig = () => new GameError(`${name} is too big (a game is at most ${kMaxTotalBytes / (1024 * 1024)} MB)`);
  const length = Number(response.headers.get('Content-Length'));
  if (length > kMaxTotalBytes) {
    response.body?.cancel().catch(() => {});
    throw tooBig();
  }
  if (!response.body) return new Uint8Array(await response.arrayBuffer());  // no body to stream: empty
  const reader = response.body.getReader();
  const chunks = [];
  let total = 0;
  for (;;) {
    let part;
    try {
      part = await reader.read();
    } catch (error) {
      throw new GameError(`${name} cannot be loaded (${error.message})`);
    }
    if (part.done) break;
    total += part.value.length;
    if (total > kMaxTotalBytes) {
      reader.cancel().catch(() => {});
      throw tooBig();
    }
    chunks.push(part.value);
  }
  const bytes = new Uint8Array(total);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// FNV-1a of the database, so each game keeps its own saved games in the browser.
export function gameKey(game) {
  const database = game.files
    .filter((f) => /^ADV..\.DAT$/i.test(f.name))
    .sort((a, b) => (a.name.toUpperCase() < b.name.toUpperCase() ? -1 : 1))[0];
  if (!database) return 'none';
  let hash = 0x811c9dc5;
  for (const byte of database.data) hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
  return hash.toString(16).padStart(8, '0');
}
