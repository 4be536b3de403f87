#!/usr/bin/env python3
"""Turns the window measurements into their section of docs/performance.md.

    window_report.py window.json startup.txt performance.md machine command
"""
import json
import statistics
import sys

BEGIN = "<!-- BEGIN window: written by bench/run_window_benchmarks.sh -->"
END = "<!-- END window -->"


def action_medians(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    medians = {}
    for run in runs:
        if run.get("aggregate_name") == "median":
            unit = run.get("time_unit", "us")
            scale = {"ns": 0.001, "us": 1.0, "ms": 1000.0}[unit]
            medians[run["run_name"]] = run["real_time"] * scale
    return medians


def startup_medians(path):
    times, memory = {}, {}
    with open(path) as f:
        for line in f:
            program, microseconds, kilobytes = line.split()
            times.setdefault(program, []).append(int(microseconds) / 1000.0)
            memory.setdefault(program, []).append(int(kilobytes))
    return ({p: statistics.median(v) for p, v in times.items()},
            {p: statistics.median(v) for p, v in memory.items()}, len(times["raylith_startup_probe"]))


def main():
    window_json, startup_txt, performance_md, machine, command = sys.argv[1:6]
    actions = action_medians(window_json)
    times, memory, runs = startup_medians(startup_txt)
    ours, theirs = "raylith_startup_probe", "raylith_minimal_window"
    time_ratio = times[ours] / times[theirs]
    memory_ratio = memory[ours] / memory[theirs]

    def verdict(ok):
        return "met" if ok else "missed"

    click = actions.get("Button1ClickFirstMedium", float("nan"))
    lines = [
        BEGIN,
        "",
        "## The window: one whole action, start-up and memory",
        "",
        f"- Machine: {machine}",
        f"- Command: `{command}`",
        "- One whole action: a real click on \"calculate\" through QTest on the offscreen window (press and",
        "  release delivered through the application object, the handler run, the parameter list, gain field",
        "  and pump labels rewritten); median of 15 repetitions. The repaint that Qt does afterwards, from the",
        "  event loop, is shown on its own line: it renders every rewritten text into the backing store.",
        f"- Start-up: wall time from starting the process until it has ended right after its window was",
        f"  exposed under Xvfb (xcb), and peak resident memory from GNU time; median of {runs} start-ups each,",
        "  the two programs taking turns. The reference is bench/minimal_window.cpp: a QApplication and one",
        "  empty 550 × 240 QWidget.",
        "",
        "| goal | ours | reference | ratio | limit | result |",
        "|---|---:|---:|---:|---:|---|",
        f"| one whole action (`Button1Click`, first medium) | {click:.1f} µs | | | 50 µs | {verdict(click < 50)} |",
    ]
    ruby = actions.get("Button1ClickRuby")
    if ruby is not None:
        lines.append(f"| one whole action, ruby (rod length read) | {ruby:.1f} µs | | | 50 µs | {verdict(ruby < 50)} |")
    repaint = actions.get("Button1ClickAndRepaint")
    if repaint is not None:
        lines.append(f"| the same with Qt's repaint afterwards | {repaint:.1f} µs | | | (none) | |")
    error_report = actions.get("ErrorReportOfAMillionCharacters")
    if error_report is not None:
        lines.append(f"| error report of a 1,000,000-character text, shown and closed | {error_report / 1000:.1f} ms | | | "
                     f"250 ms | {verdict(error_report < 250000)} |")
    qswitch = actions.get("QSwitchRecomputation")
    if qswitch is not None:
        lines.append(f"| Q-switched laser: one recomputation, both plots redrawn | {qswitch / 1000:.1f} ms | | | "
                     f"16 ms | {verdict(qswitch < 16000)} |")
    lines += [
        f"| start-up to the window shown | {times[ours]:.1f} ms | {times[theirs]:.1f} ms | {time_ratio:.2f} | 1.2 | "
        f"{verdict(time_ratio <= 1.2)} |",
        f"| peak memory | {memory[ours] / 1024:.1f} MiB | {memory[theirs] / 1024:.1f} MiB | {memory_ratio:.2f} | 1.1 | "
        f"{verdict(memory_ratio <= 1.1)} |",
        "",
        END,
    ]
    with open(performance_md) as f:
        text = f.read()
    section = "\n".join(lines)
    if BEGIN in text and END in text:
        head, rest = text.split(BEGIN, 1)
        tail = rest.split(END, 1)[1]
        text = head + section + tail
    else:
        placeholder = "## The window: one whole action, start-up and memory"
        if placeholder in text:
            text = text[: text.index(placeholder)].rstrip("\n") + "\n\n" + section + "\n"
        else:
            text = text.rstrip("\n") + "\n\n" + section + "\n"
    with open(performance_md, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
