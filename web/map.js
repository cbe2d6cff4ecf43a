// The map of the rooms the player has been in, in a panel over the game (F3 or the Map
// button; F3, Escape or its Close button close it). The engine hands over the layout
// whenever it changes (frontends/PlayerMapJson.h); the panel draws it as an SVG: a box a
// room with its label, the player's room marked, a dark room grey with no label; the
// lines of the exits between them, an arrow at the end of a one-way one; a short stub with
// "?" for an exit not yet taken; up and down as marks beside the room's number. Each room
// is a button: pointing at it, focusing it or tapping it shows its whole description
// below the drawing; else the player's room is described.

const kSvg = 'http://www.w3.org/2000/svg';
// Pixels of a cell: a gutter (with its two lanes) and a box, across and down.
const kGutterX = 30;
const kGutterY = 30;
const kBoxWidth = 150;
const kBoxHeight = 52;
const kPitch = 5;  // lattice steps to a cell: outer lane, inner lane, near side, middle, far side
const kLabelCharacters = 20;  // of a label line in the box, about
const kMark = { none: 0, linked: 1, open: 2, itself: 3, noRoom: 4 };
const kUp = 4;
const kDown = 5;
const kCompass = [[0, -1], [0, 1], [1, 0], [-1, 0]];  // north, south, east, west as column, row steps

function offset(step, gutter, box) {
  return [gutter / 3, (2 * gutter) / 3, gutter, gutter + box / 2, gutter + box][step];
}

const x = (lattice) => Math.floor(lattice / kPitch) * (kGutterX + kBoxWidth) + offset(lattice % kPitch, kGutterX, kBoxWidth);
const y = (lattice) => Math.floor(lattice / kPitch) * (kGutterY + kBoxHeight) + offset(lattice % kPitch, kGutterY, kBoxHeight);

function element(name, attributes = {}, text = '') {
  const node = document.createElementNS(kSvg, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  if (text) node.textContent = text;
  return node;
}

// What an up or down mark, or a stub, says.
function markText([mark, room]) {
  if (mark === kMark.linked) return String(room);
  if (mark === kMark.itself) return '\u21ba';  // back into the room itself
  return '?';
}

// A label in at most two lines of the box, the second cut short with an ellipsis.
function labelLines(label) {
  const lines = [''];
  for (const word of label.split(' ')) {
    const last = lines.length - 1;
    if (lines[last] === '' || lines[last].length + 1 + word.length <= kLabelCharacters) {
      lines[last] = lines[last] === '' ? word : `${lines[last]} ${word}`;
    } else {
      lines.push(word);
    }
  }
  if (lines.length <= 2) return lines;
  const second = lines.slice(1).join(' ');
  return [lines[0], `${second.slice(0, kLabelCharacters - 1).trimEnd()}\u2026`];
}

function describe(room) {
  const text = room.dark ? 'A dark place: you saw nothing there.' : room.description;
  return room.here ? `You are here. ${text}` : text;
}


export class PlayerMap {
  // `panel` holds the drawing and the `detail` line; `button` is the toolbar's Map button.
  constructor(panel, drawing, detail, button) {
    this.panel = panel;
    this.drawing = drawing;
    this.detail = detail;
    this.button = button;
    this.model = null;
    this.drawn = null;
  }

  get isOpen() {
    return !this.panel.hidden;
  }

  update(model) {
    this.model = model;
    if (this.isOpen) this.draw();
  }

  // Opens or closes the panel; when it opens, the player's room gets the focus.
  toggle(open = !this.isOpen) {
    this.panel.hidden = !open;
    this.button.setAttribute('aria-pressed', String(open));
    if (!open) return;
    this.draw();
    const here = this.drawing.querySelector('.room.here');
    (here ?? this.panel).focus({ preventScroll: true });
    here?.scrollIntoView({ block: 'center', inline: 'center' });
  }

  draw() {
    if (this.drawn === this.model && this.drawing.firstChild) return;
    this.drawn = this.model;
    this.drawing.textContent = '';
    const model = this.model;
    if (!model || model.rooms.length === 0) {
      this.detail.textContent = 'No room seen yet.';
      return;
    }
    const width = model.columns * (kGutterX + kBoxWidth) + kGutterX;
    const height = model.rows * (kGutterY + kBoxHeight) + kGutterY;
    const svg = element('svg', { viewBox: `0 0 ${width} ${height}`, width, height, role: 'group', 'aria-label': 'The rooms you have been in' });
    const marker = element('marker', {
      id: 'map-one-way', viewBox: '0 0 10 10', refX: 10, refY: 5, markerWidth: 7, markerHeight: 7, orient: 'auto',
    });
    marker.append(element('path', { d: 'M0,0 L10,5 L0,10 z', class: 'arrow' }));
    svg.append(element('defs'));
    svg.firstChild.append(marker);
    const lines = element('g', { 'aria-hidden': 'true' });
    for (const line of model.lines) {
      const points = line.path.map(([px, py]) => `${x(px)},${y(py)}`).join(' ');
      lines.append(element('polyline', { points, class: 'line', ...(line.oneWay ? { 'marker-end': 'url(#map-one-way)' } : {}) }));
    }
    for (const level of model.levels) {
      const sign = level.level > 0 ? '+' : '\u2212';
      lines.append(element('text', { x: x(level.column * kPitch + 2), y: y(level.row * kPitch) + 14, class: 'level' },
        `Level ${sign}${Math.abs(level.level)}`));
    }
    svg.append(lines);
    for (const room of model.rooms) svg.append(...this.roomGroups(room));
    this.drawing.append(svg);
    this.showDetail(null);
  }

  // The stubs of `room`, and its button.
  roomGroups(room) {
    const middleX = room.column * kPitch + 3;
    const middleY = room.row * kPitch + 3;
    const left = x(middleX - 1);
    const top = y(middleY - 1);
    const label = room.dark ? ['(dark)'] : labelLines(room.label);
    const marks = [];
    if (room.exits[kUp][0] !== kMark.none) marks.push(`\u25b2${markText(room.exits[kUp])}`);
    if (room.exits[kDown][0] !== kMark.none) marks.push(`\u25bc${markText(room.exits[kDown])}`);
    const group = element('g', {
      class: `room${room.here ? ' here' : ''}${room.dark ? ' dark' : ''}`, tabindex: 0, role: 'button',
'data-room': room.room,
    });
    // The stubs stand outside the room's button, whose name is the text of its box.
    const stubs = element('g', { 'aria-hidden': 'true' });
    room.exits.slice(0, 4).forEach((exit, side) => {
      if (exit[0] === kMark.none || exit[0] === kMark.linked) return;
      const [dx, dy] = kCompass[side];
      const fromX = x(middleX + dx);
      const fromY = y(middleY + dy);
      const toX = x(middleX + 2 * dx);
      const toY = y(middleY + 2 * dy);
      stubs.append(element('line', { x1: fromX, y1: fromY, x2: toX, y2: toY, class: 'stub' }));
      const anchor = dx > 0 ? 'start' : dx < 0 ? 'end' : 'middle';
      stubs.append(element('text', { x: toX + 3 * dx, y: dy < 0 ? toY - 2 : dy > 0 ? toY + 11 : toY + 4, 'text-anchor': anchor, class: 'stub-mark' }, markText(exit)));
    });
    group.append(element('rect', { x: left, y: top, width: kBoxWidth, height: kBoxHeight, rx: 5, class: 'box' }));
    label.forEach((line, i) => {
      group.append(element('text', { x: left + kBoxWidth / 2, y: top + 16 + i * 15, 'text-anchor': 'middle', class: 'label' }, line));
    });
    // The button's name is the text of its box: the label, the number, the marks.
    group.append(element('text', { x: left + 6, y: top + kBoxHeight - 6, class: 'number' },
      room.here ? `${room.room} \u2022 you are here` : String(room.room)));
    if (marks.length > 0) {
      group.append(element('text', { x: left + kBoxWidth - 6, y: top + kBoxHeight - 6, 'text-anchor': 'end', class: 'number' }, marks.join(' ')));
    }
    const show = () => this.showDetail(room);
    group.addEventListener('pointerenter', show);
    group.addEventListener('focus', show);
    group.addEventListener('click', show);
    group.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      event.preventDefault();
      show();
    });
    group.addEventListener('pointerleave', () => {
      if (document.activeElement !== group) this.showDetail(null);
    });
    return [stubs, group];
  }

  // The description of `room`, or of the player's room.
  showDetail(room) {
    const shown = room ?? this.model?.rooms.find((each) => each.here);
    this.detail.textContent = shown ? describe(shown) : '';
  }
}
