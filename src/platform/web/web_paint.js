// What a draw paints: the changed rows on the canvas, the cursor, and the
// border, the frame's background, in the colours the page asks for now;
// until the canvas shows the screen, the rows' text does, in the colours of
// its first cell.
import { cursorPlacer } from './web_cursor.js';
import { element } from './web_element.js';
import { pageColours } from './web_palette.js';
import { ScreenPainter } from './web_screen.js';

// The frame's background in the border's colour, set only when it changes.
function borderColour(frame) {
  let border = -1;
  return (value, colours) => {
    if ((value & 7) === border) return;
    border = value & 7;
    frame.style.background = colours.background(border);
  };
}

// onChange() is told when the canvas has started and whenever it has drawn
// the whole screen again.
export function screenPaint(machine, onChange) {
  const colours = pageColours(machine.palette, () => {
    painter.recolour(colours());
    cursor.draw(machine.cells(), colours());
  });
  const painter = new ScreenPainter(machine, element('cells'), colours(), () => {
    if (painter.shown()) element('text').style.color = '';
    onChange();
  });
  const cursor = cursorPlacer(machine);
  const border = borderColour(element('frame'));
  let painted = false;

  function showFirst(values) {
    const { foreground, background } = machine.attributes[values[0] >> 8];
    element('text').style.color = colours().foreground(foreground, background);
  }

  return {
    painter,
    // Whether anything has been painted yet.
    painted: () => painted,
    paint(values) {
      painter.draw(values);
      cursor.draw(values, colours());
      border(machine.border(), colours());
      if (!painted) showFirst(values);
      painted = true;
    },
  };
}
