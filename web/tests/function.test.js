// The command-line function in node, against the native program: the same
// status and the same bytes of standard output and standard error.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const path = require("path");
const { site, random, runNative, missing } = require("./common.js");
const { subcommands, entry, optionSets, refused } = require("./entries.js");

const skip = missing() || false;
let quenvar;
test.before(async () => {
  if (!skip) quenvar = await require(path.join(site, "quenvar-run.js")).load();
});

function same(args, input, what) {
  const web = quenvar.run(args, input);
  const nat = runNative(args, input);
  const where = what + ": quenvar " + args.join(" ");
  assert.strictEqual(web.status, nat.status, where + ": status");
  assert.ok(Buffer.from(web.stderr).equals(nat.stderr), where + ": stderr\n" +
    Buffer.from(web.stderr).toString("latin1") + "\n---native---\n" + nat.stderr.toString("latin1"));
  if (!Buffer.from(web.stdout).equals(nat.stdout)) {
    const a = Buffer.from(web.stdout).toString("latin1").split("\n");
    const b = nat.stdout.toString("latin1").split("\n");
    let i = 0;
    while (i < a.length && a[i] === b[i]) ++i;
    assert.fail(where + ": stdout differs at line " + (i + 1) + "\nweb:    " + a[i] + "\nnative: " + b[i]);
  }
  return web;
}

// A thousand entries of each subcommand under every option set, as lines
// of standard input (the entry "-"): one run of each side a set.
for (const sub of subcommands) {
  test("batch entries of " + sub + " under every option set", { skip }, () => {
    const sets = optionSets(sub);
    sets.forEach((set, i) => {
      const r = random(1000 * subcommands.indexOf(sub) + i + 1);
      const lines = [];
      for (let k = 0; k < 1000; ++k) lines.push(entry(sub, r, set.dmy));
      same(set.options.concat([sub, "-"]), lines.join("\n") + "\n", sub + " set " + i);
    });
  });
}

// Entries given as arguments, as a user types them, refused ones included.
test("entries as arguments, and sequence counts", { skip }, () => {
  const r = random(77);
  for (const sub of subcommands) {
    for (let k = 0; k < 60; ++k) {
      const args = [];
      if (r() < 0.5) args.push("--json");
      const e = entry(sub, r, false);
      if (sub === "round" && r() < 0.8) args.push(sub, ...splitRound(e));
      else if (sub === "lc" && e.includes(" ")) args.push(sub, ...e.split(" "));
      else args.push(sub, e);
      if (sub === "sequence" && r() < 0.7) args.push(String(r.int(0, 30)));
      same(args, "", "argument");
    }
  }
});

// A round entry's year range is two words of its own on the command line.
function splitRound(e) {
  const w = e.split(" ");
  return w.length === 6 ? [w.slice(0, 4).join(" "), w[4], w[5]] : [e];
}

test("refused entries and usage errors: status and message", { skip }, () => {
  const refusedCases = [["lc"], ["nosuch", "1"], ["--correlation"], ["--correlation", "nobody", "lc", "1.1.1.1.1"],
    ["--bearers", "3", "lc", "1.1.1.1.1"], ["--month-base", "x", "date", "1/1/2000"],
    ["lc", "1.1.1.1.1", "extra", "words"], ["round", "4 Ahau 3 Kankin", "2000"], ["sequence", "1/1/2000", "x"],
    ["pictun", "1.2.3.4.5.6.7.8 - 8.7.6.5.4.3.2.1"], ["lc", "99.99.99.99.99"], ["date", "2/30/1999"]];
  for (const c of refusedCases) {
    const web = same(c, "", "refused");
    assert.notStrictEqual(web.status, 0, c.join(" ") + " was not refused");
    assert.ok(web.stderr.length > 0, c.join(" ") + ": no message");
  }
  for (const c of [["--help"], ["--version"]]) same(c, "", "usage");
  // Malformed entries of every kind under every subcommand.
  const r = random(5);
  for (let k = 0; k < 100; ++k) same([r.pick(subcommands), refused(r)], "", "malformed");
  // Refused lines in a batch say their line number and go on.
  same(["lc", "-"], "1.1.1.1.1\nbad\n2.2.2.2.2\n", "batch");
});
