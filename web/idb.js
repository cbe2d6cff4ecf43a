// What the page's two IndexedDB stores share (the saved games, savestore.js, and the kept
// game, keptgame.js): opening a database, a request's answer and a transaction's commit as
// promises, each wait bounded in time, and the reason of a failure put for the player. A
// browser that refuses, errs, aborts or never answers gives a StoreError with the reason.

// How long IndexedDB has to answer, short of a second so that the player hears within one.
export const kAnswerMs = 800;
// Opening may take longer, the first time above all (the database is made); a save made
// meanwhile still hears within kAnswerMs.
export const kOpenMs = 3000;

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

// Settles with the request's result, or fails with its error.
export function answer(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error || new StoreError('the request failed'));
  });
}

// Settles once the transaction is committed; an error or an abort (a quota refused, for
// one) fails it.
export function committed(transaction) {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error || new StoreError('the transaction failed'));
    transaction.onabort = () => reject(transaction.error || new StoreError('the transaction was aborted'));
  });
}

// The browser's IndexedDB; fails where it offers none.
export function browserDatabases() {
  if (typeof indexedDB === 'undefined' || !indexedDB) throw new StoreError('this browser offers no IndexedDB');
  return indexedDB;
}

// Opens the database `name` at `version`, `upgrade(database)` making its object stores when
// it is new or older; fails with the reason within `ms`, and then closes the database should
// it open later. A newer page in another tab upgrading the database is let do so: this one
// is closed, and its use fails from then on.
export async function openDatabase(name, version, upgrade, ms = kOpenMs) {
  const opening = browserDatabases().open(name, version);
  opening.onupgradeneeded = () => upgrade(opening.result);
  const opened = answer(opening);
  let database = null;
  try {
    database = await inTime(opened, ms);
  } catch (error) {
    opened.then((late) => late.close(), () => {});
    throw error;
  }
  database.onversionchange = () => database.close();
  return database;
}
