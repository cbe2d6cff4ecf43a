// The player's choices of how the page looks, kept in the browser's storage (localStorage)
// for the next visit: the view (reading or classic), the theme (light or dark) and the
// reading font's size, whether the text log is open, and per game (by its key) the
// player's answer to the columns question. The first defaults: the reading view on a narrow or touch screen,
// the classic view elsewhere; the theme the system prefers. A browser that keeps nothing
// (storage switched off) still plays, with the defaults each time.

const kPrefix = 'talework.';
export const kNarrowPixels = 700;
export const kFontSizes = { smallest: 12, normal: 18, largest: 40, step: 2 };

function stored(name) {
  try {
    return localStorage.getItem(kPrefix + name);
  } catch {
    return null;
  }
}

function store(name, value) {
  try {
    localStorage.setItem(kPrefix + name, String(value));
  } catch {
    // kept for this visit only
  }
}

export function isTouchScreen() {
  return matchMedia('(pointer: coarse)').matches || (navigator.maxTouchPoints > 0 && !matchMedia('(pointer: fine)').matches);
}

// `query` may name the view (?view=reading or classic) for this visit, without keeping it.
export function initialView(query) {
  if (query === 'reading' || query === 'classic') return query;
  const view = stored('view');
  if (view === 'reading' || view === 'classic') return view;
  return window.innerWidth < kNarrowPixels || isTouchScreen() ? 'reading' : 'classic';
}

export function keepView(view) {
  store('view', view);
}

export function initialTheme() {
  const theme = stored('theme');
  if (theme === 'light' || theme === 'dark') return theme;
  return matchMedia('(prefers-color-scheme: light)').matches ? 'light' : 'dark';
}

export function keepTheme(theme) {
  store('theme', theme);
}

export function initialFontSize() {
  return clampFontSize(Number(stored('fontSize')) || kFontSizes.normal);
}

export function keepFontSize(size) {
  store('fontSize', size);
}

export function clampFontSize(size) {
  return Math.min(kFontSizes.largest, Math.max(kFontSizes.smallest, Math.round(size)));
}

export function initialLogOpen() {
  return stored('logOpen') === 'true';
}

export function keepLogOpen(open) {
  store('logOpen', open);
}

// The answer to the columns question the player gave for the game `key` (40, 80 or -1),
// or 0 when none is kept.
export function keptColumns(key) {
  const answer = Number(stored(`columns.${key}`));
  return answer === 40 || answer === 80 || answer === -1 ? answer : 0;
}

// Keeps `answer` for the game `key`; 0 forgets it, so the question is asked again.
export function keepColumns(key, answer) {
  if (answer !== 0) {
    store(`columns.${key}`, answer);
    return;
  }
  try {
    localStorage.removeItem(`${kPrefix}columns.${key}`);
  } catch {
    // nothing was kept
  }
}
