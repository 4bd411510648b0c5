// Reading a screenshot's pixels for WebKit's driver, which takes only the
// whole viewport: enough of the PNG format to cut a box out and compare it.
import { inflateSync } from 'node:zlib';

// The pixels of an 8-bit RGB or RGBA PNG, unfiltered, as rows of bytes.
export function pngRows(png) {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const channels = { 2: 3, 6: 4 }[png[25]];
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const data = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y += 1) {
    const filter = data[y * (stride + 1)];
    const row = Buffer.from(data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; x += 1) {
      const left = x >= channels ? row[x - channels] : 0;
      const up = previous[x];
      const corner = x >= channels ? previous[x - channels] : 0;
      const guess = left + up - corner;
      const paeth = Math.abs(guess - left) <= Math.abs(guess - up) && Math.abs(guess - left) <= Math.abs(guess - corner)
        ? left : (Math.abs(guess - up) <= Math.abs(guess - corner) ? up : corner);
      row[x] = (row[x] + [0, left, up, (left + up) >> 1, paeth][filter]) & 255;
    }
    rows.push(row);
    previous = row;
  }
  return { rows, channels };
}
