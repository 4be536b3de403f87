#!/usr/bin/python3
"""raylith for Python over 1,000,000 elements, side by side in one run:

  amplify over 1,000,000 input energies (one pass) beside the same
  Frantz-Nodvik closed form written as one numpy expression (binary64,
  rounded at every step, so not the engine's digits);
  rod over 1,000,000 diameters beside raylith-calc making (and printing)
  the same rows, per element.

    PYTHONPATH=BUILD/python bench/python_bench.py BUILD/cli/raylith-calc [repetitions]

The best of the repetitions counts (other work only ever slows a run); the
three take turns so that a change of load falls on all alike.
"""
import os
import subprocess
import sys
import time

import numpy as np

import raylith

COUNT = 1_000_000
calc = sys.argv[1]
repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 5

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
best = {}
for _ in range(repetitions):
    for name, run in (("numpy", closed_form), ("amplify", amplify), ("rod", rods), ("calc", calc_rows)):
        best[name] = min(best.get(name, float("inf")), seconds(run))

print(f"cores: {os.cpu_count()}, elements: {COUNT}, best of {repetitions}")
print(f"numpy closed form      {best['numpy']:8.3f} s")
print(f"raylith.amplify        {best['amplify']:8.3f} s   {best['amplify'] / best['numpy']:.2f} x numpy")
print(f"raylith.rod            {best['rod']:8.3f} s   {best['rod'] / COUNT * 1e9:7.0f} ns per element")
print(f"raylith-calc rod rows  {best['calc']:8.3f} s   {best['calc'] / COUNT * 1e9:7.0f} ns per element")
