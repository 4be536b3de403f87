"""raylith-calc's JSON as a program reads it: every line parsed by Python's
json, numbers compared as numbers, and each number's digits compared with the
window's text of it, which the csv of the same run carries.

Usage: json_output_test.py RAYLITH_CALC
"""

import json
import math
import os
import subprocess
import sys

CALC = sys.argv[1]
FAILURES = []

# The fields that hold texts; every other field holds a number or null.
TEXT_KEYS = {"medium", "gain_caption", "source", "sigma_abs_from", "ion_density_from", "error"}
WHOLE_KEYS = {"position", "passes", "pass", "level_count"}


def check(condition, what):
    if not condition:
        FAILURES.append(what)


def run(args, exit_code=0):
    env = dict(os.environ, LC_ALL="C")
    env.pop("XDG_CONFIG_HOME", None)
    env["HOME"] = "/nonexistent"  # no media file of the user's
    done = subprocess.run([CALC] + args, env=env, capture_output=True, text=True, check=False)
    check(done.returncode == exit_code, f"{args}: exit code {done.returncode}, {done.stderr}")
    return done.stdout


class Raw(str):
    """A number's token as the line writes it."""


def objects(args, exit_code=0):
    """Each line twice: as json reads it, and with every number's token kept."""
    lines = run(args + ["--format", "json"], exit_code).splitlines()
    return [(json.loads(line), json.loads(line, parse_float=Raw, parse_int=Raw)) for line in lines]


def csv_rows(args, exit_code=0):
    lines = run(args + ["--format", "csv"], exit_code).splitlines()
    header = lines[0].split(",")
    # No field of these runs holds a comma or a quote.
    return [dict(zip(header, line.split(","))) for line in lines[1:] if line]


def check_command(args, exit_code=0):
    parsed = objects(args, exit_code)
    check(parsed, f"{args}: no JSON")
    csv = csv_rows(args, exit_code)
    check(len(csv) == len(parsed), f"{args}: {len(csv)} csv rows, {len(parsed)} JSON")
    for (values, tokens), window in zip(parsed, csv):
        for key, value in values.items():
            where = f"{args} {key}={tokens[key]!r}"
            if key in TEXT_KEYS:
                check(value is None or isinstance(value, str), where + ": not a string")
                continue
            if value is None:
                check(window[key] == "", where + f": null where csv has {window[key]!r}")
                continue
            expected_type = int if key in WHOLE_KEYS else (int, float)
            check(isinstance(value, expected_type) and not isinstance(value, bool), where + ": not a number")
            check(str(tokens[key]) == window[key], where + f": the window's text is {window[key]!r}")
    return [values for values, _ in parsed]


def main():
    media = check_command(["media"])
    check(len(media) == 19, "media: 19 lines")
    # Ruby, three-level, absorbs at its laser line as it emits: its defaults.
    check((media[4]["sigma_abs"], media[4]["sigma_abs_from"], media[4]["ion_density"], media[4]["ion_density_from"])
          == (2.5e-20, "default", 2.25e19, "default"), f"media ruby {media[4]}")

    report = check_command(["report", "all"])
    ruby = [r for r in report if r["position"] == 5][0]
    # The issue's own values for ruby.
    check(ruby["sigma_las"] == 2.5e-20, f"ruby sigma_las {ruby['sigma_las']}")
    check(ruby["Es"] == 11.4466858789625, f"ruby Es {ruby['Es']}")
    check(ruby["lambda_las"] == 694 and ruby["tau_las_mcs"] == 3000, f"ruby {ruby}")

    rods = check_command(["rod", "all", "--diameter", "0.5:1.5:3", "--stored-energy", "1:4:2"])
    check(len(rods) == 19 * 6, f"rod: {len(rods)} rows")
    first = objects(["rod", "1", "--diameter", "0.5"])[0][1]
    # The pump's brief digits, unit-free: 1.6 J and 6.6E3 W in the window.
    check(first["absorbed_pump_energy"] == "1.6", f"pump energy {first['absorbed_pump_energy']}")
    check(first["absorbed_pump_power"] == "6.6E3", f"pump power {first['absorbed_pump_power']}")

    amplified = check_command(
        ["amplify", "all", "--diameter", "0.6", "--stored-energy", "2", "--input-energy", "0.1",
         "--passes", "1:4:4", "--transmission", "0.8"])
    for row in amplified:
        # What went in and what the medium gave, less the losses, came out.
        balance = row["input_energy"] + row["extracted_energy"] - row["lost_energy"]
        check(math.isclose(balance, row["output_energy"], rel_tol=1e-13),
              f"amplify {row['position']} {row['passes']} passes: {balance} against {row['output_energy']}")
        check(row["passes"] > 1 or row["lost_energy"] == 0, f"one pass loses nothing: {row}")
    yag = [r for r in amplified if r["position"] == 1 and r["passes"] == 1][0]
    # Worked out with the YAG rod of the worked examples: 0.1 J in, 2 J stored.
    check(yag["output_energy"] == 2.08745679187358 and yag["output_energy"] > 1, f"YAG output {yag}")
    # A failed row (an area of 0) and the empty fields of a pulse of 0 J.
    empty = check_command(["amplify", "ruby", "--area", "0:1:2", "--input-energy", "0", "--each-pass", "--passes",
                           "2"], exit_code=1)
    check(empty[0]["error"] == "Floating point division by zero." and empty[0]["output_energy"] is None, f"{empty[0]}")
    check(empty[1]["energy_gain"] is None and empty[1]["pass"] == 1, f"{empty[1]}")

    # The same in a comma locale: JSON writes "." whatever the locale.
    comma = subprocess.run([CALC, "rod", "1", "--diameter", "0,5", "--format", "json"],
                           env=dict(os.environ, LC_ALL="de_DE.UTF-8"), capture_output=True, text=True, check=False)
    check(json.loads(comma.stdout)["area"] == 0.1963495375, f"comma locale: {comma.stdout}{comma.stderr}")

    for failure in FAILURES[:20]:
        print(failure)
    print(f"{len(FAILURES)} failures")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
