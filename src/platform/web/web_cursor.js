// The PC's underline cursor, and the hidden text area that takes the keys,
// share one cell that a transform moves to the display's cursor: moving it
// lays nothing out and paints nothing again. The text area's caret stands
// there, so that an input method opens its window beside the cursor; the
// browser keeps the cell in sight on a screen wider than its view. The
// transform is the cell's size times its column and row, lengths that
// every engine works out alike: a percentage of the cell's own box would be
// of that box rounded, to whole pixels in WebKit, and the error would grow
// with the column.
import { element } from './web_element.js';

export function cursorPlacer(machine) {
  const { columns } = machine.geometry;
  const cell = element('cursor-cell');
  const shape = element('cursor');
  let place = '';
  let colour = '';

  // Whether the grid is wider than its view, as the last layout found it:
  // asking while drawing would lay the page out before its time.
  let scrolls = false;
  const view = element('view');
  new ResizeObserver(() => {
    scrolls = view.scrollWidth > view.clientWidth;
  }).observe(view);

  return {
    // The cursor takes its cell's foreground, as that cell shows it.
    draw(values, colours) {
      const cursor = machine.cursor();
      const moved = `translate(calc(var(--cell) * ${cursor.column}), calc(var(--cell-high) * ${cursor.row}))`;
      if (moved !== place) {
        place = moved;
        cell.style.transform = moved;
      }
      if (shape.hidden === cursor.visible) shape.hidden = !cursor.visible;
      if (!cursor.visible) return;
      const { foreground, background } = machine.attributes[values[cursor.row * columns + cursor.column] >> 8];
      const shown = colours.foreground(foreground, background);
      if (shown !== colour) {
        colour = shown;
        shape.style.color = shown;
      }
      if (scrolls) cell.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    },
  };
}
