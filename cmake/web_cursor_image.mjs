// The cursor's blink as an image: one pixel, lit and then clear, each for
// one phase of the blink, over and over. It is the cursor's mask, so that
// the cursor keeps its cell's colour, and the browser's compositor steps it
// with no script and no frame of the page's own. The build writes it as a
// module that exports cursorBlinkImage, a data: address, for the page's
// scripts to import:
//   node web_cursor_image.mjs blink_image.js
// An animated PNG: its frames' delays are fractions of a second, where a
// GIF's are whole hundredths.
import { writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';
import { blinkPhase } from '../src/platform/web/web_blink_phase.js';

const crcTable = Array.from({ length: 256 }, (_, byte) => {
  let crc = byte;
  for (let bit = 0; bit < 8; bit += 1) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  return crc >>> 0;
});

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) crc = crcTable[(crc ^ byte) & 255] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

const u32 = (value) => {
  const bytes = Buffer.alloc(4);
  bytes.writeUInt32BE(value);
  return bytes;
};
const u16 = (value) => {
  const bytes = Buffer.alloc(2);
  bytes.writeUInt16BE(value);
  return bytes;
};

function chunk(type, data) {
  const typed = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  return Buffer.concat([u32(data.length), typed, u32(crc32(typed))]);
}

// One frame's control: its number in the sequence, a whole 1x1 image at
// 0,0, shown for delay ten-thousandths of a second, replacing the last.
const frameControl = (sequence, delay) =>
  Buffer.concat([u32(sequence), u32(1), u32(1), u32(0), u32(0), u16(delay), u16(10000), Buffer.from([0, 0])]);

// A white pixel of the alpha given, as a row with no filter, compressed.
const pixel = (alpha) => deflateSync(Buffer.from([0, 255, 255, 255, alpha]));

function cursorBlinkImage() {
  const delay = Math.round(blinkPhase * 10);
  return Buffer.concat([
    Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
    chunk('IHDR', Buffer.concat([u32(1), u32(1), Buffer.from([8, 6, 0, 0, 0])])),
    chunk('acTL', Buffer.concat([u32(2), u32(0)])),
    chunk('fcTL', frameControl(0, delay)),
    chunk('IDAT', pixel(255)),
    chunk('fcTL', frameControl(1, delay)),
    chunk('fdAT', Buffer.concat([u32(2), pixel(0)])),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const cursorBlinkScript = () =>
  `export const cursorBlinkImage = 'data:image/png;base64,${cursorBlinkImage().toString('base64')}';\n`;

writeFileSync(process.argv[2], cursorBlinkScript());
