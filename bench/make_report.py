#!/usr/bin/env python3
"""Turns one JSON run of raylith_bench into the benchmark section of
docs/performance.md.

Only the part between the two markers below is rewritten; the rest of the
file (the window's figures, which its own script measures) is kept as it
is. A missing file is created with an empty window section.
"""

import json
import re
import sys
from pathlib import Path

BEGIN = "<!-- BEGIN conversions: written by bench/run_benchmarks.sh -->"
END = "<!-- END conversions -->"

# (goal, our case, their case, the largest ratio that meets the goal)
GOALS = [
    ("`FormatGeneral` of binary64 ≤ `std::to_chars(double, general, 15)`",
     "Binary64_Raylith_FormatGeneral", "Binary64_std_to_chars_general_15", 1.0),
    ("`FormatGeneral` of extended ≤ `std::to_chars(long double, general, 15)`",
     "Extended_Raylith_FormatGeneral", "Extended_std_to_chars_general_15", 1.0),
    ("`FormatBrief` ≤ `std::to_chars(double, general, 2)`",
     "Brief_Raylith_FormatBrief", "Brief_std_to_chars_general_2", 1.0),
    ("`ParseDecimal` ≤ 0.5 × `strtold`",
     "Parse_Raylith_ParseDecimal", "Parse_strtold", 0.5),
    ("`ParseDecimal` ≤ 2 × `fast_float::from_chars` (double)",
     "Parse_Raylith_ParseDecimal", "Parse_fast_float_double", 2.0),
]

GROUPS = [
    ("binary64 to text, 15 digits", "Binary64_"),
    ("extended to text, 15 digits", "Extended_"),
    ("binary64 to text, 2 digits", "Brief_"),
    ("text to number", "Parse_"),
    ("physics end to end, per medium or per gain update (no goal)", "Physics_"),
]

WINDOW_SECTION = """## The window: one whole action, start-up and memory

Placeholder, to be filled later. These goals are measured by the window's
own script under Xvfb, not by `raylith_bench`:

- One whole action (`Button1Click` through a real click on the offscreen
  window, list refresh and labels included): median under 50 microseconds.
  Not measured yet.
- Start-up to the window shown, and peak memory, against a minimal Qt
  Widgets window: no more than 1.2× the time and 1.1× the memory.
  Not measured yet.
"""


def load_medians(path):
    data = json.loads(Path(path).read_text())
    medians, cvs, per_item = {}, {}, {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "aggregate":
            continue
        name = re.sub(r"^BM_", "", b["run_name"])
        aggregate = b["aggregate_name"]
        if aggregate == "median":
            medians[name] = float(b["real_time"])
            if "items_per_second" in b:
                per_item[name] = 1e9 / float(b["items_per_second"])
        elif aggregate == "cv":
            cvs[name] = float(b["real_time"])
    return data["context"], medians, cvs, per_item


def section(context, medians, cvs, per_item, machine, command):
    lines = [BEGIN, "", "## The conversions beside the standard libraries", ""]
    lines += [f"- Machine: {machine}",
              f"- Run: {context.get('date', '?')}. The cases are built in Release; Google Benchmark "
              f"reports its own Debian-built library as `{context.get('library_build_type', '?')}`, "
              "which concerns only its harness, not the measured loops.",
              f"- Command: `{command}`",
              "- Inputs: one seeded mix of 2048 values (2048 texts for parsing) per group, the same "
              "for every case of the group: 40 % everyday values (the catalogue's constants such as "
              "8.8e-19, 1.064e-6 and 2.5e-4, derived values and worked results such as 0.1963495375 "
              "and 26789405349.2712, short typed numbers), the rest small (below 1e-5), middling, huge "
              "(above 1e15) and subnormal; the extended mix adds full 64-bit significands, magnitudes "
              "beyond the binary64 range and extended subnormals.",
              "- Each figure is the median over the repetitions of the time for the whole mix, divided "
              "by its size. A ratio is our median over theirs, from the same run; the repetitions of "
              "all cases are interleaved at random.",
              "- `fast_float` is Debian's `libfast-float-dev`; {fmt} is `libfmt-dev`, double-conversion "
              "`libdouble-conversion-dev`.",
              ""]
    lines += ["| goal | ours (ns/value) | theirs (ns/value) | ratio | limit | result |",
              "|---|---:|---:|---:|---:|---|"]
    for goal, ours, theirs, limit in GOALS:
        if ours not in medians or theirs not in medians:
            lines.append(f"| {goal} | – | – | – | {limit:g} | not measured |")
            continue
        ratio = medians[ours] / medians[theirs]
        verdict = "met" if ratio <= limit else "missed"
        lines.append(f"| {goal} | {per_item[ours]:.1f} | {per_item[theirs]:.1f} | "
                     f"{ratio:.2f} | {limit:g} | {verdict} |")
    lines += ["", "All cases of the run:", "",
              "| group | case | median ns per item | variation between repetitions |",
              "|---|---|---:|---:|"]
    for title, prefix in GROUPS:
        for name in sorted(n for n in medians if n.startswith(prefix)):
            cv = f"{100 * cvs[name]:.1f} %" if name in cvs else "–"
            lines.append(f"| {title} | `{name[len(prefix):]}` | {per_item.get(name, float('nan')):.1f} | {cv} |")
    lines += ["", END]
    return "\n".join(lines) + "\n"


def main():
    results, target, machine, command = sys.argv[1:5]
    context, medians, cvs, per_item = load_medians(results)
    new_section = section(context, medians, cvs, per_item, machine, command)
    path = Path(target)
    if path.exists() and BEGIN in path.read_text() and END in path.read_text():
        text = path.read_text()
        start = text.index(BEGIN)
        stop = text.index(END) + len(END)
        rest = text[stop:]
        text = text[:start] + new_section.rstrip("\n") + rest
    else:
        text = ("# Performance\n\n"
                "How fast Raylith is, measured on this project's own machines by the project's own "
                "scripts. Speed is never asserted by a test: these figures are the record.\n\n"
                + new_section + "\n" + WINDOW_SECTION)
    path.write_text(text)


if __name__ == "__main__":
    main()
