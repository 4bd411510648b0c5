// What the page's head runs, before the body and the program's glue: the
// room across the page for the style sheet, the listeners, so that no key
// pressed while the page loads is lost, and the program's WebAssembly
// compiled from its base64 as the page is read. The build makes it a script
// of its own that leaves what it started to the page's script as the global
// korveldHead: input, the keys typed so far and those to come, and compiled,
// the module.
// A module is strict as it is; here it makes the bundle strict too.
'use strict';

import { keepRoomAcross } from './web_room.js';
import { listenForKeys } from './web_input.js';
import { pageModule } from './web_loader.js';

keepRoomAcross();
export const input = listenForKeys();
export const compiled = pageModule();
