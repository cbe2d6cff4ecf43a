// The page around the engine: starts the WebAssembly module, plays a game in it, feeds it
// keys, shows its screen and its text log, and offers the buttons (open a game, saves,
// screenshot, log, transcript, fullscreen).
//
// For automation (the tests, the benchmark) the page tells on <body> what the engine waits
// for (data-wait="line", "key" or empty) and whether a run goes on (data-run="running" or
// "ended"); window.talework.waiting() says what it waits for once every typed key is taken,
// and window.talework.endInput() ends the input of the run, as the end of standard input
// does on the desktop.

import { Screen } from './screen.js';
import { GameError, chosenFiles, droppedFiles, gameFromFiles, gameFromSite, gameKey } from './games.js';
import { Saves } from './saves.js';

const kKindBase = 0x200000;  // a key is kind * kKindBase + code point (kinds as the engine's EditKey)
const kEditKeys = {
  ArrowLeft: 1, ArrowRight: 2, Home: 3, End: 4, Backspace: 5, Delete: 6, ArrowUp: 7, ArrowDown: 8, Enter: 14,
  Escape: 15,  // no edit, but it ends a wait for a key
};
const kBundledGame = 'games/bundled.zip';

const $ = (id) => document.getElementById(id);
const params = new URLSearchParams(location.search);
const screen = new Screen($('screen'));
const log = $('log');

// ---- Messages -------------------------------------------------------------------------

function showMessage(text, kind = 'error') {
  const box = $('message');
  box.textContent = text;
  box.className = kind;
  box.hidden = false;
}

function clearMessage() {
  $('message').hidden = true;
}

// ---- Keys -----------------------------------------------------------------------------

const keys = {
  queue: [],
  waiter: null,  // resolves the engine's wait for a key
  ended: false,  // the input of this run has ended

  push(key) {
    if (this.waiter) {
      const wake = this.waiter;
      this.waiter = null;
      wake(key);
    } else {
      this.queue.push(key);
    }
  },
  next(wait) {
    if (this.ended) return Promise.resolve(-1);
    if (this.queue.length > 0) return Promise.resolve(this.queue.shift());
    document.body.dataset.wait = wait === 1 ? 'line' : 'key';
    return new Promise((resolve) => {
      this.waiter = (key) => {
        document.body.dataset.wait = '';
        resolve(key);
      };
    });
  },
  end() {
    this.ended = true;
    this.queue = [];
    this.push(-1);
  },
};

function keyOf(event) {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  if (event.key in kEditKeys) return kEditKeys[event.key] * kKindBase;
  const points = [...event.key];
  if (points.length === 1) return points[0].codePointAt(0);
  return null;
}

document.addEventListener('keydown', (event) => {
  const target = event.target;
  if (target instanceof HTMLInputElement || target instanceof HTMLSelectElement || target instanceof HTMLTextAreaElement) return;
  // Enter and Space on a focused button or link belong to it.
  if (target instanceof Element && target.closest('button, a') && (event.key === 'Enter' || event.key === ' ')) return;
  const key = keyOf(event);
  if (key === null) return;
  event.preventDefault();
  keys.push(key);
});

// ---- The text log ---------------------------------------------------------------------

function appendLog(row) {
  const atBottom = log.scrollTop + log.clientHeight >= log.scrollHeight - 4;
  log.append(`${row}\n`);
  if (atBottom) log.scrollTop = log.scrollHeight;
}

function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// ---- The engine -----------------------------------------------------------------------

let module = null;
let saves = null;
let current = null;  // { game, key, run: Promise } of the game being played
let shotNumber = 0;

function columnsAnswer() {
  const value = params.get('columns');
  return value === '40' || value === '80' || value === '-1' ? Number(value) : 0;
}

function seedParameter() {
  const value = params.get('seed') || '';
  return /^\d{1,20}$/.test(value) ? value : '';
}

// Writes the game's files into a fresh folder of the in-memory file system.
function writeGame(game) {
  const { FS } = module;
  const folder = `/games/${game.name.replace(/[^A-Za-z0-9._-]/g, '_').slice(0, 64) || 'game'}`;
  if (!FS.analyzePath('/games').exists) FS.mkdir('/games');
  if (FS.analyzePath(folder).exists) {
    for (const name of FS.readdir(folder)) if (name !== '.' && name !== '..') FS.unlink(`${folder}/${name}`);
  } else {
    FS.mkdir(folder);
  }
  for (const file of game.files) FS.writeFile(`${folder}/${file.name}`, file.data);
  return folder;
}

// Ends the run in progress: its input ends, so it writes what is pending and returns.
async function stopGame() {
  if (!current) return;
  keys.end();
  await current.run;
  current = null;
}

async function play(game) {
  await stopGame();
  clearMessage();
  log.textContent = '';
  keys.queue = keys.queue.filter((key) => key >= 0);
  keys.ended = false;
  const key = gameKey(game);
  const folder = writeGame(game);
  const saveFolder = saves.folder(key);
  document.title = `${game.name} - talework`;
  document.body.dataset.run = 'running';
  const run = module.ccall('TaleworkRun', 'number', ['string', 'string', 'number', 'string'],
    [folder, saveFolder, columnsAnswer(), seedParameter()], { async: true });
  current = { game, key, run: run.catch((error) => runEnded(1, `The engine stopped: ${error.message || error}`)) };
  $('screen').focus({ preventScroll: true });
}

function runEnded(status, reason) {
  document.body.dataset.run = 'ended';
  document.body.dataset.wait = '';
  if (status !== 0) showMessage(`${reason}\nOpen another game to play on.`);
  else if (!keys.ended) showMessage('The game has ended. Open a game, or reload the page to play again.', 'note');
}

async function openGame(source) {
  try {
    const game = await source();
    await play(game);
  } catch (error) {
    if (!(error instanceof GameError)) console.error(error);
    showMessage(`${error.message}\nThe game in progress goes on; open another game to play it.`);
  }
}

// ---- Buttons --------------------------------------------------------------------------

function closeMenus(except) {
  for (const menu of document.querySelectorAll('.menu')) {
    if (menu !== except) {
      menu.hidden = true;
      document.querySelector(`[aria-controls="${menu.id}"]`).setAttribute('aria-expanded', 'false');
    }
  }
}

function toggleMenu(button, fill) {
  const menu = $(button.getAttribute('aria-controls'));
  closeMenus(menu);
  if (fill && menu.hidden) fill(menu);
  menu.hidden = !menu.hidden;
  button.setAttribute('aria-expanded', String(!menu.hidden));
}

function fillSavesMenu(menu) {
  const list = menu.querySelector('.saves-list');
  list.textContent = '';
  const found = current ? saves.list(current.key) : [];
  if (found.length === 0) {
    const none = document.createElement('p');
    none.textContent = 'No saved games of this game yet.';
    list.append(none);
  }
  for (const save of found) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = `Download ${save.name}`;
    button.addEventListener('click', () => {
      download(new Blob([save.data], { type: 'application/octet-stream' }), save.name);
      closeMenus();
    });
    list.append(button);
  }
}

function wireButtons() {
  $('open').addEventListener('click', (event) => toggleMenu(event.currentTarget));
  $('open-files').addEventListener('click', () => { closeMenus(); $('choose-files').click(); });
  $('open-folder').addEventListener('click', () => { closeMenus(); $('choose-folder').click(); });
  for (const id of ['choose-files', 'choose-folder']) {
    $(id).addEventListener('change', (event) => {
      const files = chosenFiles(event.target);
      event.target.value = '';
      if (files.length > 0) openGame(() => gameFromFiles(files));
    });
  }
  $('saves').addEventListener('click', (event) => toggleMenu(event.currentTarget, fillSavesMenu));
  $('upload-saves').addEventListener('click', () => { closeMenus(); $('choose-saves').click(); });
  $('choose-saves').addEventListener('change', async (event) => {
    const files = [...event.target.files];
    event.target.value = '';
    if (!current || files.length === 0) return;
    try {
      const taken = await saves.upload(current.key, files);
      showMessage(`Uploaded ${taken.join(', ')}: restore it in the game.`, 'note');
    } catch (error) {
      showMessage(error.message);
    }
  });
  $('screenshot').addEventListener('click', async () => {
    shotNumber += 1;
    download(await screen.screenshot(), `talework-${String(shotNumber).padStart(4, '0')}.png`);
  });
  $('show-log').addEventListener('click', (event) => {
    const shown = log.parentElement.hidden;
    log.parentElement.hidden = !shown;
    event.currentTarget.setAttribute('aria-pressed', String(shown));
    screen.draw();
  });
  $('transcript').addEventListener('click', () => {
    download(new Blob([log.textContent], { type: 'text/plain;charset=utf-8' }), 'talework-transcript.txt');
  });
  $('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else $('screen-box').requestFullscreen().catch((error) => showMessage(`No fullscreen: ${error.message}`));
  });
  $('message').addEventListener('click', () => clearMessage());
  document.addEventListener('click', (event) => {
    if (!event.target.closest('.menu, [aria-controls]')) closeMenus();
  });
  // Games dropped anywhere onto the page.
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) document.body.classList.remove('dropping');
  });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    const transfer = event.dataTransfer;
    openGame(async () => gameFromFiles(await droppedFiles(transfer)));
  });
  new ResizeObserver(() => screen.draw()).observe($('screen-box'));
}

// ---- Start ----------------------------------------------------------------------------

async function start() {
  wireButtons();
  const gameName = params.get('game');
  // The game is fetched while the engine starts.
  const game = gameFromSite(gameName || kBundledGame).catch((error) => error);
  try {
    module = await createTalework({
      taleworkPresent: (pointer, width, height, caretRow, caretColumn) =>
        screen.show(new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4).slice(), width, height, caretRow, caretColumn),
      taleworkRow: appendLog,
      taleworkNextKey: (wait) => keys.next(wait),
      taleworkBeep: () => {
        $('screen-box').classList.add('beep');
        setTimeout(() => $('screen-box').classList.remove('beep'), 150);
      },
      taleworkSavesChanged: () => saves.store(),
      taleworkRunEnded: runEnded,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    });
  } catch (error) {
    showMessage(`The engine cannot start in this browser: ${error.message || error}`);
    return;
  }
  saves = new Saves(module, (text) => showMessage(text, 'warning'));
  await saves.open();
  const loaded = await game;
  if (loaded instanceof Error) showMessage(`${loaded.message}\nOpen a game to play.`);
  else await play(loaded);
}

window.talework = {
  endInput: () => keys.end(),
  // What the engine waits for once it has taken every queued key: "line", "key", "ended" or "".
  waiting: () => {
    if (document.body.dataset.run === 'ended') return 'ended';
    return keys.queue.length === 0 ? document.body.dataset.wait : '';
  },
  screenCanvas: () => screen.frame,
  // Settles once what was saved so far is in IndexedDB (or has failed to get there).
  storageSettled: () => saves && saves.queue,
  openFiles: (files) => openGame(() => gameFromFiles(files)),
};

start();
