// Copying the screen: Ctrl-A selects its rows, and "Copy screen" copies all
// of them as lines, for phones, which have no drag selection.
// How long the button says the screen was copied, in milliseconds.
const copiedShownFor = 1500;

// catchUp() brings the rows' text up to date, so that what is selected is
// the screen as it is.
export function screenCopy(rowsElement, button, texts, catchUp) {
  // From the first row's start to the last row's end, not the rows'
  // element whole: WebKit copies that with a line end after the last row.
  function selectScreen() {
    catchUp();
    const range = document.createRange();
    const last = rowsElement.lastElementChild;
    range.setStart(rowsElement.firstElementChild, 0);
    range.setEnd(last, last.childNodes.length);
    const selection = document.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
  }

  // The clipboard's own interface needs a secure page; a file: page in
  // some browsers is not one, and copies the selected rows instead.
  let relabel = null;
  function say(label) {
    clearTimeout(relabel);
    button.textContent = label;
    relabel = setTimeout(() => {
      button.textContent = 'Copy screen';
    }, copiedShownFor);
  }

  async function copyScreen() {
    const text = texts().join('\n');
    let copied = true;
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      selectScreen();
      copied = document.execCommand('copy');
    }
    say(copied ? 'Copied' : 'Not copied: the screen is selected');
  }
  button.addEventListener('click', copyScreen);
  return { selectScreen };
}
