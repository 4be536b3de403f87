#!/usr/bin/python3
"""A rod sized and an amplifier swept with raylith, plotted with matplotlib.

    python3 docs/python_example.py [PICTURE]    (default: docs/python-amplifier.png beside this script)
"""
import pathlib
import sys

import matplotlib

matplotlib.use("Agg")  # a file, no window
import matplotlib.pyplot as plt
import numpy as np

import raylith

# A Nd:YAG rod of 6 mm storing 2 J: its area, gain and pump, as the window shows them.
rod = raylith.rod("YAG:Nd (Good", diameter=0.6, stored_energy=2)
print("area", raylith.format_general(rod.area), "cm^2; gain", rod.texts["gain"],
      "; absorbed pump", rod.texts["absorbed_pump_energy"])

# A rod of the same size storing 0.3 J (a small-signal gain of about e^5) amplifying pulses from
# 10 uJ to 2 J, in one, two and four passes.
input_energy = np.geomspace(1e-5, 2, 200)
figure, (energy_axes, efficiency_axes) = plt.subplots(1, 2, figsize=(10, 4), layout="constrained")
for passes in (1, 2, 4):
    result = raylith.amplify(1, diameter=0.6, stored_energy=0.3, input_energy=input_energy, passes=passes,
                             transmission=0.95)
    energy_axes.loglog(input_energy, result.energy_gain, label=f"{passes} pass{'es' if passes > 1 else ''}")
    efficiency_axes.semilogx(input_energy, result.extraction_efficiency,
                             label=f"{passes} pass{'es' if passes > 1 else ''}")
single = raylith.amplify(1, diameter=0.6, stored_energy=2, input_energy=0.1)
print("0.1 J in, one pass:", raylith.format_general(single.output_energy), "J out")

energy_axes.set(xlabel="input energy, J", ylabel="energy gain", title="Nd:YAG, d 0.6 cm, 0.3 J stored")
efficiency_axes.set(xlabel="input energy, J", ylabel="extraction efficiency", title="transmission 0.95 between passes")
for axes in (energy_axes, efficiency_axes):
    axes.grid(True, which="both", alpha=0.3)
    axes.legend()
picture = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).with_name("python-amplifier.png")
figure.savefig(picture, dpi=100)
print("wrote", picture)
