// The page around the engine: starts the WebAssembly module, plays a game in it, feeds it
// keys, shows the game in the classic view (the exact screen) or the reading view (the
// picture above the text in a scrolling pane, with a command field), keeps the text log,
// and offers the buttons (open a game, saves, the view, the theme, screenshot, log,
// transcript, fullscreen, the map). F2 switches the view, F3 opens or closes the map, Ctrl
// with + and - sizes the text.
//
// For automation (the tests, the benchmark) the page tells on <body> what the engine waits
// for (data-wait="line", "key" or empty), whether a run goes on (data-run="running" or
// "ended") and the view shown (data-view="classic" or "reading"); window.talework.waiting()
// says what it waits for once every typed key is taken, window.talework.endInput() ends
// the input of the run, as the end of standard input does on the desktop, keyWaits() and
// frames() count the key waits begun and the frames shown, and redraw() draws the whole
// screen afresh.

import { Screen } from './screen.js';
import { Story } from './story.js';
import { TextLog } from './textlog.js';
import { Held } from './held.js';
import { Picture } from './picture.js';
import { CommandLine } from './commandline.js';
import { KeyQueue, keyOf, kEscape, kKindBase, kLineWait, kKeyWait, kPageBreakWait, kWheelBack, kWheelForward } from './keys.js';
import * as settings from './settings.js';
import { GameError, chosenFiles, droppedFiles, gameFromFiles, gameFromSite, gameKey } from './games.js';
import { Saves } from './saves.js';
import { KeptGames } from './keptgame.js';
import { beep } from './beep.js';
import { closeMenus, toggleMenu } from './menus.js';
import { PlayerMap } from './map.js';

const kWheelPixelsPerRow = 33;  // a notch of a mouse wheel (100 pixels) looks 3 rows on, as in the window
const kPageUp = 16 * kKindBase;
const kPageDown = 17 * kKindBase;
const kBundledGame = 'games/bundled.zip';
const kScrollKeys = new Set(['ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End', ' ']);

const $ = (id) => document.getElementById(id);
const params = new URLSearchParams(location.search);
const root = document.documentElement;
const screen = new Screen($('screen'));
const story = new Story($('pane'), $('story'));
const textLog = new TextLog($('log'));
// What the engine tells the pane and the log, held while they are not shown.
const storyNews = new Held(story, false);
const logNews = new Held(textLog, false);
const picture = new Picture($('picture'), screen.frame);
const playerMap = new PlayerMap($('map-panel'), document.querySelector('.map-drawing'), document.querySelector('.map-detail'), $('show-map'));
const touch = settings.isTouchScreen();
let view = 'classic';

// ---- Messages -------------------------------------------------------------------------

function showMessage(text, kind = 'error') {
  const box = $('message');
  box.textContent = withoutPaths(text);
  box.className = kind;
  box.hidden = false;
}

function clearMessage() {
  $('message').hidden = true;
}

// A message without the folders of the page's in-memory file system: a file is named by
// its name, the game's folder by the game's name.
function withoutPaths(text) {
  let plain = String(text);
  if (current) {
    plain = plain.replaceAll(`${current.folder}/`, '').replaceAll(current.folder, current.game.name);
    plain = plain.replaceAll(`${current.saveFolder}/`, '').replaceAll(current.saveFolder, "the browser's saves");
  }
  return plain.replace(/\/(?:games|saves)\/[^\s/]+\//g, '').replace(/\/(?:games|saves)\/[^\s/]+/g, 'the game');
}

// ---- Views, theme and text size -------------------------------------------------------

// The text field is where the player types in the reading view, and on a touch screen in
// the classic view too.
function fieldShown() {
  return view === 'reading' || touch;
}

function setView(next, keep = true) {
  view = next;
  document.body.dataset.view = view;
  if (keep) settings.keepView(view);
  const reading = view === 'reading';
  $('view').setAttribute('aria-pressed', String(reading));
  // One live region at a time reads the replies out.
  $('log').setAttribute('aria-live', reading ? 'off' : 'polite');
  screen.setVisible(!reading);
  storyNews.show(reading);
  if (fieldShown()) commandLine.shown();
  showKeyMark(keys.waitingFor);
  if (reading) {
    story.fresh = true;
    requestAnimationFrame(() => story.reveal());
  }
}

function setTheme(theme, keep = true) {
  root.dataset.theme = theme;
  if (keep) settings.keepTheme(theme);
  $('theme').setAttribute('aria-pressed', String(theme === 'dark'));
}

let fontSize = settings.initialFontSize();

function setFontSize(size) {
  fontSize = settings.clampFontSize(size);
  root.style.setProperty('--font-size', `${fontSize}px`);
  settings.keepFontSize(fontSize);
}

// F2, F3 (and Escape while the map is open) and Ctrl with +, - or 0 work wherever the focus
// is; true when `event` was one.
function shortcut(event) {
  if ((event.key === 'F3' || (event.key === 'Escape' && playerMap.isOpen)) && !event.ctrlKey && !event.altKey && !event.metaKey) {
    playerMap.toggle();
    if (!playerMap.isOpen) focusGame();
    return true;
  }
  if (event.key === 'F2' && !event.ctrlKey && !event.altKey && !event.metaKey) {
    setView(view === 'reading' ? 'classic' : 'reading');
    focusGame();
    return true;
  }
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return false;
  const step = { '+': 1, '=': 1, '-': -1, _: -1, 0: 0 }[event.key];
  if (step === undefined) return false;
  setFontSize(step === 0 ? settings.kFontSizes.normal : fontSize + step * settings.kFontSizes.step);
  return true;
}

function focusGame() {
  if (fieldShown()) $('command').focus({ preventScroll: true });
  else $('screen').focus({ preventScroll: true });
}

// ---- Keys -----------------------------------------------------------------------------

const keys = new KeyQueue({
  waiting(wait) {
    document.body.dataset.wait = wait === kLineWait ? 'line' : 'key';
    screen.keyWait(wait !== kLineWait);
    showKeyMark(wait);
    if (wait === kPageBreakWait && view === 'reading') story.markUnread(true);
  },
  woken() {
    document.body.dataset.wait = '';
    screen.keyWait(false);
    showKeyMark(0);
    if (!story.mark.hidden) story.markUnread(false);
  },
  // The engine asks the pane to wait at the text window's page break when its count of the
  // unread lines passes what the pane holds; it counts a little short, and all of it may be
  // in the pane after all: then the pane goes on at once.
  seen() {
    return view === 'reading' && story.unreadInView();
  },
  // The text window's page break in the reading view waits until the player has seen the
  // newest text: a key shows the next pane's height of it first.
  holds(code, wait) {
    if (wait !== kPageBreakWait || view !== 'reading' || story.atBottom()) return false;
    story.page(true);
    return true;
  },
});

const commandLine = new CommandLine($('command'), keys, {
  pageKey(forward) {
    if (view === 'reading') story.page(forward);
    else keys.push(forward ? kPageDown : kPageUp);
    return true;
  },
});

// The mark of a wait for a key by the command field: "more" at the text window's page
// break, "press a key" at any other; a tap on it is a key.
function showKeyMark(wait) {
  const mark = $('key-mark');
  const shown = fieldShown() && (wait === kKeyWait || wait === kPageBreakWait);
  if (mark.hidden !== !shown) mark.hidden = !shown;
  if (!shown) return;
  mark.textContent = wait === kPageBreakWait ? '\u25bc More' : 'Press a key';
  mark.setAttribute('aria-label', wait === kPageBreakWait ? 'More text: press a key' : 'Press a key');
}

document.addEventListener('keydown', (event) => {
  if (shortcut(event)) {
    event.preventDefault();
    return;
  }
  const target = event.target;
  if (event.key === 'Escape' && target instanceof Element && target.closest('.toolbar')) {
    closeMenus();
    focusGame();
    return;
  }
  if (target instanceof HTMLInputElement || target instanceof HTMLSelectElement || target instanceof HTMLTextAreaElement) return;
  // The map's rooms and its scrolling have the keys while the focus is in it.
  if (target instanceof Element && target.closest('#map-panel')) return;
  // Enter and Space on a focused button or link belong to it.
  if (target instanceof Element && target.closest('button, a') && (event.key === 'Enter' || event.key === ' ')) return;
  // The keys that scroll belong to the pane when it has the focus; the rest go to the field.
  if (target === $('pane') && kScrollKeys.has(event.key) && !keys.inKeyWait()) return;
  if (fieldShown()) {
    commandLine.keydown(event);
    return;
  }
  const key = keyOf(event);
  if (key === null) return;
  event.preventDefault();
  keys.push(key, event.timeStamp);
});

// The wheel over the classic screen looks back and forward by rows, a notch at a time or
// smoothly.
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

// A tap or click on the mark, or on the text while a key is awaited, is a key; elsewhere on
// the text it brings the focus to the command field (unless text is being selected).
$('key-mark').addEventListener('mousedown', (event) => event.preventDefault());  // the field keeps the focus
$('key-mark').addEventListener('click', () => keys.push(kEscape));
$('pane').addEventListener('click', () => {
  if (keys.inKeyWait()) keys.push(kEscape);
  else if (String(getSelection()) === '') focusGame();
});
$('command-form').addEventListener('submit', (event) => event.preventDefault());

// ---- The text stream ------------------------------------------------------------------

// The text arrives while the engine runs; the pane scrolls to it once, before the browser
// next paints.
let revealing = false;

function revealSoon() {
  if (revealing) return;
  revealing = true;
  requestAnimationFrame(() => {
    revealing = false;
    if (view === 'reading') story.reveal();
    if (!$('log').parentElement.hidden) textLog.toEnd();
  });
}

function showFrame(pointer, width, height, caretRow, caretColumn, pictureRows) {
  const changed = screen.show(new Uint32Array(module.HEAPU8.buffer, pointer, width * height), width, height, caretRow, caretColumn);
  const toggled = picture.show(pictureRows > 0);
  if (toggled) document.body.dataset.picture = pictureRows > 0 ? 'shown' : '';
  else if (changed && changed.top < pictureRows && view === 'reading') picture.draw();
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
let kept = null;  // the game kept after every turn (keptgame.js)
let current = null;  // { game, key, folder, saveFolder, run: Promise } of the game being played
let shotNumber = 0;

// The URL's answer to the columns question, else the one the player gave for this game
// last time, else 0: the question is asked.
function columnsAnswer(key) {
  const value = params.get('columns');
  if (value === '40' || value === '80' || value === '-1') return Number(value);
  return settings.keptColumns(key);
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
  closeMenus();
  clearMessage();
  storyNews.reset();
  logNews.reset();
  commandLine.clear();
  keys.restart();
  const key = gameKey(game);
  const folder = writeGame(game);
  const saveFolder = saves.folder(key);
  await saves.load(key);
  await kept.load();
  showTitle('');
  document.body.dataset.run = 'running';
  current = { game, key, folder, saveFolder, run: null };
  const run = module.ccall('TaleworkRun', 'number', ['string', 'string', 'number', 'string'],
    [folder, saveFolder, columnsAnswer(key), seedParameter()], { async: true });
  current.run = run.catch((error) => runEnded(1, `The engine stopped: ${error.message || error}`));
  focusGame();
}

// The game's title as the desktop's window shows it, once the game has told it.
function showTitle(title) {
  document.title = title ? `${title} - talework` : 'talework';
}

// The program's own hint for the question asked (how to take a fatal command back): in the
// empty command field, where it hides nothing; the classic view has it under the screen too.
function showHint(hint) {
  $('command').placeholder = hint;
}

function runEnded(status, reason) {
  document.body.dataset.run = 'ended';
  document.body.dataset.wait = '';
  screen.keyWait(false);
  showKeyMark(0);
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
      focusGame();
    });
    list.append(button);
  }
}

function showLog(open, keep = true) {
  const panel = $('log').parentElement;
  panel.hidden = !open;
  if (keep) settings.keepLogOpen(open);
  $('show-log').setAttribute('aria-pressed', String(open));
  logNews.show(open);
  if (open) textLog.toEnd(true);
  screen.draw();
}

// A button that does `action`, closes the menus and gives the keys back to the game, so
// that Enter after a click goes to the game, not to the button again.
function wireAction(id, action) {
  $(id).addEventListener('click', async (event) => {
    closeMenus();
    await action(event);
    focusGame();
  });
}

function wireButtons() {
  $('menu').addEventListener('click', (event) => toggleMenu(event.currentTarget));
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
    focusGame();
  });
  wireAction('view', () => setView(view === 'reading' ? 'classic' : 'reading'));
  wireAction('theme', () => setTheme(root.dataset.theme === 'dark' ? 'light' : 'dark'));
  wireAction('screenshot', async () => {
    shotNumber += 1;
    download(await screen.screenshot(), `talework-${String(shotNumber).padStart(4, '0')}.png`);
  });
  $('ask-columns').addEventListener('click', () => {
    closeMenus();
    if (!current) return;
    settings.keepColumns(current.key, 0);
    const { game } = current;
    play(game);
  });
  wireAction('show-log', () => showLog($('log').parentElement.hidden));
  $('show-map').addEventListener('click', () => {
    closeMenus();
    playerMap.toggle();
    if (!playerMap.isOpen) focusGame();
  });
  wireAction('close-map', () => playerMap.toggle(false));
  wireAction('transcript', () => {
    logNews.flush();
    download(new Blob([textLog.text()], { type: 'text/plain;charset=utf-8' }), 'talework-transcript.txt');
  });
  wireAction('fullscreen', () => {
    if (document.fullscreenElement) return document.exitFullscreen();
    const whole = view === 'reading' ? root : $('screen-box');
    return whole.requestFullscreen().catch((error) => showMessage(`No fullscreen: ${error.message}`));
  });
  $('message').addEventListener('click', () => clearMessage());
  document.addEventListener('click', (event) => {
    if (!event.target.closest('.toolbar')) closeMenus();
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
  new ResizeObserver(() => picture.resize()).observe($('picture-box'));
  new ResizeObserver(() => story.measure()).observe($('pane'));
  // Back in view: the saves made in another tab meanwhile.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && current && saves) saves.load(current.key);
  });
}

// The page's height follows the visual viewport, which a phone's on-screen keyboard makes
// shorter, so that the command field stays above the keyboard. Not while the player zooms
// in with two fingers: the page then keeps its size.
function followViewport() {
  const viewport = window.visualViewport;
  if (!viewport) return;
  const fit = () => {
    if (Math.abs(viewport.scale - 1) > 0.01) return;
    root.style.setProperty('--app-height', `${viewport.height}px`);
    root.style.setProperty('--app-top', `${viewport.offsetTop}px`);
  };
  viewport.addEventListener('resize', fit);
  viewport.addEventListener('scroll', fit);
  fit();
}

// ---- Start ----------------------------------------------------------------------------

async function start() {
  // The game and the engine are fetched while the page sets itself up.
  const gameName = params.get('game');
  const game = gameFromSite(gameName || kBundledGame).catch((error) => error);
  const engine = createTalework({
    taleworkPresent: showFrame,
    taleworkParagraph: (number, separator, text, typed) => {
      storyNews.paragraph(number, separator, text, typed);
      logNews.paragraph(number, separator, text, typed);
      revealSoon();
    },
    taleworkStream: (openNumber, openText, unreadNumber, unreadOffset) => {
      storyNews.stream(openNumber, openText, unreadNumber, unreadOffset);
      logNews.stream(openNumber, openText);
      revealSoon();
    },
    taleworkLine: (text, caret) => commandLine.engineLine(text, caret),
    taleworkTitle: showTitle,
    taleworkMap: (model) => playerMap.update(model),
    taleworkHint: showHint,
    taleworkNextKey: (wait) => keys.next(wait),
    taleworkKeyReady: (wait) => keys.ready(wait),
    taleworkTakeLine: (part) => keys.takeLine(part),
    taleworkPane: () => ({ reading: view === 'reading', ...story.capacity }),
    taleworkBeep: () => beep(view === 'reading' ? $('pane') : $('screen-box')),
    taleworkSaveWritten: (path) => saves.written(path),
    taleworkSaveWanted: (path) => saves.wanted(path),
    taleworkColumnsAnswered: (answer) => {
      if (current) settings.keepColumns(current.key, answer);
    },
    taleworkKeptChanged: (path) => kept.changed(path),
    taleworkAskContinue: async () => {
      const yes = await kept.ask();
      focusGame();
      return yes;
    },
    taleworkRunEnded: runEnded,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  });
  document.body.classList.toggle('touch', touch);
  setTheme(settings.initialTheme(), false);
  setFontSize(fontSize);
  setView(settings.initialView(params.get('view')), false);
  if (settings.initialLogOpen()) showLog(true, false);
  followViewport();
  wireButtons();
  try {
    module = await engine;
  } catch (error) {
    showMessage(`The engine cannot start in this browser: ${error.message || error}`);
    return;
  }
  saves = new Saves(module, (text) => showMessage(text, 'warning'));
  await saves.open();
  // Beside what the saves may have said already: a browser without storage refuses both.
  kept = new KeptGames(module, (text) => {
    const box = $('message');
    showMessage(box.hidden ? text : `${box.textContent}\n${text}`, 'warning');
  });
  await kept.open();
  const loaded = await game;
  if (loaded instanceof Error) showMessage(`${loaded.message}\nOpen a game to play.`);
  else await play(loaded);
}

window.talework = {
  endInput: () => keys.end(),
  // What the engine waits for once it has taken every queued key: "line", "key", "ended" or "".
  waiting: () => {
    if (document.body.dataset.run === 'ended') return 'ended';
    if (document.getElementById('kept-panel')) return 'kept';  // "Continue where you left off?"
    const wait = document.body.dataset.wait;
    // Keys queued during a wait for a key were typed ahead: they wait for the next line.
    return wait === 'key' || keys.queue.length === 0 ? wait : '';
  },
  screenCanvas: () => screen.frame,
  keyWaits: () => keys.keyWaits,
  frames: () => screen.frames,
  redraw: () => screen.draw(),
  // Settles once what was saved so far is in IndexedDB (or has failed to get there).
  storageSettled: () => Promise.all([saves && saves.settled(), kept && kept.settled()]),
  openFiles: (files) => openGame(() => gameFromFiles(files)),
  logText: () => {
    logNews.flush();
    return textLog.text();
  },
};

start();
