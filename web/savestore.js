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

const kDatabase = 'talework-saves';
const kVersion = 1;
const kFiles = 'files';
const kNotes = 'notes';  // { what } records: what was done once (the old tree taken over)
const kOldDatabase = '/saves';
const kOldStore = 'FILE_DATA';
const kOldSavePath = /^\/saves\/([^/]+)\/(SAVEG[A-D]\.DAT)$/i;
const kTakenOver = 'idbfs-tree-taken-over';

// How long IndexedDB has to answer, short of a second so that the player hears within one.
export const kAnswerMs = 800;
// Opening may take longer, the first time above all (the database is made); a save made
// meanwhile still hears within kAnswerMs.
const kOpenMs = 3000;

export class StoreError extends Error {}

// Settles as `promise` does, or fails once `ms` have passed without an answer.
export function inTime(promise, ms = kAnswerMs) {
  let timer = 0;
  const late = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new StoreError('it did not answer in time')), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// A reason for the player: the browser's own message, else the error's name.
export function reasonOf(error) {
  const text = String(error?.message || error?.name || error || 'no reason given');
  return text.replace(/\s+/g, ' ').slice(0, 160);
}

function answer(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error || new StoreError('the request failed'));
  });
}

// Settles once the transaction is committed; an error or an abort (a quota refused, for
// one) fails it.
function committed(transaction) {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error || new StoreError('the transaction failed'));
    transaction.onabort = () => reject(transaction.error || new StoreError('the transaction was aborted'));
  });
}

function browserDatabases() {
  if (typeof indexedDB === 'undefined' || !indexedDB) throw new StoreError('this browser offers no IndexedDB');
  return indexedDB;
}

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
    const opening = browserDatabases().open(kDatabase, kVersion);
    opening.onupgradeneeded = () => {
      const database = opening.result;
      if (!database.objectStoreNames.contains(kFiles)) database.createObjectStore(kFiles, { keyPath: ['game', 'name'] });
      if (!database.objectStoreNames.contains(kNotes)) database.createObjectStore(kNotes, { keyPath: 'what' });
    };
    const opened = answer(opening);
    try {
      return new SaveStore(await inTime(opened, ms));
    } catch (error) {
      opened.then((late) => late.close(), () => {});
      throw error;
    }
  }

  constructor(database) {
    this.database = database;
    // A newer page in another tab upgrading the store: let it, and fail from then on.
    database.onversionchange = () => database.close();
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
