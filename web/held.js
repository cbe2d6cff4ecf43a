// The text stream's news for a view the page does not show (the reading pane in the classic
// view, the text log while it is hidden), held until it shows, so that a turn costs no work
// on elements nobody sees. At most kKeep paragraphs are held, as the views keep no more.

import { kKeep } from './story.js';

export class Held {
  // `view` takes paragraph(number, separator, text, typed) and stream(...) as the engine
  // tells them (Story, TextLog).
  constructor(view, live) {
    this.view = view;
    this.live = live;
    this.paragraphs = [];  // held, from index `first` on
    this.first = 0;
    this.open = null;      // the last stream(...) held
  }

  paragraph(...news) {
    if (this.live) {
      this.view.paragraph(...news);
      return;
    }
    this.paragraphs.push(news);
    if (this.paragraphs.length - this.first > kKeep) this.first += 1;
    if (this.first >= kKeep) {
      this.paragraphs = this.paragraphs.slice(this.first);
      this.first = 0;
    }
  }

  stream(...news) {
    if (this.live) this.view.stream(...news);
    else this.open = news;
  }

  // The view is shown (live) or hidden from now on; shown, it takes what was held.
  show(live) {
    this.live = live;
    if (live) this.flush();
  }

  // Hands the view what was held (for a view read while hidden: the log's text).
  flush() {
    for (let i = this.first; i < this.paragraphs.length; i++) this.view.paragraph(...this.paragraphs[i]);
    this.paragraphs = [];
    this.first = 0;
    if (this.open) this.view.stream(...this.open);
    this.open = null;
  }

  // A new game: nothing held, the view emptied.
  reset() {
    this.paragraphs = [];
    this.first = 0;
    this.open = null;
    this.view.reset();
  }
}
