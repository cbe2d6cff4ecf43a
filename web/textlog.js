// The Text log: the game's text as plain lines, a paragraph a line in reading order, the
// typed line after its prompt, the newest at the end; what the Transcript button saves, in
// the form of the desktop program's --transcript: the blanks at a line's end dropped, the
// game's blank lines empty, a cleared screen the line kSeparator. It is built from the same
// stream as the reading view, so words are whole wherever the screen broke its rows. At
// most kKeep paragraphs stay, in blocks of kChunk lines (as the reading view keeps them).

import { kKeep, kChunk } from './story.js';

const kSeparator = '* * *';

export class TextLog {
  constructor(element) {
    this.element = element;  // a <pre>: blocks of lines, a text node a line, then the open paragraph
    this.pinned = true;  // the newest line stays in view, unless the player scrolled back
    this.reset();
    element.addEventListener('scroll', () => {
      this.pinned = element.scrollTop + element.clientHeight >= element.scrollHeight - 4;
    }, { passive: true });
  }

  reset() {
    this.element.textContent = '';
    this.open = document.createTextNode('');
    this.element.append(this.open);
    this.openNumber = -1;
    this.lastNumber = -1;
    this.last = null;    // the newest block
    this.lastCount = 0;  // lines in it
    this.count = 0;      // lines in all
  }

  paragraph(number, separator, text, typed) {
    if (number <= this.lastNumber) return;
    this.lastNumber = number;
    const line = separator ? kSeparator : (text + (typed ?? '')).replace(/ +$/, '');
    if (!this.last || this.lastCount >= kChunk) {
      this.last = this.element.insertBefore(Object.assign(document.createElement('span'), { className: 'chunk' }), this.open);
      this.lastCount = 0;
    }
    this.last.append(`${line}\n`);
    this.lastCount += 1;
    if (number >= this.openNumber) this.open.data = '';  // it ended (perhaps unseen, dropped with the oldest)
    for (this.count += 1; this.count > kKeep; this.count -= 1) {
      const first = this.element.firstChild;
      first.firstChild.remove();
      if (first.firstChild === null) first.remove();
    }
  }

  stream(openNumber, openText) {
    this.openNumber = openNumber;
    if (this.open.data !== openText) this.open.data = openText;
  }

  // The whole log as text: the lines, and the paragraph still being written.
  text() {
    return this.element.textContent;
  }

  // Shows the newest line; `always` even when the player scrolled back.
  toEnd(always = false) {
    if (!always && !this.pinned) return;
    this.element.scrollTop = this.element.scrollHeight;
    this.pinned = true;
  }
}
