// The text field the player types commands into: in the reading view, and in the classic
// view on a touch screen (a phone shows its keyboard only for a text field).
//
// The field edits as a text field does (typing, the phone's keyboard and its suggestions,
// pasting, selecting, moving the caret), and each change goes to the engine as the whole
// line with the caret's place (a key of kind kWholeLine), so the engine's line, which the
// classic screen echoes, stays the field's. What the engine does to a line itself it is
// sent as keys, as from a keyboard: Enter, Tab's completion, the history (Up, Down), the
// shell's Ctrl keys and Ctrl+Z; the line the engine then has comes back into the field.
// So editing, history and completion are the engine's, in both views alike.

import { keyOf, kEnter, kEscape, kUndo, kWholeLine, kKindBase } from './keys.js';

// Up, Down, the kills and Tab: edits the engine makes (history, completion).
const kEngineEdits = new Set([7, 8, 9, 10, 11, 12].map((kind) => kind * kKindBase));
// Left, Right, Home, End, Backspace and Delete: the field's own.
const kFieldEdits = new Set([1, 2, 3, 4, 5, 6].map((kind) => kind * kKindBase));

export class CommandLine {
  // `page.pageKey(forward)` takes PageUp and PageDown.
  constructor(input, keys, page) {
    this.input = input;
    this.keys = keys;
    this.page = page;
    this.synced = { text: '', caret: 0 };  // the line the engine has once it took every key sent
    this.engine = { text: '', caret: 0 };  // the line the engine told last
    this.expecting = false;  // a key went to the engine that changes the line there
    this.before = '';        // the field before a key that ended a wait for a key
    this.revert = false;     // the field is to be set back to it
    input.addEventListener('keydown', (event) => this.keydown(event));
    input.addEventListener('beforeinput', (event) => this.beforeInput(event));
    input.addEventListener('input', () => this.changed());
    input.addEventListener('keyup', () => this.sync());
    input.addEventListener('pointerup', () => this.sync());
    input.addEventListener('focus', () => this.sync());
  }

  // A key on the field, or one typed elsewhere in the page that belongs to the game.
  keydown(event) {
    if (event.isComposing || event.key === 'Unidentified' || event.key === 'Process') return;
    if (this.keys.inKeyWait()) {
      // Any key ends a wait for a key and types nothing.
      const code = keyOf(event);
      if (code === null) return;
      event.preventDefault();
      this.push(code, event);
      return;
    }
    if (event.key === 'PageUp' || event.key === 'PageDown') {
      if (this.page.pageKey(event.key === 'PageDown')) event.preventDefault();
      return;
    }
    const code = keyOf(event);
    if (code === null) return;
    if (code === kEnter || code === kUndo) {
      event.preventDefault();
      this.sync();
      this.push(code, event);
      // The line goes to the game; the next one begins empty.
      this.input.value = '';
      this.synced = { text: '', caret: 0 };
      this.expecting = false;
      return;
    }
    if (kEngineEdits.has(code) || (event.ctrlKey && code !== kEscape)) {
      event.preventDefault();
      this.sync();
      this.push(code, event);
      this.expecting = true;
      return;
    }
    if (event.target !== this.input && (code < kKindBase || kFieldEdits.has(code))) {
      // Typed with the focus elsewhere in the page: into the field, as if typed there.
      event.preventDefault();
      this.input.focus({ preventScroll: true });
      if (code < kKindBase) this.input.setRangeText(event.key, this.input.selectionStart, this.input.selectionEnd, 'end');
      this.changed();
    }
  }

  // A phone's keyboard tells its keys only here: in a wait for a key, one ends the wait and
  // types nothing (what a composing keyboard types anyway is taken back at once).
  beforeInput(event) {
    if (!this.keys.inKeyWait()) return;
    this.before = this.input.value;
    this.revert = true;
    if (event.cancelable) event.preventDefault();
    this.push(kEscape, event);
  }

  changed() {
    if (this.revert) {
      this.revert = false;
      if (this.input.value !== this.before) this.input.value = this.before;
      return;
    }
    this.sync();
  }

  // Hands the engine the field's line when it differs from what the engine will have.
  sync() {
    const value = this.input.value;
    const at = this.input.selectionStart ?? value.length;
    const caret = [...value.slice(0, at)].length;
    if (value === this.synced.text && caret === this.synced.caret) return;
    this.synced = { text: value, caret };
    this.keys.push(kWholeLine, performance.now(), { before: value.slice(0, at), after: value.slice(at) });
  }

  push(code, event = null) {
    this.keys.push(code, event?.timeStamp ?? performance.now());
  }

  // The engine's line, after it took every key sent: after an edit of its own (Tab, the
  // history, a Ctrl key) it goes into the field.
  engineLine(text, caret) {
    this.engine = { text, caret };
    if (!this.expecting || this.keys.queue.length > 0) return;
    this.expecting = false;
    this.take(this.engine);
  }

  // The field shows up (the view changed): it takes the line typed so far on the screen.
  shown() {
    if (this.keys.queue.length === 0) this.take(this.engine);
  }

  take({ text, caret }) {
    this.synced = { text, caret };
    if (this.input.value !== text) this.input.value = text;
    const at = [...text].slice(0, caret).join('').length;
    this.input.setSelectionRange(at, at);
  }

  clear() {
    this.input.value = '';
    this.synced = { text: '', caret: 0 };
    this.engine = { text: '', caret: 0 };
    this.expecting = false;
  }
}
