// The help below the line about the page, shown and hidden by its button. It
// is a toggle button rather than a disclosure: a screen reader takes an
// expandable control for one that wants the keys, and stays in focus mode
// there, so that the reading keys would not reach the help it opened.
export function helpToggle(button, help) {
  button.addEventListener('click', () => {
    help.hidden = !help.hidden;
    button.setAttribute('aria-pressed', `${!help.hidden}`);
  });
}
