// The README's picture of the page, taken by the headless Chromium: the
// converter after a long count typed at -i, and the form's answer beside it.
//     node web/picture.js docs/images/web.png
"use strict";
const path = require("path");
const { start, open } = require("./tests/browser.js");
const { untilWait, answer } = require("./tests/follow.js");

async function main(out) {
  const b = await start();
  try {
    const page = await open(b, "?mode=interactive&speed=0&clock=2012-12-21T12:00");
    await page.setViewport({ width: 1400, height: 760 });
    const keys = [" ", "L", "Enter", " "].concat("9.12.11.5.18".split(""), ["Enter"]);
    await answer(page, keys);
    await untilWait(page, keys.length + 1);
    await page.select("#form [name=kind]", "round");
    await page.$eval("#form [name=entry]", (e) => { e.value = "4 Ahau 3 Kankin"; });
    await page.type("#form [name=from]", "1900");
    await page.type("#form [name=to]", "2100");
    await page.click("#form button[type=submit]");
    await page.screenshot({ path: out });
  } finally {
    await b.close();
  }
}

main(path.resolve(process.argv[2] || "docs/images/web.png")).catch((e) => {
  console.error("picture: " + e.message);
  process.exit(1);
});
