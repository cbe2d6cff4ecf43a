// The keys for the engine: the browser's key events as the engine's key codes, and the
// queue that hands them to it when it asks (see src/frontends/web/WebFrontend.h).
//
// A wait for a key is ended only by a key typed after the wait began (and its mark showed):
// keys typed ahead while the engine was busy arrive late, since the engine holds the page
// while it runs, but their time tells them apart, and they stay queued for the next typed
// line. The lines of the page's text field (kind kWholeLine) never end a wait for a key.

export const kKindBase = 0x200000;  // a key is kind * kKindBase + code point (kinds as the engine's EditKey)
export const kEnter = 14 * kKindBase;
export const kUndo = 13 * kKindBase;
export const kEscape = 15 * kKindBase;  // no edit, but it ends a wait for a key
export const kWheelBack = 18;           // the wheel: kind * kKindBase + rows
export const kWheelForward = 19;
export const kWholeLine = 20 * kKindBase;  // the text field's line: taleworkTakeLine tells it
export const kLineWait = 1;
export const kKeyWait = 2;
export const kPageBreakWait = 3;  // a key wait at the text window's page break

const kEditKeys = {
  ArrowLeft: 1, ArrowRight: 2, Home: 3, End: 4, Backspace: 5, Delete: 6, ArrowUp: 7, ArrowDown: 8,
  Tab: 12, Enter: 14,
  Escape: 15,
  PageUp: 16, PageDown: 17,  // look back at the rows that left the screen, and forward again
};
// Ctrl with a letter edits as in a shell; Ctrl+Z takes back the last command.
const kControlKeys = { a: 3, e: 4, b: 1, f: 2, h: 5, d: 6, k: 9, u: 10, w: 11, z: 13, Backspace: 11 };

// The engine's code of a key event, or null for a key the engine does not take.
export function keyOf(event) {
  if (event.altKey) return null;
  if (event.ctrlKey || event.metaKey) {
    const name = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    if (event.metaKey && !event.ctrlKey) return name === 'z' ? kUndo : null;  // Cmd+Z on a Mac
    return name in kControlKeys ? kControlKeys[name] * kKindBase : null;
  }
  // Shift+Tab still moves the focus on, so that a keyboard alone can leave the game.
  if (event.key === 'Tab' && event.shiftKey) return null;
  if (event.key in kEditKeys) return kEditKeys[event.key] * kKindBase;
  const points = [...event.key];
  if (points.length === 1) return points[0].codePointAt(0);
  return null;
}

export class KeyQueue {
  // `hooks.waiting(wait)` is told when the engine begins to wait (kLineWait, kKeyWait,
  // kPageBreakWait) and `hooks.woken()` when the wait ends; `hooks.holds(code, wait)` may keep
  // a key that would end a key wait for the page itself (true: the wait goes on).
  constructor(hooks) {
    this.hooks = hooks;
    this.queue = [];        // [{ code, at, line }]
    this.waiter = null;     // resolves the engine's wait for a key
    this.waitingFor = 0;    // the wait in progress
    this.keyWaitFrom = 0;   // when the wait for a key began
    this.keyWaits = 0;      // how many waits for a key have begun (for the tests)
    this.ended = false;     // the input of this run has ended
    this.line = { before: '', after: '' };  // the line of the last kWholeLine handed over
  }

  // A key typed at `at` (an event's timeStamp); a kWholeLine key brings its line.
  push(code, at = performance.now(), line = null) {
    const forKeyWait = this.waitingFor === kKeyWait || this.waitingFor === kPageBreakWait;
    const endsWait = code < 0 || this.waitingFor === kLineWait || (forKeyWait && at >= this.keyWaitFrom && code !== kWholeLine);
    if (this.waiter && endsWait) {
      if (code >= 0 && forKeyWait && this.hooks.holds(code, this.waitingFor)) return;
      this.wake({ code, line });
    } else {
      this.queue.push({ code, at, line });
    }
  }

  // Whether next(wait) answers at once.
  ready(wait) {
    return this.ended || (wait === kLineWait && this.queue.length > 0);
  }

  next(wait) {
    if (this.ended) return Promise.resolve(-1);
    if (wait === kLineWait && this.queue.length > 0) return Promise.resolve(this.take(this.queue.shift()));
    if (wait === kPageBreakWait && this.hooks.seen()) return Promise.resolve(kEscape);
    if (wait !== kLineWait) {
      this.keyWaitFrom = performance.now();
      this.keyWaits += 1;
    }
    this.waitingFor = wait;
    this.hooks.waiting(wait);
    return new Promise((resolve) => {
      this.waiter = (entry) => {
        this.waitingFor = 0;
        this.hooks.woken();
        resolve(this.take(entry));
      };
    });
  }

  take(entry) {
    if (entry.code === kWholeLine) this.line = entry.line;
    return entry.code;
  }

  wake(entry) {
    const wake = this.waiter;
    this.waiter = null;
    wake(entry);
  }

  // The part of the last line handed over: 0 before the caret, 1 after it.
  takeLine(part) {
    return part === 0 ? this.line.before : this.line.after;
  }

  // Whether the engine waits for a key (not a line) now.
  inKeyWait() {
    return this.waitingFor === kKeyWait || this.waitingFor === kPageBreakWait;
  }

  end() {
    this.ended = true;
    this.queue = [];
    this.push(-1);
  }

  // A new run: the keys typed ahead stay, the end of the last run does not.
  restart() {
    this.queue = this.queue.filter((key) => key.code >= 0);
    this.ended = false;
  }
}
