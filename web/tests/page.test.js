// The page's other duties in a headless Chromium: the whole demonstration
// at speed 0 against the native program and at its own pace, the log file
// and the printer's output offered for download, a recording kept in the browser's storage
// and replayed after a reload (against the native program holding the
// same recording), the conversion form and the function against the command
// line, today told from the browser's own date and time zone, the screen as
// drawn and its key buttons, the type-ahead buffer, and
// the page opened from a file or in a browser without WebAssembly.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { start, open, browserMissing } = require("./browser.js");
const { nativeScreens } = require("./native_screens.js");
const { follow, untilWait, sameScreen, answer, clock } = require("./follow.js");
const { missing, native, runNative, site } = require("./common.js");

const skip = missing() || browserMissing() || false;
const viewer = (n) => Array(n).fill(" ");  // a viewer who answers each window

// The native program with another settings block: a copy of it with the
// block put where the program finds its own.
function nativeWithBlock(block, dir) {
  const exe = fs.readFileSync(native);
  const at = exe.indexOf(Buffer.from(block.subarray(0, 12)));
  assert.ok(at >= 0, "the native program holds no settings block");
  Buffer.from(block).copy(exe, at);
  const copy = path.join(dir, "quenvar");
  fs.writeFileSync(copy, exe, { mode: 0o755 });
  return copy;
}

test.describe("the page", { skip }, () => {
  let b;
  test.before(async () => { b = await start(); });
  test.after(async () => { if (b) await b.close(); });

  test("the whole demonstration at speed 0: every key wait as the native program's", async () => {
    const keys = viewer(40);
    const nat = nativeScreens([], keys);
    assert.strictEqual(nat.status, 0);
    const page = await open(b, "?speed=0&" + clock);
    try {
      await follow(page, nat, keys, "demonstration");
      await page.waitForFunction(() => quenvarState().ended, { timeout: 30000 });
      assert.strictEqual(await page.evaluate(() => quenvarState().status), 0);
      assert.deepStrictEqual(page.errors, []);
    } finally {
      await page.close();
    }
  });

  test("the demonstration at its own pace: a scripted key every half second, the windows waiting", async () => {
    // The script's first keys: six Downs and Enter bring the welcome window
    // (the first key wait); after it, three Downs and Enter bring About
    // Today's explanation (the second).
    const page = await open(b, "?" + clock);
    try {
      const t0 = Date.now();
      await untilWait(page, 1);
      const first = Date.now() - t0;
      assert.ok(first >= 3000 && first < 20000, "seven scripted keys took " + first + " ms");
      const t1 = Date.now();
      await page.keyboard.press("Space");
      const at = await untilWait(page, 2);
      const next = Date.now() - t1;
      assert.ok(next >= 1800 && next < 15000, "four scripted keys took " + next + " ms");
      // The explanation window waits for the viewer, however long.
      await new Promise((r) => setTimeout(r, 1500));
      const later = await page.evaluate(() => quenvarState());
      assert.strictEqual(later.waits, at.waits);
      assert.strictEqual(later.waiting, true);
      assert.ok((await page.evaluate(() => quenvarScreen().text.join("\n"))).includes('"About today" gives'));
    } finally {
      await page.close();
    }
  });

  test("the log file holds what the screen showed, and downloads", async () => {
    const page = await open(b, "?mode=interactive&speed=0&" + clock);
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quenvar-download-"));
    try {
      // The welcome answered, the log on, a long count converted.
      const keys = ["F9", " ", "F9", "L", "Enter", " "].concat("9.12.11.5.18".split(""),
        ["Enter", "Enter"]);
      const shown = await answer(page, keys);  // the conversion, before the last Enter
      await untilWait(page, keys.length + 1);
      const cdp = await page.createCDPSession();
      await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir });
      const link = await page.waitForSelector("#files a[download='QUENVAR.LOG']", { timeout: 10000 });
      await link.click();
      const file = path.join(dir, "QUENVAR.LOG");
      for (let t = 0; t < 100 && !fs.existsSync(file); ++t) await new Promise((r) => setTimeout(r, 50));
      const log = fs.readFileSync(file, "latin1");
      // Every line of the conversion the screen showed.
      const lines = shown.map((l) => l.trimEnd()).filter((l) => /= /.test(l));
      assert.ok(lines.some((l) => l.startsWith("L.c. = 9.12.11.5.18")), shown.join("\n"));
      for (const line of lines) assert.ok(log.includes(line), "the log lacks: " + line + "\n" + log);
    } finally {
      await page.close();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });

  test("a recording made in the page is kept and replays after a reload", async () => {
    const page = await open(b, "?mode=record&speed=0&" + clock);
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quenvar-record-"));
    try {
      await page.evaluate(() => localStorage.clear());
      // Recorded: Enter, Down and F10; x answers the welcome, y and z the exit windows.
      const keys = ["Enter", "x", "ArrowDown", "F10", "y", "z"];
      await answer(page, keys);
      await page.waitForFunction(() => quenvarState().ended, { timeout: 30000 });
      const stored = await page.evaluate(() => localStorage.getItem("quenvar.settingsBlock"));
      assert.ok(stored, "nothing kept in the browser's storage");
      const block = Buffer.from(stored, "base64");
      assert.strictEqual(block.length, 814);
      assert.deepStrictEqual([block.readUInt16LE(14), block.readUInt16LE(16), block.readUInt16LE(18)],
        [0x1c0d, 0x5000, 0x4400]);
      // The next visit replays it, as the native program holding it does.
      const viewerKeys = viewer(12);
      const copy = nativeWithBlock(block, dir);
      const nat = (() => {
        const { runNativeAt } = require("./common.js");
        return runNativeAt(copy, () => nativeScreens([], viewerKeys));
      })();
      await page.goto(b.url + "?speed=0&" + clock);
      await page.evaluate(() => window.quenvarReady);
      await follow(page, nat, viewerKeys, "replay");
      await page.waitForFunction(() => quenvarState().ended, { timeout: 30000 });
    } finally {
      await page.evaluate(() => localStorage.clear()).catch(() => {});
      await page.close();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });

  // Each entry of the form, and the command line the same entry is.
  const forms = [
    [{ kind: "lc", entry: "9.12.11.5.18" }, ["lc", "9.12.11.5.18"]],
    [{ kind: "lc", entry: "13.0.0.0.0 +100", correlation: "Spinden" }, ["--correlation", "Spinden", "lc", "13.0.0.0.0", "+100"]],
    [{ kind: "lc", entry: "9.9" }, ["lc", "9.9"]],
    [{ kind: "date", entry: "7/4/1776" }, ["date", "7/4/1776"]],
    [{ kind: "date", entry: "4/7/1776", calendar: "j", dmy: true }, ["--dmy", "date", "4/7/1776j"]],
    [{ kind: "date", entry: "2/30/1999" }, ["date", "2/30/1999"]],
    [{ kind: "round", entry: "4 Ahau 3 Kankin", from: "1900", to: "2100", bearers: "0", base: "1" },
      ["--bearers", "0", "--month-base", "1", "round", "4 Ahau 3 Kankin", "1900", "2100"]],
    [{ kind: "round", entry: "4 Ahau 8 Cumku", correlation: "free", number: "600000" },
      ["--correlation", "600000", "round", "4 Ahau 8 Cumku"]],
  ];
  test("the conversion form answers as the command line", async () => {
    const page = await open(b, "?mode=interactive&speed=0&" + clock);
    try {
      for (const [f, args] of forms) {
        await page.evaluate((v) => {
          const form = document.getElementById("form");
          form.kind.value = v.kind;
          form.correlation.value = v.correlation || "";
          form.dispatchEvent(new Event("change"));
          form.calendar.value = v.calendar || "";
          form.bearers.value = v.bearers || "2";
          form.base.value = v.base || "0";
          form.dmy.checked = !!v.dmy;
          for (const k of ["entry", "from", "to", "number"]) form[k].value = "";
        }, f);
        for (const k of ["entry", "from", "to", "number"])
          if (f[k]) await page.type("#form [name=" + k + "]", f[k]);
        await page.click("#form button[type=submit]");
        const got = await page.$eval("#answer", (e) => ({ text: e.textContent, status: Number(e.dataset.status) }));
        const nat = runNative(args);
        assert.strictEqual(got.status, nat.status, JSON.stringify(f));
        assert.strictEqual(got.text, nat.stdout.toString("latin1") + nat.stderr.toString("latin1"), JSON.stringify(f));
      }
    } finally {
      await page.close();
    }
  });

  test("the function in the page is the command line's", async () => {
    const page = await open(b, "?mode=interactive&speed=0&" + clock);
    try {
      for (const args of [["--json", "lc", "9.12.11.5.18"], ["round", "4 Ahau 3 Kankin", "-3000", "3000"], ["lc", "x"]]) {
        const r = await page.evaluate((a) => {
          const o = quenvar.run(a);
          return { status: o.status, stdout: Array.from(o.stdout), stderr: Array.from(o.stderr) };
        }, args);
        const nat = runNative(args);
        assert.strictEqual(r.status, nat.status);
        assert.ok(Buffer.from(r.stdout).equals(nat.stdout), args.join(" "));
        assert.ok(Buffer.from(r.stderr).equals(nat.stderr), args.join(" "));
      }
      // The screen's run goes on undisturbed beside the function's.
      assert.strictEqual(await page.evaluate(() => quenvarState().waiting), true);
    } finally {
      await page.close();
    }
  });

  test("today is the browser's local date, in the browser's time zone", async () => {
    // 12:30 on 4 May 2011 in UTC is 02:30 on 5 May fourteen hours east.
    const page = await b.browser.newPage();
    try {
      await page.emulateTimezone("Pacific/Kiritimati");
      await page.evaluateOnNewDocument(() => {
        const Real = Date, fixed = Real.UTC(2011, 4, 4, 12, 30);
        globalThis.Date = class extends Real {
          constructor(...a) { super(...(a.length ? a : [fixed])); }
          static now() { return fixed; }
        };
      });
      await page.goto(b.url + "?mode=interactive&speed=0", { waitUntil: "load" });
      await page.waitForFunction(() => window.quenvarReady !== undefined);
      await page.evaluate(() => window.quenvarReady);
      const out = await page.evaluate(() => new TextDecoder().decode(quenvar.run(["today"]).stdout));
      assert.ok(out.includes("Today's date is Thu 5 May 2011 in the Gregorian calendar."), out);
      assert.ok(out.includes("to Thu 22 Apr 2011 in the Julian calendar."), out);
      // The same day through the date subcommand: the same long count.
      const lc = /the long count for today is ([0-9.]+)\./.exec(out);
      assert.ok(lc, out);
      const byDate = await page.evaluate(() => new TextDecoder().decode(quenvar.run(["date", "5/5/2011"]).stdout));
      assert.ok(byDate.includes("L.c. = " + lc[1]), byDate);
    } finally {
      await page.close();
    }
  });

  test("the screen drawn: code page 437 as Unicode, colours, the screen's own text", async () => {
    const page = await open(b, "?mode=interactive&speed=0&" + clock);
    try {
      await untilWait(page, 1);
      const s = await page.evaluate(() => quenvarScreen());
      assert.strictEqual(s.text[0][0], "\u2554");  // cell C9h, the frame's corner
      assert.strictEqual(s.text[0][1], "\u2550");
      assert.strictEqual(s.codes[0][0], 0xc9);
      const drawn = await page.$$eval("#screen .row", (rows) => rows.map((r) => r.textContent));
      assert.deepStrictEqual(drawn, s.text);
      const corner = await page.$eval("#screen .row span", (e) => e.className);
      assert.strictEqual(corner, "f" + (s.attrs[0][0] & 15) + " b" + ((s.attrs[0][0] >> 4) & 7));
      // A key from the buttons under the screen is the key itself.
      await page.click("#keys button[data-key='5000']");
      await untilWait(page, 2);
      sameScreen(await page.evaluate(() => quenvarScreen()), nativeScreens(["-i"], ["ArrowDown"]).waits[1], "the Down button");
    } finally {
      await page.close();
    }
  });

  test("the printer's output is offered with what the screen showed", async () => {
    const page = await open(b, "?mode=interactive&speed=0&" + clock);
    try {
      const keys = [" ", "F5", "L", "Enter", " "].concat("9.12.11.5.18".split(""), ["Enter"]);
      await answer(page, keys);
      await untilWait(page, keys.length + 1);
      const shown = (await page.evaluate(() => quenvarScreen().text)).map((l) => l.trimEnd()).filter((l) => /= /.test(l));
      const link = await page.waitForSelector("#files a[download='PRN.TXT']", { timeout: 10000 });
      const printed = await link.evaluate((a) => fetch(a.href).then((r) => r.text()));
      assert.ok(shown.length >= 4, shown.join("\n"));
      for (const line of shown) assert.ok(printed.includes(line), "the printer lacks: " + line + "\n" + printed);
    } finally {
      await page.close();
    }
  });

  test("keys typed ahead are kept as the keyboard's buffer keeps them: fifteen", async () => {
    const page = await open(b, "?mode=interactive&speed=0&" + clock);
    try {
      await untilWait(page, 1);
      await page.keyboard.press(" ");  // the welcome window
      await untilWait(page, 2);
      // Twenty keys while the program is busy: the last five are lost.
      await page.evaluate(() => {
        for (let i = 0; i < 20; ++i)
          document.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowDown", bubbles: true }));
      });
      const s = await untilWait(page, 3);
      assert.strictEqual(s.keysLost, 5);
      const nat = nativeScreens(["-i"], [" "].concat(Array(15).fill("ArrowDown")));
      sameScreen(await page.evaluate(() => quenvarScreen()), nat.waits[16], "after fifteen keys typed ahead");
    } finally {
      await page.close();
    }
  });

  test("opened from a file, the page says what to do", async () => {
    const page = await b.browser.newPage();
    try {
      await page.goto("file://" + path.join(site, "index.html"));
      const text = await page.$eval("#notice", (e) => (e.hidden ? "" : e.textContent));
      assert.match(text, /cannot run from a file: serve its folder over http/);
    } finally {
      await page.close();
    }
  });

  test("in a browser without WebAssembly, the page says what to do", async () => {
    const page = await b.browser.newPage();
    try {
      // A browser that has none: the global taken away before any script runs.
      await page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
      await page.goto(b.url, { waitUntil: "load" });
      const text = await page.$eval("#notice", (e) => (e.hidden ? "" : e.textContent));
      assert.match(text, /cannot run WebAssembly, which the converter needs/);
    } finally {
      await page.close();
    }
  });
});
