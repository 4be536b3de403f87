#!/usr/bin/python3
"""raylith for Python over 1,000,000 elements, side by side in one run:

  amplify over 1,000,000 input energies (one pass) beside the same
  Frantz-Nodvik closed form written as one numpy expression (binary64,
  rounded at every step, so not the engine's digits);
  rod over 1,000,000 diameters beside raylith-calc making (and printing)
  the same rows, per element;
  and the peak resident memory of one rod call and one amplify call over
  10,000,000 elements, each in a process of its own, per element beyond
  the result arrays themselves.

    PYTHONPATH=BUILD/python bench/python_bench.py [RAYLITH_CALC [repetitions]]
    PYTHONPATH=BUILD/python bench/python_bench.py --small [RAYLITH_CALC]

RAYLITH_CALC defaults to the raylith-calc of the build tree the module comes
from (BUILD/cli/raylith-calc), else the one on PATH; without one the
comparison with it is left out. --small runs every part over a few thousand
elements once: a check that the script still works, whose figures mean
nothing. The best of the repetitions counts (other work only ever slows a
run); the three take turns so that a change of load falls on all alike.
"""
import os
import re
import shutil
import subprocess
import sys
import time

import numpy as np

import raylith

SMALL = "--small" in sys.argv[1:]
ARGUMENTS = [a for a in sys.argv[1:] if a != "--small"]


def calc_program():
    if ARGUMENTS and not ARGUMENTS[0].startswith("--"):
        return ARGUMENTS[0]
    beside = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(raylith.__file__))), "..", "cli",
                          "raylith-calc")
    if os.access(beside, os.X_OK):
        return os.path.normpath(beside)
    return shutil.which("raylith-calc")


def kib(field):
    """A VmRSS or VmHWM figure of this process, KiB."""
    with open("/proc/self/status") as status:
        return int(re.search(field + r":\s+(\d+)", status.read()).group(1))


def peak_bytes_per_element(command, count):
    """In this process, alone: the peak resident memory one call over `count` elements adds, beyond
    its inputs (made before) and its result arrays, per element."""
    nd_yag = raylith.media()[0]
    values = np.linspace(0.1, 2, count) if command == "rod" else np.linspace(1e-3, 5, count)

    def call():
        if command == "rod":
            return raylith.rod(nd_yag, diameter=values, stored_energy=2)
        return raylith.amplify(nd_yag, diameter=0.6, stored_energy=2, input_energy=values)

    raylith.rod(nd_yag, diameter=values[:10], stored_energy=2)  # the module's own start-up, not the call's
    before = kib("VmRSS")
    with open("/proc/self/clear_refs", "w") as clear:
        clear.write("5")  # the peak starts again from here
    result = call()
    peak = kib("VmHWM")
    result_bytes = sum(getattr(result, name).nbytes for name in result.__dataclass_fields__
                       if isinstance(getattr(result, name), np.ndarray) and getattr(result, name).dtype == np.float64)
    return ((peak - before) * 1024 - result_bytes) / count, result_bytes / count


if ARGUMENTS[:1] == ["--memory"]:
    # A child of the run below: one measurement in a fresh process.
    beyond, results = peak_bytes_per_element(ARGUMENTS[1], int(ARGUMENTS[2]))
    print(f"{beyond:.1f} {results:.1f}")
    sys.exit(0)

COUNT = 4_000 if SMALL else 1_000_000
MEMORY_COUNT = 4_000 if SMALL else 10_000_000
calc = calc_program()
repetitions = 1 if SMALL else int(ARGUMENTS[1]) if len(ARGUMENTS) > 1 else 5

energies = np.linspace(1e-3, 5, COUNT)
diameters = np.linspace(0.1, 2, COUNT)

# The closed form's constants, from the engine itself, for the same Nd:YAG rod.
nd_yag = raylith.media()[0]
rod = raylith.rod(nd_yag, diameter=0.6, stored_energy=2)
area, fsat = rod.area, nd_yag.saturation_fluence  # a four-level medium: Fsat = Es
g0 = rod.ln_gain


def closed_form():
    return area * fsat * np.log1p(np.exp(g0) * np.expm1(energies / (area * fsat)))


def amplify():
    return raylith.amplify(nd_yag, diameter=0.6, stored_energy=2, input_energy=energies)


def rods():
    return raylith.rod(nd_yag, diameter=diameters, stored_energy=2)


def calc_rows():
    subprocess.run([calc, "rod", "1", "--diameter", f"0.1:2:{COUNT}", "--stored-energy", "2", "--format", "csv"],
                   stdout=subprocess.DEVNULL, check=True)


def seconds(run):
    start = time.perf_counter()
    run()
    return time.perf_counter() - start


# The engine's digits differ from binary64's at every step, but not by much.
assert np.allclose(amplify().output_energy, closed_form(), rtol=1e-9)
runs = [("numpy", closed_form), ("amplify", amplify), ("rod", rods)] + ([("calc", calc_rows)] if calc else [])
best = {}
for _ in range(repetitions):
    for name, run in runs:
        best[name] = min(best.get(name, float("inf")), seconds(run))


def memory(command):
    done = subprocess.run([sys.executable, os.path.abspath(__file__), "--memory", command, str(MEMORY_COUNT)],
                          capture_output=True, text=True, check=True)
    return [float(figure) for figure in done.stdout.split()]


print(f"cores: {os.cpu_count()}, elements: {COUNT}, best of {repetitions}" + (" (--small: no figures)" if SMALL else ""))
print(f"numpy closed form      {best['numpy']:8.3f} s")
print(f"raylith.amplify        {best['amplify']:8.3f} s   {best['amplify'] / best['numpy']:.2f} x numpy")
print(f"raylith.rod            {best['rod']:8.3f} s   {best['rod'] / COUNT * 1e9:7.0f} ns per element")
if calc:
    print(f"raylith-calc rod rows  {best['calc']:8.3f} s   {best['calc'] / COUNT * 1e9:7.0f} ns per element")
else:
    print("raylith-calc rod rows  (no raylith-calc found: give its path)")
for command in ("rod", "amplify"):
    beyond, results = memory(command)
    print(f"peak memory, {command} of {MEMORY_COUNT} elements: {beyond:.1f} bytes an element beyond the "
          f"{results:.0f} of its result arrays")
