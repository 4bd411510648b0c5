// The page's ears, listening from its head: key events, text typed into the
// hidden text area and pasted text, turned into what was typed (web_keys.js)
// and kept in order until a program takes them, so that keys pressed while
// the page and its module load are typed once the program runs.
import { editKey, eventKey } from './web_keys.js';

// Keys kept in order until a receiver takes them, then handed to it.
function heldKeys() {
  const early = [];
  let receiver = null;
  return {
    // Whether keys go to a program: before one runs they wait for it; after
    // a run has ended they are the page's own, Enter on Run again among them.
    open: () => receiver === null || receiver.open(),
    deliver(typed) {
      if (receiver === null) early.push(typed);
      else receiver.type(typed);
    },
    receiver: () => receiver,
    pending: () => receiver === null && early.length > 0,
    attach(taking) {
      receiver = taking;
      early.forEach((typed) => receiver.type(typed));
      early.length = 0;
    },
  };
}

const hasSelection = () => String(document.getSelection()) !== '';
// What is typed drops a selection made before, as on a terminal, so that
// a later Ctrl-C is typed again.
function dropSelection() {
  if (hasSelection()) document.getSelection().removeAllRanges();
}
// On one of the page's buttons, Enter and Space press it, and Tab moves
// on; every other key is typed, as it is anywhere else on the page.
const controlKeys = new Set(['Enter', ' ', 'Tab']);
const isControl = (target) => target instanceof Element && target.matches('button');
const forControl = (event) => controlKeys.has(event.key) && isControl(event.target);

// A control the focus came to by Tab or the pointer keeps those rules. One
// that a screen reader's reading moved the focus to as it passed over it
// gives the focus back to the screen's keys with the first key typed
// there (a modifier alone types nothing), so that a number and Enter typed
// after reading the page go to the program, not Enter to the control. The
// returned function, given a key typed, does that.
function focusBackFromReading() {
  let steered = false;
  let reached = null;
  const steer = (event) => {
    steered = event.type === 'pointerdown' || event.key === 'Tab';
  };
  ['keydown', 'pointerdown'].forEach((type) => document.addEventListener(type, steer, true));
  document.addEventListener('focusin', (event) => {
    reached = !steered && isControl(event.target) ? event.target : null;
    steered = false;
  });
  return (event) => {
    if (event.target !== reached || controlKeys.has(event.key)) return;
    reached = null;
    document.getElementById('keys').focus({ preventScroll: true });
  };
}

function listenToKeyDowns(queue) {
  const backToKeys = focusBackFromReading();
  document.addEventListener('keydown', (event) => {
    if (!queue.open() || forControl(event)) return;
    const found = eventKey(event);
    if (found === null) return;
    backToKeys(event);
    // With text selected, Ctrl-C is the browser's copy.
    if (found.typed === 3 && hasSelection()) return;
    dropSelection();
    // Ctrl-A selects the screen and is still typed, as code 1, as on a
    // terminal; the line input passes control codes over.
    if (found.typed === 1 && event.ctrlKey && queue.receiver() !== null) {
      queue.receiver().selectScreen();
      event.preventDefault();
    } else if (!found.browsers) {
      event.preventDefault();
    }
    queue.deliver(found.typed);
  });
}

// Composed characters and on-screen keyboards arrive as text in the hidden
// text area on the cursor, pasted text anywhere on the page. The area
// holds the entry the program is taking (web_entry.js); what was typed is
// what follows it.
function listenToText(queue) {
  const fromKeys = (event) => event.target.id === 'keys';
  function takeText(area) {
    const entry = area.entry ?? '';
    const text = area.value.startsWith(entry) ? area.value.slice(entry.length) : area.value;
    area.value = entry;
    if (text === '' || !queue.open()) return;
    dropSelection();
    queue.deliver(text);
  }
  document.addEventListener('input', (event) => {
    if (fromKeys(event) && !event.isComposing) takeText(event.target);
  });
  document.addEventListener('compositionend', (event) => {
    if (fromKeys(event)) takeText(event.target);
  });
  // Of the other edits, undo and redo would type text taken before once more.
  document.addEventListener('beforeinput', (event) => {
    if (!fromKeys(event)) return;
    const key = editKey(event.inputType);
    if (key !== null) {
      if (queue.open()) queue.deliver(key);
    } else if (event.inputType.startsWith('insert')) {
      return;
    }
    event.preventDefault();
  });
  document.addEventListener('paste', (event) => {
    if (!queue.open()) return;
    event.preventDefault();
    dropSelection();
    queue.deliver(event.clipboardData.getData('text'));
  });
}

export function listenForKeys() {
  const queue = heldKeys();
  listenToKeyDowns(queue);
  listenToText(queue);
  return {
    // Whether keys typed so far still wait for a receiver.
    pending: queue.pending,
    // From now on what is typed goes to receiver.type, the keys typed so
    // far first; receiver.open says whether a program takes keys, and
    // receiver.selectScreen selects the screen's text for Ctrl-A.
    attach: queue.attach,
  };
}
