// The cursor blinks as the PC's did, a whole blink in 229 ms, half of it off,
// and the blinking cells twice as slowly; after ten seconds without a key
// both stay lit and still, as desktop terminals stop blinking after a while,
// so that a page left waiting costs the machine nothing, and any key starts
// them again. The cursor's blink is its mask, an animated image of two
// frames (cmake/web_cursor_image.mjs) that the browser's compositor steps with no
// script and no frame of the page's: a blink then costs what redrawing one
// cell of a canvas does. The blinking cells, which few screens have, go off
// and on by a timer, which draws nothing while none is on the screen.
// Under reduced motion, and while the page is hidden, all keep still and
// shown; a hidden page draws no frames, so its cursor's image stands still.
// The build writes the image as a module of its own.
import { cursorBlinkImage } from 'korveld-cursor-image';
import { blinkPhase } from './web_blink_phase.js';

const blinkFor = 10000;

// The cursor's image is asked for a while after the page's first frame, so
// that neither that frame nor the next, which the first prompt needs, waits
// for the work of asking; once decoded it is set on the cursor alone, so
// that no row's style is worked out again for it.
const imageAfter = 250;

function blinkOnceDecoded(cursor) {
  requestAnimationFrame(() => setTimeout(() => {
    const image = new Image();
    image.src = cursorBlinkImage;
    image.decode().then(() => cursor.style.setProperty('--cursor-blink', `url("${cursorBlinkImage}")`), () => {});
  }, imageAfter));
}

// cells: the screen's painter, which knows whether any cell blinks.
export function cursorBlink(screen, cursor, cells) {
  const still = matchMedia('(prefers-reduced-motion: reduce)');
  // The cursor blinks once its image is ready; until then it is lit, where
  // a mask not yet loaded would hide it.
  blinkOnceDecoded(cursor);
  let cellsShown = true;
  let cellTimer = null;
  let stopTimer = null;

  function stop() {
    clearInterval(cellTimer);
    clearTimeout(stopTimer);
    cellTimer = null;
    stopTimer = null;
    cellsShown = true;
    cells.showBlinking(true);
    screen.classList.add('still');
  }
  function blinkCells() {
    if (!cells.blinking() && cellsShown) return;
    cellsShown = !cellsShown;
    cells.showBlinking(cellsShown);
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) stop();
  });
  still.addEventListener('change', () => {
    if (still.matches) stop();
  });

  return {
    // A key was pressed.
    restart() {
      if (still.matches || document.hidden) return;
      clearTimeout(stopTimer);
      stopTimer = setTimeout(stop, blinkFor);
      if (cellTimer !== null) return;
      screen.classList.remove('still');
      cellTimer = setInterval(blinkCells, 2 * blinkPhase);
    },
  };
}
