// The page's address for its tests, benchmarks and tools:
// build/web/korveld.html unless KORVELD_PAGE names another.
import { pathToFileURL } from 'node:url';

export const pageUrl = pathToFileURL(
  process.env.KORVELD_PAGE ?? new URL('../../../build/web/korveld.html', import.meta.url).pathname).href;
