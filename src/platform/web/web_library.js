// The page's side of web_imports.hpp. Module.korveldHost is the machine of
// web_machine.js; webWaitKey is the only import that suspends the program.
mergeInto(LibraryManager.library, {
  webWaitKey: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      var key = Module['korveldHost'].nextKey();
      if (typeof key === 'number') wakeUp(key);
      else key.then(wakeUp);
    });
  },
  webPeekKey: function () {
    return Module['korveldHost'].peekKey();
  },
  webTakeKey: function () {
    Module['korveldHost'].takeKey();
  },
  webWriteOutput: function (text, length) {
    Module['korveldHost'].writeOutput(HEAPU8.subarray(text, text + length));
  },
  webEnded: function (status) {
    Module['korveldHost'].ended(status);
  },
});
