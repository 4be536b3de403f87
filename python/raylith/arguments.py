"""The numeric arguments of rod and amplify as the engine takes them, and format_general over arrays."""

import numpy as np

from raylith._raylith import _format_general, _format_general_array
from raylith.errors import InputError, InputTypeError

# numpy's kinds of real numbers: signed and unsigned integers, floats.
_REAL_KINDS = "iuf"


def _scalar(name, value):
    """A real number given alone, as the text or float the engine reads."""
    if isinstance(value, (bool, np.bool_)):
        raise InputTypeError(f"{name}: {value!r} is a bool, not a number", name)
    if isinstance(value, (int, np.integer)):
        return str(int(value))  # the integer exactly as written
    if isinstance(value, (np.float32, np.float16)):
        # Read by its own shortest digits (what the user wrote: 0.1 as a
        # float32 is "0.1", not the 0.100000001490116 of its float64 value),
        # which the extension writes for a 0-d float32 array.
        return np.asarray(value, dtype=np.float32)
    return float(value)  # a Python float, a float64; a longdouble through its float64


def _word_array(name, value):
    """A choice's words: a str array, or a refusal naming the argument."""
    try:
        array = np.asarray(value)
    except (TypeError, ValueError):
        array = None
    if array is None or array.dtype.kind != "U":
        raise InputTypeError(f"{name}: {value!r} is not a str or an array of str", name)
    return array


def read_inputs(values, required=(), words=()):
    """The arguments given: each a str, an int's text, a float, a 0-d float32 array, or a float64
    (float32 for float32 and float16) array of the broadcast shape, flattened and the call's own copy.
    The arguments named in ``words`` are choices: a str, or a list of str of the broadcast shape's size."""
    arrays = {}
    word_arrays = {}
    inputs = {}
    for name, value in values.items():
        if value is None:
            if name in required:
                raise InputTypeError(f"{name}: None is not a number", name)
            continue
        if isinstance(value, str):
            inputs[name] = value
            continue
        if name in words:
            array = _word_array(name, value)
            if array.ndim == 0:
                inputs[name] = str(array[()])
            else:
                word_arrays[name] = array
            continue
        if isinstance(value, (bool, np.bool_, int, float)):
            inputs[name] = _scalar(name, value)  # a Python int of any size, as numpy could not hold it
            continue
        try:
            array = np.asarray(value)
        except (TypeError, ValueError):
            raise InputError(f"{name}: {value!r} is not a number or an array of numbers", name) from None
        if array.dtype.kind not in _REAL_KINDS:
            raise InputTypeError(f"{name}: {value!r} is not a number or an array of numbers "
                                 f"(its numpy type is {array.dtype})", name)
        if array.ndim == 0:
            inputs[name] = _scalar(name, value if isinstance(value, (int, float, np.generic)) else array[()])
        else:
            float32 = array.dtype in (np.float32, np.float16)
            arrays[name] = array.astype(np.float32 if float32 else np.float64, copy=False)
    try:
        shape = np.broadcast_shapes(*(a.shape for a in (*arrays.values(), *word_arrays.values())))
    except ValueError:
        every = {**arrays, **word_arrays}
        shapes = ", ".join(f"{name} {a.shape}" for name, a in every.items())
        raise InputError(f"the arrays do not broadcast together: {shapes}", ", ".join(every)) from None
    for name, array in word_arrays.items():
        inputs[name] = np.broadcast_to(array, shape).reshape(-1).tolist()
    for name, array in arrays.items():
        # A copy of the call's own: the texts of a rod are typed again from
        # these values when first read, whatever the script did to its arrays
        # meanwhile.
        inputs[name] = np.array(np.broadcast_to(array, shape), order="C").reshape(-1)
    return inputs, shape


def read_each_pass(each_pass):
    """each_pass is a flag: True or False, a Python or a numpy bool, nothing else."""
    if not isinstance(each_pass, (bool, np.bool_)):
        raise InputTypeError(f"each_pass: {each_pass!r} is not True or False", "each_pass")
    return bool(each_pass)


def format_general(value, decimal_separator="."):
    """format_general(value, decimal_separator=".") -> str, or a numpy str array of value's shape

    The window's text of a binary64 number: at most 15 significant digits,
    positional between 1e-5 and 1e15, as raylith-calc prints it; no
    thousands separators. ``value`` may be a float or an array (a numpy
    array, a list): an array gives an array of str of the same shape.
    """
    if np.ndim(value) == 0:
        return _format_general(value, decimal_separator)
    array = np.asarray(value, dtype=np.float64)
    return _format_general_array(np.ascontiguousarray(array).reshape(-1), decimal_separator).reshape(array.shape)
