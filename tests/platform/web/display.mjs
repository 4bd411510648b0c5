// An X display of its own for a browser's window, under Xvfb. Xvfb picks a
// free display number itself and writes it on descriptor 3 once it takes
// connections, so that runs side by side never meet on one display.
import { spawn } from 'node:child_process';

// The server and its display's name, for a screen of size ('WIDTHxHEIGHT').
export function startDisplay(size) {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${size}x24`, '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.once('error', reject);
    server.once('exit', (status) => reject(new Error(`Xvfb ended with ${status}`)));
    server.stdio[3].on('data', (data) => {
      text += data;
      if (text.includes('\n')) resolve({ server, display: `:${text.trim()}` });
    });
  });
}
