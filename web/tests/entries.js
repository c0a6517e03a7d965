// Random entries of each subcommand, some refused, and the option sets they
// are run under: the same entries feed the function and the native program.
"use strict";

const days = ["Imix", "Ik", "Akbal", "Kan", "Chicchan", "Cimi", "Manik", "Lamat", "Muluc", "Oc",
  "Chuen", "Eb", "Ben", "Ix", "Men", "Cib", "Caban", "Eznab", "Cauac", "Ahau"];
const months = ["Pop", "Uo", "Zip", "Zotz", "Tzec", "Xul", "Yaxkin", "Mol", "Chen", "Yax", "Zac",
  "Ceh", "Mac", "Kankin", "Muan", "Pax", "Kayab", "Cumku", "Uayeb"];
// Correlations by name, by prefix, in another case, and free numbers.
const correlations = [null, "Smiley", "owen", "Makemson", "SPINDEN", "Kelley", "Thompson",
  "Kreich", "Hochleitner", "Escalona Ramos", "Weitzel", "3", "600000"];

// A few malformed entries of every kind, mixed into each list.
function refused(r) {
  return r.pick(["", "x", "9..1", "1.2.3.4.5.6.7.8.9", "99.99.99.99.99", "13/45/2000", "0/0/0",
    "4 Ahau", "4 Ahau 3", "14 Imix 0 Pop", "1 Nothing 2 Pop", "1.2.3 * 4.5.6", "--", "-5",
    "12/25/1991x", "9.12.11.5.18 +", "1 Imix 25 Pop", "\t", "12.13.14.15.16.17.18.19 + 1"]);
}

function longCount(r) {
  const places = r() < 0.8 ? 5 : r.int(1, 8);
  const p = [];
  for (let i = 0; i < places; ++i) p.push(r.int(0, i === places - 2 ? 17 : 19));
  if (places === 5) p[0] = r.int(0, 19);
  return p.join(".");
}

function western(r) {
  const y = r() < 0.7 ? r.int(-3200, 3200) : r.int(1, 2100);
  const m = r.int(1, 12), d = r.int(1, r() < 0.95 ? 28 : 31);
  const suffix = r.pick(["", "", "g", "j", "G", "J"]);
  return { mdy: m + "/" + d + "/" + y + suffix, dmy: d + "/" + m + "/" + y + suffix };
}

function roundEntry(r) {
  const s = r.int(1, 13) + " " + r.pick(days) + " " + r.int(0, 20) + " " + r.pick(months);
  if (r() < 0.5) return s;
  const from = r.int(-3000, 3000);
  return s + " " + from + " " + (from + r.int(0, 120));
}

function pictunNumber(r) {
  const p = [];
  for (let i = 0; i < 8; ++i) p.push(r.int(0, i === 6 ? 17 : 19));
  return p.join(".");
}

// One entry of a subcommand as a batch line (order: d/m/y when dmy).
function entry(sub, r, dmy) {
  if (r() < 0.05) return refused(r);
  switch (sub) {
    case "lc": {
      const lc = longCount(r);
      return r() < 0.3 ? lc + " " + (r() < 0.5 ? "+" : "-") + r.int(0, 400000) : lc;
    }
    case "date": { const w = western(r); return dmy ? w.dmy : w.mdy; }
    case "round": return roundEntry(r);
    case "pictun": return pictunNumber(r) + (r() < 0.5 ? " + " : " - ") + pictunNumber(r);
    case "sequence": {
      if (r() < 0.5) return longCount(r);
      const w = western(r);
      return dmy ? w.dmy : w.mdy;
    }
  }
  throw new Error("no subcommand " + sub);
}

// Every option set: each correlation, year-bearer set, month base, text
// and JSON, and the d/m/y order where Western dates are typed.
function optionSets(sub) {
  const sets = [];
  const dmys = sub === "date" || sub === "sequence" ? [false, true] : [false];
  for (const c of correlations)
    for (const bearers of ["0", "1", "2"])
      for (const base of ["0", "1"])
        for (const json of [false, true])
          for (const dmy of dmys) {
            const o = [];
            if (c !== null) o.push("--correlation", c);
            o.push("--bearers", bearers, "--month-base", base);
            if (json) o.push("--json");
            if (dmy) o.push("--dmy");
            sets.push({ options: o, dmy: dmy });
          }
  return sets;
}

const subcommands = ["lc", "date", "round", "pictun", "sequence"];

module.exports = { subcommands, entry, optionSets, refused, days, months };
