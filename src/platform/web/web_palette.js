// The PC palette as the page's style: a class for each foreground (f) and
// background (b) colour, and for those who ask for more contrast, the rule
// that keeps every text cell at 4.5:1 or more against its background.
'use strict';

const enoughContrast = 4.5;
const white = [255, 255, 255];
const black = [0, 0, 0];

// Relative luminance and contrast ratio as WCAG 2 defines them. The page
// makes its style as it starts, pairing every colour with every background:
// each colour's luminance is worked out once, not once for each pair.
const luminances = new WeakMap();

function luminance(rgb) {
  if (!luminances.has(rgb)) {
    const [red, green, blue] = rgb.map((value) => {
      const share = value / 255;
      return share <= 0.04045 ? share / 12.92 : ((share + 0.055) / 1.055) ** 2.4;
    });
    luminances.set(rgb, 0.2126 * red + 0.7152 * green + 0.0722 * blue);
  }
  return luminances.get(rgb);
}

function contrast(one, other) {
  const [lighter, darker] = [luminance(one), luminance(other)].sort((a, b) => b - a);
  return (lighter + 0.05) / (darker + 0.05);
}

// A foreground too faint on its background becomes white or black,
// whichever stands out more there; one of the two always reaches 4.5:1.
function contrastForeground(foreground, background) {
  if (contrast(foreground, background) >= enoughContrast) return foreground;
  return contrast(white, background) >= contrast(black, background) ? white : black;
}

const css = ([red, green, blue]) => `rgb(${red},${green},${blue})`;

// palette: each colour's [red, green, blue] by PC colour number; only the
// lower eight are backgrounds.
function paletteStyle(palette) {
  const backgrounds = palette.slice(0, 8);
  const plain = palette.map((rgb, colour) => `.f${colour}{color:${css(rgb)}}`
    + (colour < backgrounds.length ? `.b${colour}{background:${css(rgb)}}` : '')).join('');
  const more = [];
  palette.forEach((foreground, colour) => backgrounds.forEach((background, under) => {
    const shown = contrastForeground(foreground, background);
    if (shown !== foreground) more.push(`.f${colour}.b${under},.f${colour}.c${under}{color:${css(shown)}}`);
  }));
  return `${plain}@media (prefers-contrast: more){${more.join('')}}`;
}

function addPaletteStyle(palette) {
  const style = document.createElement('style');
  style.textContent = paletteStyle(palette);
  document.head.appendChild(style);
}

if (typeof module === 'object') module.exports = { contrast, contrastForeground, paletteStyle };
