// The reading view's pane: the game's text as it was printed (the engine's text stream), a
// paragraph an element, in a scrolling log whose newest text is at the bottom. Screen
// readers read each paragraph as it arrives (role="log", aria-live="polite"). A cleared
// screen is a quiet rule; the paragraph still being written (the prompt, while a line is
// typed) comes last. At most kKeep paragraphs stay; the oldest leave the page.
//
// The paragraphs stand in blocks of kChunk, so that a new one has the browser lay out its
// block and the list of blocks, not every paragraph of a long game: a turn costs the same
// after 10,000 paragraphs as after ten.
//
// The pane also tells the engine how much it holds (lines of characters, measured from its
// font a little short of the truth), so that the engine goes on without a key while all
// the unread text is in sight, and it shows where the unread text begins when it is not.

export const kKeep = 10000;
export const kChunk = 25;
const kFitShare = 0.9;  // of the measured characters a line: words do not fill lines exactly
const kMarkAbove = 2;   // pixels between the mark of the unread text and the line below it
// Text like the game's, upper case included (the prompts), to measure a character's width.
const kSample = 'You are in the keeper\'s little garden. I SEE EXITS NORTH, AND EAST. Nell, I WANT YOU TO';

export class Story {
  constructor(pane, log) {
    this.pane = pane;  // the scrolling box
    this.log = log;    // the role="log" element inside it, which holds the blocks
    this.mark = pane.appendChild(Object.assign(document.createElement('div'), { id: 'unread-mark', hidden: true }));
    this.measureContext = document.createElement('canvas').getContext('2d');
    this.capacity = { lines: 0, columns: 0 };
    this.reset();
  }

  // Empties the pane, for a new game.
  reset() {
    this.log.textContent = '';
    this.last = null;       // the newest block
    this.lastCount = 0;     // paragraphs in it
    this.count = 0;         // paragraphs in all (counted here: the DOM counts them one by one)
    this.open = null;       // the element of the paragraph still being written
    this.openNumber = -1;
    this.unread = { number: 0, offset: 0 };
    this.fresh = false;     // text came since the pane last scrolled to it
  }

  // A paragraph that ended. The open paragraph of the same number becomes it: its text
  // stays, so a screen reader hears only what was added (the typed line).
  paragraph(number, separator, text, typed) {
    if (this.open && number > this.openNumber) {
      // The open paragraph ended unseen, dropped with the oldest in a long burst of text.
      this.remove(this.open);
      this.open = null;
    }
    let element = this.open && this.openNumber === number ? this.open : null;
    if (element && separator) {
      this.remove(element);
      element = null;
    }
    if (!element) {
      element = separator ? this.separator() : document.createElement('p');
      this.add(element, number);
    }
    if (!separator) {
      element.className = text === '' && typed === null ? 'blank' : '';
      setText(element, text);
      if (typed !== null) {
        const span = document.createElement('span');
        span.className = 'typed';
        span.textContent = typed;
        element.append(span);
      }
    }
    if (element === this.open) this.open = null;
    this.fresh = true;
  }

  // The paragraph still being written, and where the unread text begins.
  stream(openNumber, openText, unreadNumber, unreadOffset) {
    this.unread = { number: unreadNumber, offset: unreadOffset };
    if (openText === '') {
      if (this.open) this.remove(this.open);
      this.open = null;
      return;
    }
    if (!this.open || this.openNumber !== openNumber) {
      if (this.open) this.remove(this.open);
      this.open = document.createElement('p');
      this.open.className = 'open';
      this.add(this.open, openNumber);
    }
    this.openNumber = openNumber;
    if (this.open.textContent !== openText) {
      setText(this.open, openText);
      this.fresh = true;
    }
  }

  separator() {
    const rule = document.createElement('div');
    rule.className = 'clear';
    rule.setAttribute('role', 'separator');
    rule.setAttribute('aria-label', 'The screen was cleared');
    return rule;
  }

  add(element, number) {
    element.dataset.n = String(number);
    if (this.open && element !== this.open) {
      this.open.before(element);  // the open paragraph stays last
    } else {
      if (!this.last || this.lastCount >= kChunk) {
        this.last = this.log.appendChild(Object.assign(document.createElement('div'), { className: 'chunk' }));
        this.lastCount = 0;
      }
      this.last.append(element);
    }
    if (element.parentNode === this.last) this.lastCount += 1;
    this.count += 1;
    while (this.count > kKeep) this.remove(this.log.firstElementChild.firstElementChild);
  }

  remove(element) {
    const chunk = element.parentNode;
    element.remove();
    this.count -= 1;
    if (chunk === this.last) this.lastCount -= 1;
    else if (chunk.firstElementChild === null) chunk.remove();
  }

  // After new text, before the browser paints: the pane shows the newest text, or from where
  // the unread text begins when there is more of it than the pane holds.
  reveal() {
    if (!this.fresh) return;
    this.fresh = false;
    const bottom = this.pane.scrollHeight - this.pane.clientHeight;
    const unreadTop = this.unreadTop();
    this.pane.scrollTop = unreadTop === null ? bottom : Math.min(bottom, unreadTop);
  }

  // The pane's scroll position of the first unread line, or null when none is in the pane.
  unreadTop() {
    const element = this.elementOf(this.unread.number);
    if (!element) return null;
    let top;
    const text = element.firstChild;
    if (this.unread.offset > 0 && text && text.nodeType === Node.TEXT_NODE) {
      const range = document.createRange();
      const at = Math.min(this.unread.offset, text.length);
      range.setStart(text, at);
      range.setEnd(text, at);
      top = range.getBoundingClientRect().top;
    } else {
      top = element.getBoundingClientRect().top;
    }
    return Math.max(0, Math.floor(top - this.pane.getBoundingClientRect().top + this.pane.scrollTop - 2 * kMarkAbove));
  }

  // The element of paragraph `number`, found among the kept ones by their numbers: the
  // block, then the paragraph in it.
  elementOf(number) {
    const numberOf = (element) => Number(element.dataset.n);
    const chunk = search(this.log.children, (block) => numberOf(block.firstElementChild) <= number);
    if (!chunk) return null;
    const element = search(chunk.children, (paragraph) => numberOf(paragraph) <= number);
    return element && numberOf(element) === number ? element : null;
  }

  // Marks where the unread text begins (at a page break the pane waits at), or no longer.
  markUnread(on) {
    const top = on ? this.unreadTop() : null;
    this.mark.hidden = top === null;
    if (top !== null) this.mark.style.top = `${top + kMarkAbove}px`;
  }

  // True when all the unread text is in the pane's height (it may need scrolling to).
  unreadInView() {
    const top = this.unreadTop();
    return top === null || this.pane.scrollHeight - top <= this.pane.clientHeight + 1;
  }

  // True when the newest text is in view.
  atBottom() {
    return this.pane.scrollTop + this.pane.clientHeight >= this.pane.scrollHeight - 2;
  }

  // Scrolls a pane's height on (less a line, which stays in view), or back.
  page(forward) {
    const step = Math.max(1, this.pane.clientHeight - this.lineHeight());
    this.pane.scrollTop += forward ? step : -step;
  }

  lineHeight() {
    return parseFloat(getComputedStyle(this.log).lineHeight) || 20;
  }

  // Measures what the pane holds; called when its size or font changes (never while the
  // engine runs, so that the engine's question does not make the browser lay out the page).
  measure() {
    if (this.pane.clientHeight === 0) return;  // not shown: measured once it is
    const style = getComputedStyle(this.log);
    const width = this.log.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const height = this.pane.clientHeight;
    this.measureContext.font = `${style.fontSize} ${style.fontFamily}`;
    const character = this.measureContext.measureText(kSample).width / kSample.length || 1;
    this.capacity = {
      lines: Math.max(0, Math.floor(height / this.lineHeight()) - 1),  // a line for the margins
      columns: Math.max(1, Math.floor((width / character) * kFitShare)),
    };
  }
}

// The last of `elements` (in order) for which `atOrBefore` holds, found by halving.
function search(elements, atOrBefore) {
  let low = 0;
  let high = elements.length - 1;
  let found = null;
  while (low <= high) {
    const middle = (low + high) >> 1;
    if (atOrBefore(elements[middle])) {
      found = elements[middle];
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return found;
}

// Sets the text of a paragraph's element, keeping its text node when the text only grew.
function setText(element, text) {
  const node = element.firstChild;
  if (node && node.nodeType === Node.TEXT_NODE && element.childNodes.length === 1 && text.startsWith(node.data)) {
    if (text.length > node.data.length) node.appendData(text.slice(node.data.length));
    return;
  }
  element.textContent = text;
}
