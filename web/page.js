// The page around the engine: starts the WebAssembly module, plays a game in it, feeds it
// keys, shows its screen and its text log, and offers the buttons (open a game, saves,
// screenshot, log, transcript, fullscreen).
//
// For automation (the tests, the benchmark) the page tells on <body> what the engine waits
// for (data-wait="line", "key" or empty) and whether a run goes on (data-run="running" or
// "ended"); window.talework.waiting() says what it waits for once every typed key is taken,
// window.talework.endInput() ends the input of the run, as the end of standard input does on
// the desktop, keyWaits() and frames() count the key waits begun and the frames shown, and
// redraw() draws the whole screen afresh.

import { Screen } from './screen.js';
import { GameError, chosenFiles, droppedFiles, gameFromFiles, gameFromSite, gameKey } from './games.js';
import { Saves } from './saves.js';

const kKindBase = 0x200000;  // a key is kind * kKindBase + code point (kinds as the engine's EditKey)
const kEditKeys = {
  ArrowLeft: 1, ArrowRight: 2, Home: 3, End: 4, Backspace: 5, Delete: 6, ArrowUp: 7, ArrowDown: 8,
  Tab: 12, Enter: 14,
  Escape: 15,  // no edit, but it ends a wait for a key
  PageUp: 16, PageDown: 17,  // look back at the rows that left the screen, and forward again
};
const kWheelBack = 18;     // the wheel: kind * kKindBase + rows
const kWheelForward = 19;
const kWheelPixelsPerRow = 33;  // a notch of a mouse wheel (100 pixels) looks 3 rows on, as in the window
// Ctrl with a letter edits as in a shell; Ctrl+Z takes back the last command.
const kControlKeys = { a: 3, e: 4, b: 1, f: 2, h: 5, d: 6, k: 9, u: 10, w: 11, z: 13, Backspace: 11 };
const kUndo = 13;
const kLineWait = 1;
const kKeyWait = 2;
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

// The keys typed, each with the time it was typed (the event's timeStamp). A wait for a
// key is ended only by a key typed after the wait began (and its marker showed): keys typed
// ahead while the engine was busy arrive late, since the engine holds the page while it
// runs, but their time tells them apart, and they stay queued for the next typed line.
const keys = {
  queue: [],        // [{ code, at }]
  waiter: null,     // resolves the engine's wait for a key
  waitingFor: 0,    // kLineWait or kKeyWait while the engine waits
  keyWaitFrom: 0,   // when the wait for a key began
  keyWaits: 0,      // how many waits for a key have begun (for the tests)
  ended: false,     // the input of this run has ended

  push(code, at = performance.now()) {
    const endsWait = this.waitingFor === kLineWait || code < 0 || at >= this.keyWaitFrom;
    if (this.waiter && endsWait) {
      const wake = this.waiter;
      this.waiter = null;
      wake(code);
    } else {
      this.queue.push({ code, at });
    }
  },
  next(wait) {
    if (this.ended) return Promise.resolve(-1);
    if (wait === kLineWait && this.queue.length > 0) return Promise.resolve(this.queue.shift().code);
    if (wait === kKeyWait) {
      this.keyWaitFrom = performance.now();
      this.keyWaits += 1;
    }
    showLog();
    this.waitingFor = wait;
    document.body.dataset.wait = wait === kLineWait ? 'line' : 'key';
    screen.keyWait(wait === kKeyWait);
    return new Promise((resolve) => {
      this.waiter = (code) => {
        this.waitingFor = 0;
        document.body.dataset.wait = '';
        screen.keyWait(false);
        resolve(code);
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
  if (event.altKey) return null;
  if (event.ctrlKey || event.metaKey) {
    const name = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    if (event.metaKey && !event.ctrlKey) return name === 'z' ? kUndo * kKindBase : null;  // Cmd+Z on a Mac
    return name in kControlKeys ? kControlKeys[name] * kKindBase : null;
  }
  // Shift+Tab still moves the focus on, so that a keyboard alone can leave the screen.
  if (event.key === 'Tab' && event.shiftKey) return null;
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
  keys.push(key, event.timeStamp);
});

// The wheel over the screen looks back and forward by rows, a notch at a time or smoothly.
let wheelRows = 0;
$('screen').addEventListener('wheel', (event) => {
  event.preventDefault();
  const kPerMode = [1 / kWheelPixelsPerRow, 1, 25];  // pixels, lines, pages
  wheelRows += event.deltaY * (kPerMode[event.deltaMode] ?? 1);
  const rows = Math.trunc(wheelRows);
  if (rows === 0) return;
  wheelRows -= rows;
  keys.push((rows < 0 ? kWheelBack : kWheelForward) * kKindBase + Math.abs(rows), event.timeStamp);
}, { passive: false });

// ---- The beep -------------------------------------------------------------------------

// A flash of the screen's border, and a short tone where the browser lets the page make a
// sound (once the player has pressed a key); the sound is shut down between beeps, so an
// idle page costs no audio work.
let audio = null;

function beep() {
  const box = $('screen-box');
  box.classList.remove('beep');
  void box.offsetWidth;  // restarts the flash of a beep that follows one still showing
  box.classList.add('beep');
  setTimeout(() => box.classList.remove('beep'), 200);
  try {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || !(navigator.userActivation?.hasBeenActive ?? true)) return;
    audio ??= new Context();
    audio.resume().then(() => {
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 880;
      gain.gain.value = 0.04;
      tone.connect(gain).connect(audio.destination);
      tone.onended = () => audio.suspend().catch(() => {});
      tone.start();
      tone.stop(audio.currentTime + 0.12);
    }).catch(() => {});
  } catch {
    // no sound in this browser; the flash is enough
  }
}

// ---- The text log ---------------------------------------------------------------------

// The rows wait while the engine runs and join the log at once where it hands control back
// (a frame, a wait, the end): one change of the page rather than a layout a row.
let logRows = [];

function appendLog(row) {
  logRows.push(`${row}\n`);
}

function showLog() {
  if (logRows.length === 0) return;
  const atBottom = log.scrollTop + log.clientHeight >= log.scrollHeight - 4;
  log.append(logRows.join(''));
  logRows = [];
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
  logRows = [];
  keys.queue = keys.queue.filter((key) => key.code >= 0);
  keys.ended = false;
  const key = gameKey(game);
  const folder = writeGame(game);
  const saveFolder = saves.folder(key);
  await saves.load(key);
  showTitle('');
  document.body.dataset.run = 'running';
  const run = module.ccall('TaleworkRun', 'number', ['string', 'string', 'number', 'string'],
    [folder, saveFolder, columnsAnswer(), seedParameter()], { async: true });
  current = { game, key, run: run.catch((error) => runEnded(1, `The engine stopped: ${error.message || error}`)) };
  $('screen').focus({ preventScroll: true });
}

// The game's title as the desktop's window shows it, once the game has told it.
function showTitle(title) {
  document.title = title ? `${title} - talework` : 'talework';
}

function runEnded(status, reason) {
  showLog();
  document.body.dataset.run = 'ended';
  document.body.dataset.wait = '';
  screen.keyWait(false);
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

// The menu shows the saves in memory at once, and again once the store has told of saves
// made in another tab.
function fillSavesMenu(menu) {
  fillSavesList(menu);
  const key = current?.key;
  if (!key) return;
  saves.load(key).then((changed) => {
    if (changed && !menu.hidden && current?.key === key) fillSavesList(menu);
  });
}

function fillSavesList(menu) {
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
  // Back in view: the saves made in another tab meanwhile.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && current && saves) saves.load(current.key);
  });
}

// ---- Start ----------------------------------------------------------------------------

async function start() {
  wireButtons();
  const gameName = params.get('game');
  // The game is fetched while the engine starts.
  const game = gameFromSite(gameName || kBundledGame).catch((error) => error);
  try {
    module = await createTalework({
      taleworkPresent: (pointer, width, height, caretRow, caretColumn) => {
        showLog();
        screen.show(new Uint32Array(module.HEAPU8.buffer, pointer, width * height), width, height, caretRow, caretColumn);
      },
      taleworkRow: appendLog,
      taleworkTitle: showTitle,
      taleworkNextKey: (wait) => keys.next(wait),
      taleworkBeep: beep,
      taleworkSaveWritten: (path) => saves.written(path),
      taleworkSaveWanted: (path) => saves.wanted(path),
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
    const wait = document.body.dataset.wait;
    // Keys queued during a wait for a key were typed ahead: they wait for the next line.
    return wait === 'key' || keys.queue.length === 0 ? wait : '';
  },
  screenCanvas: () => screen.frame,
  keyWaits: () => keys.keyWaits,
  frames: () => screen.frames,
  redraw: () => screen.draw(),
  // Settles once what was saved so far is in IndexedDB (or has failed to get there).
  storageSettled: () => saves && saves.settled(),
  openFiles: (files) => openGame(() => gameFromFiles(files)),
};

start();
