// Saved games in the browser: the engine writes SAVEGA.DAT to SAVEGD.DAT into a folder of
// its in-memory file system, one folder per game (/saves/KEY); that tree is kept in
// IndexedDB (Emscripten's IDBFS) and read back when the page loads. The files are those of
// the desktop program, so the Saves menu can download them and upload them back.

const kRoot = '/saves';
const kSaveName = /^SAVEG[A-D]\.DAT$/i;
const kMaxSaveBytes = 64 * 1024;

export class Saves {
  // `report(text)` tells the player about a storage failure; the game goes on without it.
  constructor(module, report) {
    this.fs = module.FS;
    this.idbfs = module.IDBFS;
    this.report = report;
    this.persistent = true;
    this.queue = Promise.resolve();
  }

  // Mounts the stored tree; on failure the saves last only as long as the page.
  async open() {
    this.fs.mkdir(kRoot);
    try {
      if (typeof indexedDB === 'undefined') throw new Error('this browser offers no IndexedDB');
      this.fs.mount(this.idbfs, {}, kRoot);
      await this.sync(true);
    } catch (error) {
      this.persistent = false;
      this.report(`Saved games cannot be kept in this browser (${error.message || error}); they last until the page is closed.`);
    }
  }

  sync(populate) {
    const run = () =>
      new Promise((resolve, reject) => this.fs.syncfs(populate, (error) => (error ? reject(error) : resolve())));
    const done = this.queue.then(run);
    this.queue = done.catch(() => {});
    return done;
  }

  // Stores what changed; a failure is reported, the game goes on.
  async store() {
    if (!this.persistent) return;
    try {
      await this.sync(false);
    } catch (error) {
      this.report(`The saved game could not be stored in this browser (${error.message || error}); it lasts until the page is closed.`);
    }
  }

  // The folder of one game's saves, made when missing.
  folder(key) {
    const path = `${kRoot}/${key}`;
    if (!this.fs.analyzePath(path).exists) this.fs.mkdir(path);
    return path;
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
    const path = this.folder(key);
    const taken = [];
    for (const file of files) {
      if (!kSaveName.test(file.name)) throw new Error(`${file.name} is not a saved game (SAVEGA.DAT to SAVEGD.DAT)`);
      if (file.size > kMaxSaveBytes) throw new Error(`${file.name} is too big for a saved game`);
      const data = new Uint8Array(await file.arrayBuffer());
      // One file per area, whatever case the old one had.
      for (const old of this.fs.readdir(path)) {
        if (old.toUpperCase() === file.name.toUpperCase()) this.fs.unlink(`${path}/${old}`);
      }
      this.fs.writeFile(`${path}/${file.name.toUpperCase()}`, data);
      taken.push(file.name.toUpperCase());
    }
    await this.store();
    return taken;
  }
}
