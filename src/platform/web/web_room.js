// The room across the page for the style sheet: the root's width less its
// scroll bar, which 100vw counts wherever scroll bars take room. Read from
// the page's head, while the body is still empty, so that the reading lays
// out next to nothing, and again as the window changes size: the resize
// event comes before the layout that follows it, which then uses the new
// width.
export function keepRoomAcross() {
  const root = document.documentElement;
  const set = () => root.style.setProperty('--room-across', `${root.clientWidth}px`);
  set();
  window.addEventListener('resize', set);
}
