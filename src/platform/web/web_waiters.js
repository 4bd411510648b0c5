// Those who wait for something to hold, each told once it does: check() is
// called whenever it may have come to hold, and wait() resolves at the first
// check, its own included, that finds it holding.
export function waiters(holds) {
  const waiting = [];
  function check() {
    if (holds()) waiting.splice(0).forEach((resolve) => resolve());
  }
  return {
    check,
    wait: () => new Promise((resolve) => {
      waiting.push(resolve);
      check();
    }),
  };
}
