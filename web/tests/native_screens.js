// The native program on the simulated machine, run with a list of keys:
// the screen it shows at each key wait (keyboard.screens), each key typed
// only when it waits (keyboard.at_waits), as the page's test types them.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { runNative } = require("./common.js");

// Keys as the tests name them: puppeteer's key names, or one character.
const simNames = {
  Enter: "Enter", Escape: "Esc", Backspace: "BS", Tab: "Tab", ArrowUp: "Up", ArrowDown: "Down",
  ArrowLeft: "Left", ArrowRight: "Right", Home: "Home", End: "End", PageUp: "PgUp",
  PageDown: "PgDn", Insert: "Ins", Delete: "Del",
};
// With a modifier: "Alt+L", "Ctrl+A", "Shift+Tab", "Shift+F1" (key codes as the BIOS gives them).
function simKey(k) {
  const combo = /^(Alt|Ctrl|Shift)\+(.+)$/.exec(k);
  if (combo) {
    const [, mod, key] = combo;
    const f = /^F([1-9]|10)$/.exec(key);
    const hex = (code) => "<" + code.toString(16).toUpperCase().padStart(4, "0") + ">";
    if (f) return hex(({ Shift: 0x54, Ctrl: 0x5e, Alt: 0x68 })[mod] + Number(f[1]) - 1 << 8);
    if (mod === "Shift" && key === "Tab") return hex(0x0f00);
    if (mod === "Alt" && /^[A-Z]$/.test(key)) return "<Alt-" + key + ">";
    if (mod === "Ctrl" && /^[A-Z]$/.test(key)) return String.fromCharCode(key.charCodeAt(0) & 0x1f);
    throw new Error("no key " + k);
  }
  if (simNames[k]) return "<" + simNames[k] + ">";
  if (/^F([1-9]|10)$/.test(k)) return "<" + k + ">";
  if (k.length === 1) return k;
  throw new Error("no key " + k);
}

// A description value with every byte but letters and digits as \xHH.
function escaped(text) {
  return text.replace(/[^A-Za-z0-9]/g, (c) => "\\x" + c.charCodeAt(0).toString(16).padStart(2, "0"));
}

// Runs quenvar with args and keys; answers { status, waits: [{ text, attrs, cursor }] }
// where text holds 25 rows of raw bytes (latin1 strings) and attrs 25 arrays.
function nativeScreens(args, keys, extra) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quenvar-native-"));
  try {
    const notes = path.join(dir, "screens.txt");
    const desc = path.join(dir, "machine.txt");
    fs.writeFileSync(desc, [
      "keyboard.keys = " + escaped(keys.map(simKey).join("")),
      "keyboard.at_waits = 1",
      "keyboard.screens = " + notes,
    ].concat(extra || []).join("\n") + "\n");
    const r = runNative(args, "", { TOOLKIT_MACHINE: desc });
    const raw = fs.existsSync(notes) ? fs.readFileSync(notes).toString("latin1") : "";
    const waits = [];
    for (const block of raw.split("--\n").slice(0, -1)) {
      const lines = block.split("\n");
      const text = lines.slice(0, 25);
      const attrs = lines.slice(26, 51).map((l) => {
        const a = [];
        for (let i = 0; i < 160; i += 2) a.push(parseInt(l.substr(i, 2), 16));
        return a;
      });
      const c = lines[51].split(" ").map(Number);
      waits.push({ text, attrs, cursor: c[3] & 0x20 ? null : { row: c[1], col: c[2] } });
    }
    return { status: r.status, waits, stdout: r.stdout };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

module.exports = { nativeScreens, simKey };
