"""Every float equals the binary64 behind raylith-calc's text for the same inputs."""
import random

import numpy as np
import pytest

import raylith
from raylith import format_general


def test_worked_values_of_the_amplifier():
    # Nd:YAG, d 0.6 cm, E 2 J, Ein 0.1 J; ruby, d 0.8 cm, E 3 J, Ein 0.5 J, 2 passes, T 0.9.
    nd_yag = raylith.amplify(1, diameter=0.6, stored_energy=2, input_energy=0.1)
    assert format_general(nd_yag.output_energy) == "2.08745679187358"
    ruby = raylith.amplify("ruby", diameter=0.8, stored_energy=3, input_energy=0.5, passes=2, transmission=0.9)
    assert format_general(ruby.output_energy) == "1.03038079700506"


def test_a_float_is_read_as_the_decimal_it_shows():
    # 0.6 read in extended precision gives another area than binary64(0.6)
    # widened; the command line reads the text "0.6".
    assert format_general(raylith.rod(1, diameter=0.6).area) == "0.282743334"
    assert raylith.rod(1, diameter=0.6).area == raylith.rod(1, diameter="0.6").area
    assert raylith.parse_decimal("0.1") == 0.1
    assert raylith.parse_decimal("2,5", decimal_separator=",") == 2.5
    assert format_general(1 / 3) == "0.333333333333333"
    assert format_general(1e20) == "1E20"
    assert format_general(2.5, decimal_separator=",") == "2,5"


def typed(value):
    """The text a float is typed as: the digits of its repr, without the ".0" of a whole number."""
    return repr(value).removesuffix(".0")


def seeded_cases(seed, count):
    rng = random.Random(seed)

    def value(low, high):
        return float(f"{rng.uniform(low, high):.4g}")

    cases = []
    for _ in range(count):
        cases.append(dict(medium=rng.randint(1, 19), diameter=value(0.05, 3), stored_energy=value(0.01, 20),
                          input_energy=value(0, 5), passes=rng.randint(1, 4), transmission=value(0.5, 1),
                          rod_length=value(1, 20)))
    return cases


ROD_CASES = seeded_cases(24, 24)


@pytest.mark.parametrize("case", ROD_CASES, ids=lambda c: f"{c['medium']}-{c['diameter']}-{c['stored_energy']}")
def test_rod_against_the_command_line(case, calc):
    rod = raylith.rod(case["medium"], diameter=case["diameter"], stored_energy=case["stored_energy"],
                      rod_length=case["rod_length"])
    [row] = calc("rod", str(case["medium"]), "--diameter", typed(case["diameter"]),
                 "--stored-energy", typed(case["stored_energy"]), "--rod-length", typed(case["rod_length"]))
    assert row["error"] == rod.error == ""
    assert format_general(rod.area) == row["area"]
    assert format_general(rod.stored_energy) == row["stored_energy"]
    shown_gain = rod.ln_gain if row["gain_caption"] == "ln(full gain)" else None
    if shown_gain is not None:
        assert format_general(shown_gain) == row["gain"]
    for key in ("diameter", "area", "stored_energy", "gain_caption", "gain"):
        assert rod.texts[key] == row[key], key
    # The window's pump captions carry their unit; the csv keeps the digits alone.
    assert rod.texts["absorbed_pump_energy"] == row["absorbed_pump_energy"] + " J"
    assert rod.texts["absorbed_pump_power"] == row["absorbed_pump_power"] + " W"


def test_rod_from_gain_and_area_against_the_command_line(calc):
    for medium, area, gain_name, gain in [(3, 0.785, "gain", 12.5), (5, 0.2, "ln_gain", 1.5),
                                          (12, 1.13, "ln_gain", 90.0), (16, 0.5, "gain", 3.0)]:
        rod = raylith.rod(medium, area=area, **{gain_name: gain})
        [row] = calc("rod", str(medium), "--area", typed(area), "--" + gain_name.replace("_", "-"), typed(gain))
        assert format_general(rod.diameter) == row["diameter"]
        assert format_general(rod.stored_energy) == row["stored_energy"]
        assert rod.texts["gain"] == row["gain"]


AMPLIFIER_COLUMNS = ("output_energy", "energy_gain", "extracted_energy", "extraction_efficiency",
                     "stored_energy_left", "ln_gain_left", "input_fluence", "output_fluence", "saturation_fluence",
                     "ln_small_signal_gain", "gamma", "lost_energy")


def test_amplifier_table_against_the_command_line(calc):
    cases = seeded_cases(2024, 30)
    for case in cases:
        rows = calc("amplify", str(case["medium"]), "--diameter", typed(case["diameter"]),
                    "--stored-energy", typed(case["stored_energy"]), "--input-energy", typed(case["input_energy"]),
                    "--passes", str(case["passes"]), "--transmission", typed(case["transmission"]), "--each-pass")
        result = raylith.amplify(case["medium"], diameter=case["diameter"], stored_energy=case["stored_energy"],
                                 input_energy=case["input_energy"], passes=case["passes"],
                                 transmission=case["transmission"], each_pass=True)
        assert len(rows) == case["passes"]
        for k, row in enumerate(rows):
            for column in AMPLIFIER_COLUMNS:
                value = getattr(result, column)[k]
                text = "" if np.isnan(value) else format_general(value)
                assert text == row[column], (case, k + 1, column)


def test_an_array_gives_what_each_single_call_gives():
    cases = seeded_cases(7, 40)
    diameters = np.array([c["diameter"] for c in cases])
    energies = np.array([c["input_energy"] for c in cases])
    batch = raylith.amplify(4, diameter=diameters, stored_energy=3, input_energy=energies, passes=3,
                            transmission=0.95)
    for i, case in enumerate(cases):
        single = raylith.amplify(4, diameter=case["diameter"], stored_energy=3, input_energy=case["input_energy"],
                                 passes=3, transmission=0.95)
        for column in AMPLIFIER_COLUMNS:
            assert np.array_equal(getattr(batch, column)[i], getattr(single, column), equal_nan=True), column
