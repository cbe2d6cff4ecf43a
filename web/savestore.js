// The browser's lasting copy of the saved games: one IndexedDB record a file, keyed by the
// game's key and the file's name ({ game, name, data, time }), in the database
// "talework-saves". A record is only ever put, never deleted, so nothing one tab does takes
// away a file another tab stored. Every wait on IndexedDB is bounded: a browser that
// refuses, errs, aborts or never answers gives a StoreError with the reason, in time.
//
// The page's first layout kept the saves as Emscripten's IDBFS tree: the database "/saves",
// its object store "FILE_DATA", a record a path ("/saves/KEY/SAVEGA.DAT") holding
// { timestamp, mode, contents }. takeOverOldTree copies those saves across once and leaves
// the old database as it was.

import { answer, browserDatabases, committed, inTime, kOpenMs, openDatabase } from './idb.js';

const kDatabase = 'talework-saves';
const kVersion = 1;
const kFiles = 'files';
const kNotes = 'notes';  // { what } records: what was done once (the old tree taken over)
const kOldDatabase = '/saves';
const kOldStore = 'FILE_DATA';
const kOldSavePath = /^\/saves\/([^/]+)\/(SAVEG[A-D]\.DAT)$/i;
const kTakenOver = 'idbfs-tree-taken-over';

// The database named `name` as it is, or null where there is none (the upgrade a missing
// database would need is aborted, so asking makes none).
function openExisting(name) {
  return new Promise((resolve, reject) => {
    const opening = browserDatabases().open(name);
    let missing = false;
    opening.onupgradeneeded = () => {
      missing = true;
      opening.transaction.abort();
    };
    opening.onsuccess = () => resolve(opening.result);
    opening.onerror = (event) => {
      event.preventDefault();
      if (missing) resolve(null);
      else reject(opening.error);
    };
  });
}

export class SaveStore {
  // Opens the store, made on first use; fails with the reason, within `ms`.
  static async open(ms = kOpenMs) {
    return new SaveStore(await openDatabase(kDatabase, kVersion, (database) => {
      if (!database.objectStoreNames.contains(kFiles)) database.createObjectStore(kFiles, { keyPath: ['game', 'name'] });
      if (!database.objectStoreNames.contains(kNotes)) database.createObjectStore(kNotes, { keyPath: 'what' });
    }, ms));
  }

  // `database` is open (openDatabase); a newer page in another tab upgrading it closes it,
  // and the store fails from then on.
  constructor(database) {
    this.database = database;
  }

  // Keeps `record` ({ game, name, data, time }), replacing the game's file of that name.
  put(record) {
    return inTime((async () => {
      const transaction = this.database.transaction(kFiles, 'readwrite');
      const done = committed(transaction);
      transaction.objectStore(kFiles).put(record);
      await done;
    })());
  }

  // The records of a game.
  records(game) {
    return inTime((async () => {
      const transaction = this.database.transaction(kFiles, 'readonly');
      return answer(transaction.objectStore(kFiles).getAll(IDBKeyRange.bound([game, ''], [game, '\uffff'])));
    })());
  }

  // The saves of the old IDBFS tree as records, each copied here unless this store already
  // has that game's file; done once. Returns the records read (none once done).
  async takeOverOldTree() {
    const notes = this.database.transaction(kNotes, 'readonly').objectStore(kNotes);
    if (await inTime(answer(notes.get(kTakenOver)))) return [];
    const old = await inTime(openExisting(kOldDatabase));
    const records = [];
    if (old) {
      try {
        if (old.objectStoreNames.contains(kOldStore)) {
          const store = old.transaction(kOldStore, 'readonly').objectStore(kOldStore);
          const [keys, values] = await inTime(Promise.all([answer(store.getAllKeys()), answer(store.getAll())]));
          keys.forEach((key, i) => {
            const path = typeof key === 'string' && key.match(kOldSavePath);
            const entry = values[i];
            if (!path || !(entry?.contents instanceof Uint8Array)) return;
            const time = entry.timestamp instanceof Date ? entry.timestamp.getTime() : 0;
            records.push({ game: path[1], name: path[2].toUpperCase(), data: entry.contents, time });
          });
        }
      } finally {
        old.close();
      }
    }
    const transaction = this.database.transaction([kFiles, kNotes], 'readwrite');
    const done = committed(transaction);
    const files = transaction.objectStore(kFiles);
    for (const record of records) {
      // A file this store has already is newer than the old tree's.
      files.add(record).onerror = (event) => event.preventDefault();
    }
    transaction.objectStore(kNotes).put({ what: kTakenOver });
    await inTime(done);
    return records;
  }
}
