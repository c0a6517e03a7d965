// The page in a headless Chromium against the native program on the
// simulated machine: after the same keys, typed as real key events, every
// screen at every key wait is the same (characters, attributes, cursor).
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const { start, open, browserMissing } = require("./browser.js");
const { nativeScreens } = require("./native_screens.js");
const { follow, clock } = require("./follow.js");
const { missing } = require("./common.js");

const skip = missing() || browserMissing() || false;
// Text typed key by key.
const typed = (s) => s.split("");
// A menu item by its initial letter, the welcome and the item's
// explanation answered, as a user of -i starts; Escape and the exit windows.
const enter = (letter) => [" ", letter, "Enter", " "];
const leave = ["Escape", " ", " "];
// Each run: its keys, and lines its screens must show on the way (so that a
// run that goes astray is not taken for one that compares well).
const scenarios = {
  "long count, with an offset and a mistake mended": {
    keys: enter("L").concat(typed("9.12.11.5.18"), ["Enter"], typed("13.0.0.0.0 + 1x"), ["Backspace"],
      typed("8"), ["Enter", "Enter"], leave),
    shows: [/^L\.c\. = 9\.12\.11\.5\.18 +M\.d\.c\. = 1,386,478/, /^L\.c\. = 13\.0\.0\.0\.0 plus 18 days/],
  },
  "Western dates, Gregorian and Julian": {
    keys: enter("W").concat(typed("7/4/1776 g"), ["Enter"], typed("12/21/2012 j"), ["Enter"],
      typed("1/1/-3200 g"), ["Enter", "Enter"], leave),
    shows: [/^Gregorian = 4 Jul 1776 /, /^Julian = 21 Dec 2012 /, /^Gregorian = 1 Jan -3200 /],
  },
  "tzolkin/haab over a range that pages": {
    keys: enter("T").concat(typed("4 Ahau 3 Kankin"), ["Enter"], typed("-3000"), ["Enter"], typed("3000"),
      ["Enter"], [" ", " ", " ", "Enter", "Enter"], leave),
    shows: [/^Dates in current era within range/, /^1,872,000 +13\.00\.00\.00\.00/],
  },
  "pictun arithmetic": {
    keys: enter("P").concat(typed("1.11.19.0.0.0.0.0 - 18.0.8.0.16"), ["Enter"],
      typed("19.19.19.19.19.19.17.19 + 1"), ["Enter", "Enter"], leave),
    shows: [/^ +- 00\.00\.00\.18\.00\.08\.00\.16/, /Result exceeds 19\.19\.19\.19\.19\.19\.17\.19!/],
  },
  // At the main menu (the welcome answered): the moving keys, keys it
  // passes over, F4 three times, the output screen (F3), the help (F1).
  "menu keys, F-keys and the date order": {
    keys: [" ", "ArrowDown", "ArrowDown", "ArrowUp", "End", "Home", "PageDown", "PageUp", "Tab",
      "Shift+Tab", "Alt+L", "Ctrl+A", "Shift+F1", "Alt+F2", "Insert", "Delete", "F4", "F4", "F4",
      "F3", " ", "F1", " ", " ", "Escape"].concat(leave),
    shows: [/F4 = Date input: day\/month\/year/, /The results of calculations which are displayed/],
  },
};

test.describe("-i screens equal the native program's", { skip }, () => {
  let b;
  test.before(async () => { b = await start(); });
  test.after(async () => { if (b) await b.close(); });
  for (const [what, { keys, shows }] of Object.entries(scenarios)) {
    test(what, async () => {
      const nat = nativeScreens(["-i"], keys);
      const lines = nat.waits.flatMap((w) => w.text);
      for (const want of shows)
        assert.ok(lines.some((l) => want.test(l.replace(/^[\xb3\xba] ?/, ""))), what + ": no screen shows " + want);
      const page = await open(b, "?mode=interactive&speed=0&" + clock);
      try {
        await follow(page, nat, keys, what);
        assert.deepStrictEqual(page.errors, []);
      } finally {
        await page.close();
      }
    });
  }
});
