// The program's WebAssembly, compiled once: the page compiles its own copy of
// the bytes as soon as this script in its head runs, long before the page has
// loaded, and every run, Run again included, is a new instance of that one
// compiled module. Under node the tests hand it the bytes of korveld.wasm.
// The bytes of base64 text: the browser's own decoder where it has one (the
// faster by far), otherwise one byte at a time into a typed array, since
// spread into a call a text this long would overflow the stack.
export function decodeBase64(text) {
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index += 1) bytes[index] = binary.charCodeAt(index);
  return bytes;
}

// At once where the browser allows it on its main thread: this module is
// small and quick to compile, and the first run then needs no task of its
// own, which would wait behind the page's first layout and start the
// program after the load event. Otherwise in the background.
function compileNow(bytes) {
  try {
    return Promise.resolve(new WebAssembly.Module(bytes));
  } catch (error) {
    // A RangeError: too large to compile on this thread. Anything else: a
    // browser without WebAssembly, say.
    return error instanceof RangeError ? WebAssembly.compile(bytes) : Promise.reject(error);
  }
}

export function compileModule(bytes) {
  const compiled = compileNow(bytes);
  // Whoever creates the first module hears of a failure; until then it is no
  // unhandled rejection.
  compiled.catch(() => {});
  return compiled;
}

// An instance at once where the browser allows it, as for compiling.
function instantiate(compiled, imports) {
  try {
    return new WebAssembly.Instance(compiled, imports);
  } catch (error) {
    if (error instanceof RangeError) return WebAssembly.instantiate(compiled, imports);
    throw error;
  }
}

// createKorveld as the machine calls it, each module instantiated from the
// compiled one through emscripten's instantiateWasm hook.
export function fromCompiled(createKorveld, compiled) {
  return (settings) => {
    let fail;
    const failed = new Promise((resolve, reject) => {
      fail = reject;
    });
    const created = createKorveld({
      ...settings,
      instantiateWasm(imports, receiveInstance) {
        compiled
          .then((module) => instantiate(module, imports))
          .then((instance) => receiveInstance(instance), fail);
        return {};
      },
    });
    return Promise.race([created, failed]);
  };
}

// The page's bytes are the base64 text of its element #korveld-module.
export const pageModule = () => compileModule(decodeBase64(document.getElementById('korveld-module').textContent.trim()));
