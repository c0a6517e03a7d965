// Following a run key by key: the page's screen at each key wait against
// the native program's at the same wait.
"use strict";
const assert = require("node:assert");

const clock = "clock=1991-12-25T12:00";  // the simulated machine's own start

// Waits until the page's program waits for its nth key (1 = the first).
async function untilWait(page, n) {
  await page.waitForFunction((k) => {
    const s = quenvarState();
    return s.ended || (s.waiting && s.waits >= k);
  }, { timeout: 30000, polling: 5 }, n);
  return page.evaluate(() => quenvarState());
}

function sameScreen(web, nat, where) {
  for (let r = 0; r < 25; ++r) {
    const want = Array.from(nat.text[r], (c) => c.charCodeAt(0));
    if (want.join() !== web.codes[r].join())
      assert.fail(where + ": row " + r + " differs\n page:   " + web.text[r] +
        "\n native: " + nat.text[r].replace(/[\x80-\xff]/g, "#"));
    assert.deepStrictEqual(web.attrs[r], nat.attrs[r], where + ": attributes of row " + r);
  }
  assert.deepStrictEqual(web.cursor, nat.cursor, where + ": cursor");
}

// A key as a user presses it, a modifier held down for "Alt+L", "Shift+Tab".
async function press(page, key) {
  const combo = /^(Alt|Ctrl|Shift)\+(.+)$/.exec(key);
  if (!combo) return page.keyboard.press(key);
  const held = combo[1] === "Ctrl" ? "Control" : combo[1];
  await page.keyboard.down(held);
  await page.keyboard.press(/^[A-Z]$/.test(combo[2]) ? "Key" + combo[2] : combo[2]);
  await page.keyboard.up(held);
}

// Types each key when the page's program waits for it, as a user answers
// the screens; answers the screen's text before the last key.
async function answer(page, keys) {
  let before = null;
  for (let i = 0; i < keys.length; ++i) {
    await untilWait(page, i + 1);
    if (i === keys.length - 1) before = await page.evaluate(() => quenvarScreen().text);
    await press(page, keys[i]);
  }
  return before;
}

// Plays keys into the page at each wait and compares each screen.
async function follow(page, nat, keys, what) {
  assert.ok(nat.waits.length >= 2, what + ": the native program waited " + nat.waits.length + " times");
  for (let i = 0; i < nat.waits.length; ++i) {
    const s = await untilWait(page, i + 1);
    if (s.ended) assert.fail(what + ": the page's program ended at wait " + (i + 1) + " of " + nat.waits.length);
    sameScreen(await page.evaluate(() => quenvarScreen()), nat.waits[i], what + ", wait " + i + " (next key " + keys[i] + ")");
    if (i < keys.length) await press(page, keys[i]);
    else break;
  }
}

module.exports = { untilWait, sameScreen, follow, press, answer, clock };
