"""Each error a user meets, its Python type and its message."""
import pytest

import raylith


@pytest.mark.parametrize("call, argument, message", [
    (lambda: raylith.rod(1, diameter="0,6"), "diameter", 'diameter: "0,6" is not a number'),
    (lambda: raylith.amplify(1, diameter=0.6, stored_energy=2, input_energy=-0.5), "input_energy",
     'input_energy: "-0.5" is below 0'),
    (lambda: raylith.amplify(1, diameter=0.6, stored_energy=2, input_energy=float("inf")), "input_energy",
     'input_energy: "inf" is not a finite number'),
    (lambda: raylith.amplify(1, diameter=0.6, stored_energy=2, input_energy=0.1, passes=1.5), "passes",
     'passes: "1.5" is not a whole number from 1 to 1000'),
    (lambda: raylith.amplify(1, diameter=0.6, stored_energy=2, input_energy=0.1, passes=1001), "passes",
     'passes: "1001" is not a whole number from 1 to 1000'),
    (lambda: raylith.amplify(1, diameter=0.6, stored_energy=2, input_energy=0.1, transmission=0), "transmission",
     'transmission: "0" is not in (0, 1]'),
    (lambda: raylith.amplify(1, diameter=0.6, stored_energy=2, input_energy="1e400"), "input_energy",
     'input_energy: "1e400" is too large for a binary64 number'),
    (lambda: raylith.rod(1, diameter=0.6, area=0.3), "area",
     "diameter and area cannot be given together: give one of diameter, area"),
    (lambda: raylith.rod(1, diameter=[0.6, "x"]), "diameter", "diameter: [0.6, 'x'] is not a number"),
    (lambda: raylith.rod(20, diameter=0.6), "medium", "medium: there is no medium 20 (the list runs from 1 to 19)"),
    (lambda: raylith.rod("YAG", diameter=0.6), "medium", 'medium: "YAG" matches more than one medium: 1 '),
    (lambda: raylith.rod("all", diameter=0.6), "medium", 'medium: "all" names more than one medium: give one'),
    (lambda: raylith.rod(1.0, diameter=0.6), "medium", "medium: 1.0 is neither a position, a name nor"),
    (lambda: raylith.parse_decimal("12 cm"), "text", 'text: "12 cm" is an invalid float'),
])
def test_input_errors_are_value_errors_naming_the_argument(call, argument, message):
    with pytest.raises(ValueError) as raised:
        call()
    assert isinstance(raised.value, raylith.InputError)
    assert raised.value.argument == argument
    assert str(raised.value).startswith(message)


@pytest.mark.parametrize("call, message", [
    (lambda: raylith.rod(1, diameter=0), "Floating point division by zero."),
    (lambda: raylith.rod(1, area=-0.5), "Invalid floating point operation."),
    (lambda: raylith.rod(1, diameter=0.5, stored_energy=float("inf")), "Invalid floating point operation."),
    (lambda: raylith.rod(1, diameter=1e300), "Floating point overflow."),
    (lambda: raylith.amplify(1, area=0, stored_energy=2, input_energy=0.1), "Floating point division by zero."),
])
def test_the_windows_arithmetic_faults_are_arithmetic_errors(call, message):
    with pytest.raises(ArithmeticError) as raised:
        call()
    assert isinstance(raised.value, raylith.ComputationError)
    assert str(raised.value) == message
