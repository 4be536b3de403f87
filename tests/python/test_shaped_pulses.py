"""The pulse in time, the Gaussian beam and the damage ratio: raylith.amplify against raylith-calc digit for
digit, word arguments broadcast with the numbers, and what is refused."""
import numpy as np
import pytest

import raylith
from raylith import format_general

SHAPED_COLUMNS = ("output_energy", "energy_gain", "extracted_energy", "extraction_efficiency", "input_peak_power",
                  "output_peak_power", "peak_shift_ns", "output_width_ns", "input_peak_fluence", "peak_fluence",
                  "clipped_energy", "damage_ratio")


def text_of(value):
    return "" if np.isnan(value) else format_general(value)


# Each shape through each beam, several passes with losses, a damage fluence
# with and without its width; the rod from its diameter, stored energy 0.1415 J
# (a small-signal gain of about 10.6) or 2 J (deep saturation).
CASES = [
    dict(pulse_shape="gaussian", pulse_width=2, beam="flat", passes=1, stored_energy=0.1415),
    dict(pulse_shape="sech2", pulse_width=0.35, beam="flat", passes=3, stored_energy=0.1415, damage_fluence=1.5),
    dict(pulse_shape="square", pulse_width=7, beam="flat", passes=2, stored_energy=2, damage_fluence=12,
         damage_width=10),
    dict(pulse_shape="gaussian", pulse_width=1.5, beam="gaussian", beam_radius=0.21, passes=2, stored_energy=0.1415,
         damage_fluence=5, damage_width=3),
    dict(pulse_shape="flat", beam="gaussian", beam_radius=0.5, passes=4, stored_energy=2),
]


@pytest.mark.parametrize("case", CASES, ids=lambda c: f"{c['pulse_shape']}-{c['beam']}-{c['passes']}")
def test_against_the_command_line(case, calc):
    options = ["--pulse-shape", case["pulse_shape"], "--beam", case["beam"]]
    for key in ("pulse_width", "beam_radius", "damage_fluence", "damage_width"):
        if key in case:
            options += ["--" + key.replace("_", "-"), str(case[key])]
    [row] = calc("amplify", "1", "--diameter", "0.6", "--stored-energy", str(case["stored_energy"]),
                 "--input-energy", "0.05", "--passes", str(case["passes"]), "--transmission", "0.9", *options)
    result = raylith.amplify(1, diameter=0.6, input_energy=0.05, transmission=0.9, **case)
    assert row["error"] == result.error == ""
    for column in SHAPED_COLUMNS:
        assert text_of(getattr(result, column)) == row[column], column


def test_words_broadcast_with_the_numbers(calc):
    shapes = np.array([["gaussian"], ["sech2"], ["flat"]])
    widths = np.array([1.0, 2.5])
    batch = raylith.amplify(1, diameter=0.6, stored_energy=0.1415, input_energy=0.05, pulse_shape=shapes,
                            pulse_width=widths, beam=["flat", "gaussian"], beam_radius=0.25, damage_fluence=4)
    assert batch.output_peak_power.shape == (3, 2)
    rows = calc("amplify", "1", "--diameter", "0.6", "--stored-energy", "0.1415", "--input-energy", "0.05",
                "--pulse-shape", "gaussian,sech2,flat", "--pulse-width", "1:2.5:2", "--beam-radius", "0.25",
                "--damage-fluence", "4", "--beam", "flat,gaussian")
    # The command line's rows: shape slowest, then width, then beam; the
    # batch pairs widths with beams, so its (i, j) is the row (i, j, j).
    for i in range(3):
        for j in range(2):
            row = rows[i * 4 + j * 2 + j]
            for column in SHAPED_COLUMNS:
                assert text_of(getattr(batch, column)[i, j]) == row[column], (i, j, column)


@pytest.mark.parametrize("arguments, argument, message", [
    (dict(pulse_shape="lorentzian", pulse_width=1), "pulse_shape",
     'pulse_shape: "lorentzian" is not flat, gaussian, sech2 or square'),
    (dict(pulse_shape="gaussian", pulse_width=-1), "pulse_width", 'pulse_width: "-1" is not above 0'),
    (dict(pulse_shape="gaussian"), "pulse_width", "pulse_width: is needed for a gaussian pulse"),
    (dict(beam="gaussian", beam_radius=0), "beam_radius", 'beam_radius: "0" is not above 0'),
    (dict(beam="gaussian"), "beam_radius", "beam_radius: is needed for a gaussian beam"),
    (dict(beam="top-hat"), "beam", 'beam: "top-hat" is not flat or gaussian'),
    (dict(damage_fluence=float("inf")), "damage_fluence", 'damage_fluence: "inf" is not a finite number'),
    (dict(damage_width=3), "damage_width", "damage_width: is the damage fluence's, which is not given"),
    (dict(beam="gaussian", beam_radius=0.2, each_pass=True), "each_pass",
     "each_pass: a gaussian beam's passes differ radius by radius"),
])
def test_bad_inputs_name_the_argument(arguments, argument, message):
    with pytest.raises(raylith.InputError) as raised:
        raylith.amplify(1, diameter=0.6, stored_energy=2, input_energy=0.1, **arguments)
    assert str(raised.value) == message
    assert raised.value.argument == argument


def test_a_bad_word_fails_its_element_only():
    result = raylith.amplify(1, diameter=0.6, stored_energy=2, input_energy=0.1, pulse_shape=["square", "cosine"],
                             pulse_width=2)
    assert result.error[0] == "" and result.input_peak_power[0] == 5e7
    assert result.error[1] == 'pulse_shape: "cosine" is not flat, gaussian, sech2 or square'
    assert np.isnan(result.input_peak_power[1])
    with pytest.raises(raylith.InputTypeError):
        raylith.amplify(1, input_energy=0.1, pulse_shape=[1, 2], pulse_width=2)
