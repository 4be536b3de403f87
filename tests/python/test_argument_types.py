"""What each argument accepts by its type: real numbers (Python's and numpy's), a bool where a flag
is meant, and TypeError naming the argument for the rest; float32 by its own digits; format_general
over arrays."""
import fractions

import numpy as np
import pytest

import raylith


def amplify(**changed):
    arguments = dict(diameter=0.6, stored_energy=2, input_energy=0.1)
    arguments.update(changed)
    return raylith.amplify(1, **arguments)


@pytest.mark.parametrize("call, argument, message", [
    (lambda: amplify(input_energy=None), "input_energy", "input_energy: None is not a number"),
    # A datetime is no diameter: it used to be read as its count of days, 50 cm for 2020-02-20.
    (lambda: raylith.rod(1, diameter=np.datetime64("2020-02-20")), "diameter",
     "diameter: numpy.datetime64('2020-02-20') is not a number"),
    (lambda: raylith.rod(1, diameter=np.array(["0.5", "0.6"], dtype=object)), "diameter",
     "diameter: array(['0.5', '0.6'], dtype=object) is not a number"),
    (lambda: raylith.rod(1, diameter=np.array(["0.5", "0.6"])), "diameter", "diameter: array(['0.5', '0.6'],"),
    (lambda: raylith.rod(1, stored_energy=np.timedelta64(3, "s")), "stored_energy", "stored_energy: numpy.timedelta64"),
    (lambda: raylith.rod(1, diameter=np.complex128(0.5)), "diameter", "diameter: "),
    (lambda: raylith.rod(1, diameter=fractions.Fraction(1, 2)), "diameter", "diameter: Fraction(1, 2) is not a number"),
    (lambda: raylith.rod(1, diameter=b"0.5"), "diameter", "diameter: b'0.5' is not a number"),
    (lambda: raylith.rod(1, diameter=True), "diameter", "diameter: True is a bool, not a number"),
    (lambda: raylith.rod(1, diameter=np.array([True, False])), "diameter", "diameter: array([ True, False])"),
    (lambda: amplify(passes=np.bool_(True)), "passes", "passes: True is a bool, not a number"),
    (lambda: amplify(each_pass=1), "each_pass", "each_pass: 1 is not True or False"),
    (lambda: amplify(each_pass="no"), "each_pass", "each_pass: 'no' is not True or False"),
    (lambda: amplify(each_pass=np.array([True])), "each_pass", "each_pass: array([ True]) is not True or False"),
])
def test_what_is_no_number_is_a_type_error_naming_the_argument(call, argument, message):
    with pytest.raises(TypeError) as raised:
        call()
    # Also an InputError, which a script catching every refused argument already names.
    assert isinstance(raised.value, raylith.InputError)
    assert raised.value.argument == argument
    assert str(raised.value).startswith(message)


def test_every_kind_of_real_number_reads_as_the_same_text():
    # One diameter written in each way a script may hold it: the texts the window shows agree.
    expected = raylith.rod(1, diameter="3").texts["area"]
    for diameter in (3, 3.0, np.int8(3), np.uint64(3), np.int64(3), np.float64(3), np.float32(3), np.float16(3),
                     np.longdouble(3), np.array(3), "3"):
        assert raylith.rod(1, diameter=diameter).texts["area"] == expected, repr(diameter)
    for diameters in ([3, 3], np.array([3, 3], dtype=np.int16), np.array([3, 3], dtype=np.float32), (3.0, 3.0)):
        assert list(raylith.rod(1, diameter=diameters).texts["area"]) == [expected, expected], repr(diameters)
    assert amplify(each_pass=np.bool_(False)).output_energy == amplify(each_pass=False).output_energy


def test_a_float32_is_read_by_its_own_shortest_digits():
    # 0.1 as a float32 is 0.100000001490116119384765625; the user wrote 0.1, and numpy shows 0.1.
    assert raylith.rod(1, diameter=np.float32(0.1)).texts["diameter"] == "0.1"
    assert raylith.rod(1, diameter=np.float32(0.1)).area == raylith.rod(1, diameter=0.1).area
    texts = raylith.rod(1, diameter=np.array([0.1, 0.7, 1e-7], dtype=np.float32)).texts["diameter"]
    assert list(texts) == ["0.1", "0.7", "1e-07"]
    # 16777217 is no float32: its nearest is 16777216, written so.
    assert raylith.rod(1, diameter=np.float32(16777217)).texts["diameter"] == "16777216"
    assert amplify(input_energy=np.array([0.1], dtype=np.float32)).output_energy[0] == amplify().output_energy


def test_format_general_takes_arrays_and_gives_str_arrays_of_their_shape():
    texts = raylith.format_general(np.array([[1 / 3, 1e20], [2.5, -0.0]]))
    assert texts.shape == (2, 2)
    assert texts.tolist() == [["0.333333333333333", "1E20"], ["2.5", "0"]]
    assert raylith.format_general([0.1, 2.5], decimal_separator=",").tolist() == ["0,1", "2,5"]
    assert raylith.format_general(np.array([], dtype=np.float64)).shape == (0,)
    assert raylith.format_general(np.float64(2.5)) == "2.5"
    rods = raylith.rod(1, diameter=np.linspace(0.5, 1, 6).reshape(2, 3))
    assert np.array_equal(raylith.format_general(rods.area), rods.texts["area"])
