// How many pixels the screen's canvas needs to be sharp: one for each of
// the device's under it, and more where a phone's pinch zoom has enlarged
// the page, up to a limit. changed(size) is told at the first layout and
// whenever the canvas is laid out at a new size, the browser zooms, the
// window moves to a screen of another density or a pinch ends.
// The most pixels across that a pinch makes the canvas: a bitmap of about
// 37 MB.
const widestCanvas = 4096;
// A pinch sends many changes of the viewport; the canvas is drawn again
// once they have stopped for this long, in ms.
const pinchSettles = 100;

export function canvasPixels(canvas, changed) {
  // The canvas's size in CSS pixels and in the device's, as last laid out.
  let box = null;

  function report() {
    if (box === null) return;
    const pinch = Math.max(1, window.visualViewport?.scale ?? 1);
    const zoom = Math.min(pinch, Math.max(1, widestCanvas / box.deviceWidth));
    changed({ width: Math.round(box.deviceWidth * zoom), height: Math.round(box.deviceHeight * zoom),
      cssWidth: box.cssWidth, cssHeight: box.cssHeight });
  }
  function measure(css, device) {
    box = { cssWidth: css.inlineSize, cssHeight: css.blockSize,
      deviceWidth: device?.inlineSize ?? Math.round(css.inlineSize * devicePixelRatio),
      deviceHeight: device?.blockSize ?? Math.round(css.blockSize * devicePixelRatio) };
    report();
  }

  const observer = new ResizeObserver(([entry]) => measure(entry.contentBoxSize[0], entry.devicePixelContentBoxSize?.[0]));
  try {
    observer.observe(canvas, { box: 'device-pixel-content-box' });
  } catch {
    // Where there is no device-pixel box (Safari), the CSS box, and a
    // query for the pixel ratio that says when it is no longer the ratio.
    observer.observe(canvas);
    const watchRatio = () => matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
      if (box !== null) measure({ inlineSize: box.cssWidth, blockSize: box.cssHeight }, undefined);
      watchRatio();
    }, { once: true });
    watchRatio();
  }
  let pinching = null;
  window.visualViewport?.addEventListener('resize', () => {
    clearTimeout(pinching);
    pinching = setTimeout(report, pinchSettles);
  });
}
