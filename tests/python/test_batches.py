"""Arrays: numpy's broadcasting, a failing element inside a batch, several Python threads at once."""
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pytest

import raylith
from raylith import format_general


@pytest.mark.parametrize("diameter, input_energy, shape", [
    (0.6, np.array([0.1, 0.2, 0.3]), (3,)),
    (np.array([[0.5], [0.6]]), np.array([0.1, 0.2, 0.3]), (2, 3)),
    (np.full((2, 1, 4), 0.6), np.array([[0.1, 0.2, 0.3, 0.4], [0.5, 0.6, 0.7, 0.8], [0.9, 1.0, 1.1, 1.2]]),
     (2, 3, 4)),
    ([0.6], 0.1, (1,)),
    (np.zeros((0,)) + 0.6, 0.1, (0,)),
])
def test_results_take_the_broadcast_shape(diameter, input_energy, shape):
    result = raylith.amplify(1, diameter=diameter, stored_energy=2, input_energy=input_energy)
    assert result.output_energy.shape == shape
    assert result.error.shape == shape
    diameters, energies = np.broadcast_arrays(np.asarray(diameter, float), np.asarray(input_energy, float))
    for index in np.ndindex(*shape):
        single = raylith.amplify(1, diameter=float(diameters[index]), stored_energy=2,
                                 input_energy=float(energies[index]))
        assert result.output_energy[index] == single.output_energy


def test_each_pass_adds_an_axis_of_passes():
    result = raylith.amplify(5, diameter=[[0.8], [0.9]], stored_energy=3, input_energy=[0.5, 0.6, 0.7], passes=2,
                             transmission=0.9, each_pass=True)
    assert result.output_energy.shape == (2, 3, 2)
    assert format_general(result.output_energy[0, 0, 1]) == "1.03038079700506"


def test_arrays_that_do_not_broadcast_are_refused():
    with pytest.raises(raylith.InputError, match=r"do not broadcast together: diameter \(2,\), input_energy \(3,\)"):
        raylith.amplify(1, diameter=[0.5, 0.6], stored_energy=2, input_energy=[0.1, 0.2, 0.3])


def test_a_failing_element_leaves_the_others():
    # A zero diameter divides by zero in the window; a negative input energy is outside its range.
    result = raylith.amplify(1, diameter=[0.6, 0, 0.6], stored_energy=2, input_energy=[0.1, 0.1, -1])
    assert format_general(result.output_energy[0]) == "2.08745679187358"
    assert np.isnan(result.output_energy[1:]).all() and np.isnan(result.ln_gain_left[1:]).all()
    assert list(result.error) == ["", "Floating point division by zero.", 'input_energy: "-1" is below 0']

    rods = raylith.rod("ruby", diameter=[0.5, float("nan")], stored_energy=2)
    assert list(rods.error) == ["", "Invalid floating point operation."]
    assert np.isnan(rods.area[1]) and rods.texts["diameter"][1] == "nan"


def test_the_same_batch_from_several_threads():
    rng = np.random.default_rng(24)
    diameters = rng.uniform(0.1, 2, 30_000)
    energies = rng.uniform(0, 3, 30_000)
    energies[::1000] = -1  # failing elements too

    def batch(_):
        return raylith.amplify("Nd Glass (Phosphate)", diameter=diameters, stored_energy=5, input_energy=energies,
                               passes=2, transmission=0.9)

    alone = batch(None)
    with ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(batch, range(8)))
    for result in results:
        assert np.array_equal(result.output_energy, alone.output_energy, equal_nan=True)
        assert np.array_equal(result.stored_energy_left, alone.stored_energy_left, equal_nan=True)
        assert np.array_equal(result.error, alone.error)
    assert (alone.error != "").sum() == 30


def test_rod_texts_and_values_as_arrays():
    rods = raylith.rod(1, diameter=np.array([[0.5, 1.0]]), ln_gain=np.array([[2.0], [100.0]]))
    assert rods.area.shape == rods.texts["gain"].shape == (2, 2)
    assert list(rods.texts["gain_caption"][:, 0]) == ["ln(full gain)", "ln(full gain)"]
    assert rods.texts["gain"][1, 1] == format_general(rods.ln_gain[1, 1]) == "100"
    # The eight texts of the window, read as a mapping; no other name.
    assert sorted(rods.texts) == sorted(["diameter", "area", "stored_energy", "gain_caption", "gain", "rod_length",
                                         "absorbed_pump_energy", "absorbed_pump_power"])
    assert dict(rods.texts)["gain"] is rods.texts["gain"]
    with pytest.raises(KeyError):
        rods.texts["pump"]


def test_errors_only_where_elements_fail_and_texts_of_the_call_as_it_was():
    # Spread over the split loop's parts: the messages land at their own elements.
    diameters = np.full(10_000, 0.5)
    diameters[[3, 4_999, 9_999]] = 0
    rods = raylith.rod(1, diameter=diameters)
    failed = np.flatnonzero(rods.error != "")
    assert failed.tolist() == [3, 4_999, 9_999]
    assert set(rods.error[failed]) == {"Floating point division by zero."}
    assert set(rods.error[:3]) == {""} and rods.error.shape == (10_000,)
    # The texts are typed when first read, from the values of the call, not
    # from what the script's array holds by then.
    diameters[:] = 2.0
    assert rods.texts["diameter"][0] == "0.5" and rods.texts["diameter"][3] == "0"
    assert rods.texts["area"][0] == format_general(rods.area[0])
