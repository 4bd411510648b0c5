// window.korveld, through which the page's tests and its benchmark read the
// page as it runs; the page itself never reads it. screen: the page's
// drawing; input: the page's listeners.
export function installTestInterface(machine, screen, input) {
  window.korveld = {
    geometry: machine.geometry,
    cells: machine.cells,
    cursor: machine.cursor,
    output: machine.output,
    ended: machine.ended,
    // Waiting, with every key typed taken.
    waiting: () => machine.waiting() && !input.pending(),
    // This run's announcements.
    announced: screen.speaker.announced,
    shown: screen.settled,
  };
}
