// The PC palette as the screen draws it: each foreground on each background,
// and for those who ask for more contrast, the rule that keeps every text
// cell at 4.5:1 or more against its background.
const enoughContrast = 4.5;
const white = [255, 255, 255];
const black = [0, 0, 0];

// Relative luminance and contrast ratio as WCAG 2 defines them.
function luminance(rgb) {
  const [red, green, blue] = rgb.map((value) => {
    const share = value / 255;
    return share <= 0.04045 ? share / 12.92 : ((share + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * red + 0.7152 * green + 0.0722 * blue;
}

export function contrast(one, other) {
  const [lighter, darker] = [luminance(one), luminance(other)].sort((a, b) => b - a);
  return (lighter + 0.05) / (darker + 0.05);
}

// A foreground too faint on its background becomes white or black,
// whichever stands out more there; one of the two always reaches 4.5:1.
export function contrastForeground(foreground, background) {
  if (contrast(foreground, background) >= enoughContrast) return foreground;
  return contrast(white, background) >= contrast(black, background) ? white : black;
}

const cssColour = (rgb) => `#${rgb.map((value) => value.toString(16).padStart(2, '0')).join('')}`;

// palette: each colour's [red, green, blue] by PC colour number; only the
// lower eight are backgrounds. background(b) and foreground(f, b) are CSS
// colours, the foreground as it is shown on that background.
function screenColours(palette, moreContrast) {
  const backgrounds = palette.slice(0, 8);
  const shown = palette.map((foreground) => backgrounds.map((background) =>
    cssColour(moreContrast ? contrastForeground(foreground, background) : foreground)));
  const backgroundColours = backgrounds.map(cssColour);
  return {
    background: (background) => backgroundColours[background],
    foreground: (foreground, background) => shown[foreground][background],
  };
}

// The colours as the page asks for them now; changed() is told each time
// it asks for more contrast or no longer does.
export function pageColours(palette, changed) {
  const moreContrast = matchMedia('(prefers-contrast: more)');
  let colours = screenColours(palette, moreContrast.matches);
  moreContrast.addEventListener('change', () => {
    colours = screenColours(palette, moreContrast.matches);
    changed();
  });
  return () => colours;
}
