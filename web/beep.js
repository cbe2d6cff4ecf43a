// The beep: a flash of the game's border, and a short tone where the browser lets the page
// make a sound (once the player has pressed a key). The sound is shut down between beeps,
// so an idle page costs no audio work.

let audio = null;

// Flashes `box` (the element that shows the game) and sounds the tone.
export function beep(box) {
  box.classList.remove('beep');
  void box.offsetWidth;  // restarts the flash of a beep that follows one still showing
  box.classList.add('beep');
  setTimeout(() => box.classList.remove('beep'), 200);
  try {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || !(navigator.userActivation?.hasBeenActive ?? true)) return;
    audio ??= new Context();
    audio.resume().then(() => {
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 880;
      gain.gain.value = 0.04;
      tone.connect(gain).connect(audio.destination);
      tone.onended = () => audio.suspend().catch(() => {});
      tone.start();
      tone.stop(audio.currentTime + 0.12);
    }).catch(() => {});
  } catch {
    // no sound in this browser; the flash is enough
  }
}
