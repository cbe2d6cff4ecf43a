// The toolbar's pop-up menus: the compact menu that holds every button on a small screen
// (#tools), and the Open game and Saves menus. Each opens from a button with aria-haspopup
// and aria-controls naming it, which says whether it is open (aria-expanded).

const $ = (id) => document.getElementById(id);

function setOpen(opener, popup, open) {
  if (popup.id === 'tools') popup.classList.toggle('open', open);
  else popup.hidden = !open;
  opener.setAttribute('aria-expanded', String(open));
}

// Closes every menu but `keep` and the menus around it.
export function closeMenus(keep = null) {
  for (const opener of document.querySelectorAll('.toolbar [aria-haspopup]')) {
    const popup = $(opener.getAttribute('aria-controls'));
    if (keep && popup.contains(keep)) continue;
    setOpen(opener, popup, false);
  }
}

// Opens or closes the menu of `button`, closing the others; `fill(menu)` fills it first.
export function toggleMenu(button, fill = null) {
  const popup = $(button.getAttribute('aria-controls'));
  const open = button.getAttribute('aria-expanded') !== 'true';
  closeMenus(popup);
  if (open && fill) fill(popup);
  setOpen(button, popup, open);
}
