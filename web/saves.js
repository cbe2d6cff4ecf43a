// Saved games in the browser. The engine writes SAVEGA.DAT to SAVEGD.DAT into a folder of
// its in-memory file system, one folder per game (/saves/KEY), and goes on at once: the
// write waits for nothing. The page then keeps the file in the browser as a record of its
// own (savestore.js), and says so at once when the browser refuses or does not answer: the
// save then lasts as long as the page.
//
// Other tabs of the same game: a record is only ever put, so no tab removes another's save.
// A tab tells the others of each save it stored (a BroadcastChannel), and reads the game's
// records again before a restore, when it comes back into view and when the Saves menu
// opens, so a save made in another tab after this one started is found. Of two saves of one
// area, the later one is kept.
//
// The files are those of the desktop program, so the Saves menu can download them and
// upload them back.

import { StoreError, inTime, reasonOf } from './idb.js';
import { SaveStore } from './savestore.js';

const kRoot = '/saves';
const kSaveName = /^SAVEG[A-D]\.DAT$/i;
const kGameKey = /^[A-Za-z0-9_-]{1,64}$/;
const kMaxSaveBytes = 64 * 1024;
const kChannel = 'talework-saves';

export class Saves {
  // `say(text)` tells the player about a storage failure; the game goes on without it.
  constructor(module, say) {
    this.fs = module.FS;
    this.say = say;
    this.times = new Map();  // "KEY/NAME" -> when the file in memory was saved
    this.pending = new Set();
    this.store = null;  // a promise of the SaveStore
    this.channel = null;
  }

  // Opens the browser's store and takes over what the page's first layout kept; the saves
  // of the game played are read by `load`. A store that cannot be opened is reported: the
  // saves then last as long as the page.
  async open() {
    this.fs.mkdir(kRoot);
    this.store = SaveStore.open();
    let store = null;
    try {
      store = await this.store;
    } catch (error) {
      this.say(`Saved games cannot be kept in this browser (${reasonOf(error)}); they last until the page is closed.`);
      return;
    }
    try {
      for (const record of await store.takeOverOldTree()) this.take(record);
    } catch (error) {
      console.warn(`The saves of the earlier layout were not taken over (${reasonOf(error)}); the next start tries again.`);
    }
    if (typeof BroadcastChannel === 'function') {
      this.channel = new BroadcastChannel(kChannel);
      this.channel.onmessage = (event) => this.take(event.data);
    }
  }

  // The folder of one game's saves, made when missing.
  folder(key) {
    const path = `${kRoot}/${key}`;
    if (!this.fs.analyzePath(path).exists) this.fs.mkdir(path);
    return path;
  }

  // Reads the records of a game into its folder: the files saved in another tab since, or
  // before this page started. True when a file changed; never fails.
  async load(key) {
    try {
      let changed = false;
      for (const record of await inTime(this.store.then((store) => store.records(key)))) changed = this.take(record) || changed;
      return changed;
    } catch {
      return false;  // what the store cannot tell, memory still has
    }
  }

  // Before the engine reads the save file at `path`: the game's records, read again.
  async wanted(path) {
    const place = this.placeOf(path);
    if (place) await this.load(place.key);
  }

  // After the engine wrote the save file at `path`: keeps it in the browser.
  written(path) {
    const place = this.placeOf(path);
    if (place) this.keep(place.key, place.name, this.fs.readFile(path));
  }

  // Settles once every store begun so far is done, kept or refused.
  settled() {
    return Promise.allSettled([...this.pending]);
  }

  // The saved games of a game: [{ name, data }] in area order.
  list(key) {
    const path = this.folder(key);
    return this.fs
      .readdir(path)
      .filter((name) => kSaveName.test(name))
      .sort((a, b) => a.toUpperCase().localeCompare(b.toUpperCase()))
      .map((name) => ({ name: name.toUpperCase(), data: this.fs.readFile(`${path}/${name}`) }));
  }

  // Takes uploaded save files (browser File objects) into a game's folder; returns the
  // names taken. Throws with a message for a file that is not a saved game's.
  async upload(key, files) {
    const taken = [];
    for (const file of files) {
      if (!kSaveName.test(file.name)) throw new Error(`${file.name} is not a saved game (SAVEGA.DAT to SAVEGD.DAT)`);
      if (file.size > kMaxSaveBytes) throw new Error(`${file.name} is too big for a saved game`);
      const name = file.name.toUpperCase();
      const data = new Uint8Array(await file.arrayBuffer());
      this.put(key, name, data);
      this.keep(key, name, data);
      taken.push(name);
    }
    return taken;
  }

  // ---- Inside ---------------------------------------------------------------------------

  // The game's key and the file's name of a path in the saves' folders, else null.
  placeOf(path) {
    const parts = String(path).split('/');
    if (parts.length !== 4 || parts[0] !== '' || `/${parts[1]}` !== kRoot) return null;
    const [, , key, name] = parts;
    return kGameKey.test(key) && kSaveName.test(name) ? { key, name: name.toUpperCase() } : null;
  }

  // Writes a game's file into its folder, one file per area whatever case the old one had.
  put(key, name, data) {
    const folder = this.folder(key);
    for (const old of this.fs.readdir(folder)) {
      if (old.toUpperCase() === name && old !== name) this.fs.unlink(`${folder}/${old}`);
    }
    this.fs.writeFile(`${folder}/${name}`, data);
  }

  // A record of the store or of another tab into memory, when it is newer than the file
  // there; true when it was.
  take(record) {
    const { game, name, data, time } = record ?? {};
    if (typeof game !== 'string' || !kGameKey.test(game) || typeof name !== 'string' || !kSaveName.test(name)) return false;
    if (!(data instanceof Uint8Array) || data.length > kMaxSaveBytes || typeof time !== 'number') return false;
    const id = `${game}/${name.toUpperCase()}`;
    if (this.times.has(id) && this.times.get(id) >= time) return false;
    this.times.set(id, time);
    this.put(game, name.toUpperCase(), data);
    return true;
  }

  // Stores a file that is in memory now; a refusal is said, and the file stays in memory.
  keep(key, name, data) {
    const id = `${key}/${name}`;
    const time = Math.max(Date.now(), (this.times.get(id) ?? 0) + 1);
    this.times.set(id, time);
    const record = { game: key, name, data: new Uint8Array(data), time };
    const storing = (async () => {
      try {
        if (!this.store) throw new StoreError('the store is not open');
        // One bound for the whole store, the opening included.
        await inTime(this.store.then((store) => store.put(record)));
        this.channel?.postMessage(record);
      } catch (error) {
        this.say(`${name} is saved for this session only: the browser refused to keep it (${reasonOf(error)}).`);
      }
    })();
    this.pending.add(storing);
    storing.finally(() => this.pending.delete(storing));
  }
}
