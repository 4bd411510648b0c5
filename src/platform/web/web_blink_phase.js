// One phase of the cursor's blink, off or on, in ms: a blinking cell's
// phase is two of them. The cursor's blink image is made at build time with
// it too.
export const blinkPhase = 229 / 2;
