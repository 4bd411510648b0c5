// The PC palette as the page's style: a class for each foreground (f) and
// background (b) colour, and for those who ask for more contrast, the rule
// that keeps every text cell at 4.5:1 or more against its background. The
// build writes the style from the palette's table, so that the page starts
// without working it out:
//   node web_palette.js src/platform/pc_palette.hpp palette.css
'use strict';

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

const css = (rgb) => `#${rgb.map((value) => value.toString(16).padStart(2, '0')).join('')}`;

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

// The 16 colours of the table pcPalette in the C++ header's text, each
// [red, green, blue].
function paletteOf(header) {
  const start = header.indexOf('pcPalette = {{');
  const end = header.indexOf('}};', start);
  if (start === -1 || end === -1) throw new Error('no table pcPalette = {{ ... }};');
  const table = header.slice(start, end).replace(/\/\/[^\n]*/g, '');
  const palette = Array.from(table.matchAll(/\{\s*(0x[0-9A-Fa-f]+),\s*(0x[0-9A-Fa-f]+),\s*(0x[0-9A-Fa-f]+)\s*\}/g),
    (found) => found.slice(1).map(Number));
  if (palette.length !== 16) throw new Error(`pcPalette holds ${palette.length} colours, not 16`);
  return palette;
}

if (typeof module === 'object') {
  module.exports = { contrast, contrastForeground, paletteStyle };
  if (require.main === module) {
    const { readFileSync, writeFileSync } = require('node:fs');
    const [header, output] = process.argv.slice(2);
    writeFileSync(output, paletteStyle(paletteOf(readFileSync(header, 'utf8'))));
  }
}
