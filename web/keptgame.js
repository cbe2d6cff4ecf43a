// The kept game in the browser. After every turn the engine writes the whole run into the
// folder /kept of its in-memory file system, one file per game named by a hash of its
// database (KEY.kept, KEY.previous once set aside, and FOLDER.folder naming the KEY of a
// game's folder), and tells the page; the page keeps a
// copy of each file in IndexedDB (the database "talework-kept", one record a file name:
// { name, data, time }) and writes them back into the folder before a run, so that a reload
// or a tab closed by accident goes on where the game stood. A file the engine removed (the
// game ended) is deleted from the store too. The engine's question "Continue where you left
// off?" is a small panel with two buttons.

import { answer, committed, inTime, openDatabase, reasonOf } from './idb.js';

const kDatabase = 'talework-kept';
const kVersion = 1;
const kFiles = 'files';
const kFolder = '/kept';
const kName = /^[0-9a-f]{16}\.(kept|previous|folder)$/;
const kMaxBytes = 256 * 1024;

export class KeptGames {
  // `say(text)` tells the player once that the game cannot be kept in this browser.
  constructor(module, say) {
    this.fs = module.FS;
    this.say = say;
    this.database = null;
    // What is to be stored: the newest data of each file (null: removed). A game played fast
    // writes faster than the store answers; only the newest of each file is worth storing.
    this.due = new Map();
    this.work = Promise.resolve();  // settles once `due` is stored
    this.storing = false;
    this.told = false;
  }

  // Opens the store; without one the game is kept only as long as the page.
  async open() {
    if (!this.fs.analyzePath(kFolder).exists) this.fs.mkdir(kFolder);
    try {
      this.database = await openDatabase(kDatabase, kVersion,
        (database) => database.createObjectStore(kFiles, { keyPath: 'name' }));
    } catch (error) {
      this.refused(error);
    }
  }

  // Writes the stored files into the folder, for the run about to start. Never fails.
  async load() {
    if (!this.database) return;
    try {
      const transaction = this.database.transaction(kFiles, 'readonly');
      const records = await inTime(answer(transaction.objectStore(kFiles).getAll()));
      for (const { name, data } of records) {
        if (typeof name === 'string' && kName.test(name) && data instanceof Uint8Array && data.length <= kMaxBytes) {
          this.fs.writeFile(`${kFolder}/${name}`, data);
        }
      }
    } catch (error) {
      console.warn(`The kept games were not read (${reasonOf(error)}).`);
    }
  }

  // The engine wrote, set aside or removed the file at `path`: the store follows.
  changed(path) {
    const name = String(path).split('/').pop();
    if (!String(path).startsWith(`${kFolder}/`) || !kName.test(name)) return;
    const there = this.fs.analyzePath(path).exists;
    this.due.set(name, there ? new Uint8Array(this.fs.readFile(path)) : null);
    if (this.storing) return;
    this.storing = true;
    this.work = (async () => {
      while (this.due.size > 0) {
        const [[file, data]] = this.due;
        this.due.delete(file);
        await this.store(file, data);
      }
      this.storing = false;
    })();
  }

  // Settles once every change so far is in the store (or was refused).
  settled() {
    return this.work;
  }

  // Shows the question and settles with true for Yes, false for No.
  ask() {
    return new Promise((resolve) => {
      const panel = document.createElement('div');
      panel.id = 'kept-panel';
      panel.setAttribute('role', 'dialog');
      panel.setAttribute('aria-label', 'Continue where you left off?');
      const text = document.createElement('p');
      text.textContent = 'Continue where you left off?';
      panel.append(text);
      for (const [label, yes] of [['Yes', true], ['No', false]]) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        button.addEventListener('click', () => {
          panel.remove();
          resolve(yes);
        });
        panel.append(button);
      }
      document.querySelector('main').before(panel);
      panel.querySelector('button').focus();
    });
  }

  // ---- Inside ---------------------------------------------------------------------------

  async store(name, data) {
    if (!this.database) return;
    try {
      const transaction = this.database.transaction(kFiles, 'readwrite');
      const done = committed(transaction);
      const files = transaction.objectStore(kFiles);
      if (data) files.put({ name, data, time: Date.now() });
      else files.delete(name);
      await inTime(done);
    } catch (error) {
      this.refused(error);
    }
  }

  refused(error) {
    if (this.told) return;
    this.told = true;
    this.say(`The game cannot be kept in this browser (${reasonOf(error)}); a reload starts it afresh.`);
  }
}
