"""raylith.qswitch: every field equals raylith-calc qswitch's csv, the optimum word, arrays, and what it refuses."""
import random

import numpy as np
import pytest

import raylith
from raylith import format_general


def typed(value):
    return repr(value).removesuffix(".0")


def _fields():
    return [field.name for field in raylith.QSwitchedPulse.__dataclass_fields__.values() if field.name != "error"]


def test_fields_follow_the_command_lines_columns():
    assert _fields() == [
        "saturation_fluence", "ln_small_signal_gain", "gamma", "loss", "reflectivity", "cavity_length",
        "threshold_ratio", "energy_utilisation", "output_energy", "extraction_efficiency", "peak_power",
        "pulse_width_ns", "photon_lifetime_ns", "round_trip_time_ns", "output_fluence", "z",
        "optimum_reflectivity", "optimum_output_energy", "optimum_extraction_efficiency", "optimum_peak_power",
        "optimum_pulse_width_ns"]


def test_against_the_command_line(calc):
    rng = random.Random(1989)

    def value(low, high):
        return float(f"{rng.uniform(low, high):.4g}")

    for _ in range(25):
        case = dict(medium=rng.randint(1, 19), diameter=value(0.2, 1.5), stored_energy=value(0.0005, 3),
                    loss=value(0.001, 0.3), reflectivity=rng.choice(["optimum", value(0.05, 0.98)]),
                    cavity_length=value(5, 200))
        [row] = calc("qswitch", str(case["medium"]), "--diameter", typed(case["diameter"]),
                     "--stored-energy", typed(case["stored_energy"]), "--loss", typed(case["loss"]),
                     "--reflectivity", typed(case["reflectivity"]) if case["reflectivity"] != "optimum" else "optimum",
                     "--cavity-length", typed(case["cavity_length"]))
        result = raylith.qswitch(case["medium"], diameter=case["diameter"], stored_energy=case["stored_energy"],
                                 loss=case["loss"], reflectivity=case["reflectivity"],
                                 cavity_length=case["cavity_length"])
        assert row["error"] == "" and result.error == "", case
        for field in _fields():
            number = getattr(result, field)
            assert ("" if np.isnan(number) else format_general(number)) == row[field], (case, field)


def test_the_hand_worked_pulse_and_the_optimum_word():
    # g0 = ln 2 − ln 0.98, 2 % loss, R = 0.5, 30 cm: r = 2 and the textbook η(2) (worked in 50 digits by hand).
    pulse = raylith.qswitch(1, area=0.3, ln_gain="0.7133498878774648", loss=0.02, reflectivity=0.5,
                            cavity_length=30)
    assert format_general(pulse.threshold_ratio) == "2"
    assert format_general(pulse.energy_utilisation) == "0.79681213002002"
    assert format_general(pulse.optimum_reflectivity) == "0.733322196907874"
    for word in ("optimum", "Optimum"):
        best = raylith.qswitch(1, area=0.3, ln_gain="0.7133498878774648", loss=0.02, reflectivity=word,
                               cavity_length=30)
        assert best.reflectivity == pulse.optimum_reflectivity
        assert best.output_energy == pulse.optimum_output_energy
    assert raylith.qswitch(1, area=0.3, ln_gain="0.7133498878774648", loss=0.02, cavity_length=30) == best


def test_arrays_broadcast_and_below_threshold_is_a_result():
    result = raylith.qswitch(1, diameter=0.6, stored_energy=np.array([[0.2], [0.001]]), loss=0.02,
                             reflectivity=np.array([0.3, 0.5, 0.9]), cavity_length=30)
    assert result.output_energy.shape == (2, 3)
    assert (result.error == "").all()
    for index in np.ndindex(2, 3):
        single = raylith.qswitch(1, diameter=0.6, stored_energy=[0.2, 0.001][index[0]], loss=0.02,
                                 reflectivity=[0.3, 0.5, 0.9][index[1]], cavity_length=30)
        assert result.peak_power[index] == single.peak_power
    # 1 mJ: r < 1 at every one of these couplers; no energy, no width.
    assert (result.output_energy[1] == 0).all() and np.isnan(result.pulse_width_ns[1]).all()
    assert (result.threshold_ratio[1] <= 1).all()


@pytest.mark.parametrize("arguments, message", [
    (dict(loss=1), r'loss: "1" is not in \(0, 1\)'),
    (dict(reflectivity=0), r'reflectivity: "0" is not in \(0, 1\)'),
    (dict(reflectivity=1), r'reflectivity: "1" is not in \(0, 1\)'),
    (dict(cavity_length=-5), r'cavity_length: "-5" is not above 0'),
    (dict(reflectivity="optimun"), r'reflectivity: "optimun" is neither a number nor "optimum"'),
])
def test_bad_inputs_name_their_argument(arguments, message):
    given = dict(loss=0.02, reflectivity="optimum", cavity_length=30) | arguments
    with pytest.raises(raylith.InputError, match=message):
        raylith.qswitch(1, diameter=0.6, stored_energy=0.2, **given)
    # Within an array only the element fails.
    name, value = next(iter(arguments.items()))
    if not isinstance(value, str):
        given[name] = np.array([value, 0.5 if name != "cavity_length" else 30])
        result = raylith.qswitch(1, diameter=0.6, stored_energy=0.2, **given)
        assert result.error[1] == "" and result.error[0] != ""
        assert np.isnan(result.output_energy[0]) and not np.isnan(result.output_energy[1])


def test_loss_and_cavity_length_are_required():
    with pytest.raises(TypeError):
        raylith.qswitch(1, diameter=0.6, stored_energy=0.2, loss=0.02)
    with pytest.raises(raylith.InputTypeError, match="loss: None is not a number"):
        raylith.qswitch(1, diameter=0.6, stored_energy=0.2, loss=None, cavity_length=30)
