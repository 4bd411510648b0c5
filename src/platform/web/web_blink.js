// The cursor blinks as the PC's did while keys come, and after ten seconds
// without one stays lit and still, as desktop terminals stop blinking after
// a while: a page left waiting costs the machine nothing. A hidden page
// keeps still too, with no timer left to run.
'use strict';

const blinkFor = 10000;

function cursorBlink(screen) {
  let timer = null;
  function stop() {
    clearTimeout(timer);
    timer = null;
    screen.classList.add('still');
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) stop();
  });
  return {
    // A key was pressed.
    restart() {
      screen.classList.remove('still');
      clearTimeout(timer);
      timer = setTimeout(stop, blinkFor);
    },
  };
}
