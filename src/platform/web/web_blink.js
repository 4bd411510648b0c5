// The cursor blinks as the PC's did while keys come, and after ten seconds
// without one stays lit and still, as desktop terminals stop blinking after
// a while: a page left waiting costs the machine nothing. A timer turns the
// cursor and the blinking cells off and on, so that the page draws only when
// they change, where an endless animation would ask for every frame. Under
// reduced motion, and while the page is hidden, they keep still and shown.
'use strict';

// A blink of the cursor takes 229 ms, half of it off, and one of the
// blinking cells twice as long: the cursor changes every phase, the cells
// every second phase.
const blinkPhase = 229 / 2;
const blinkFor = 10000;

function cursorBlink(screen) {
  const still = matchMedia('(prefers-reduced-motion: reduce)');
  // The runs of blinking cells on the screen, kept up to date by the browser.
  const blinking = screen.getElementsByClassName('k');
  let timer = null;
  let phase = 0;
  let until = 0;

  function stop() {
    clearInterval(timer);
    timer = null;
    phase = 0;
    screen.classList.remove('cursor-off', 'cells-off');
    screen.classList.add('still');
  }
  function tick() {
    if (performance.now() >= until) {
      stop();
      return;
    }
    phase += 1;
    screen.classList.toggle('cursor-off', phase % 2 === 1);
    // Most screens have no blinking cells, and a change of the screen's
    // class that no cell answers would still have the browser look for one.
    if (blinking.length > 0 || screen.classList.contains('cells-off')) screen.classList.toggle('cells-off', phase % 4 >= 2);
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
      until = performance.now() + blinkFor;
      if (timer !== null || still.matches || document.hidden) return;
      screen.classList.remove('still');
      timer = setInterval(tick, blinkPhase);
    },
  };
}
