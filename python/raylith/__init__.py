"""Raylith's laser amplifier numbers for Python: the digits of the window and of raylith-calc.

Every float argument is read as the decimal number Python shows for it (its
shortest round-trip text, the digits of ``repr``): ``diameter=0.6`` computes
with exactly what ``raylith-calc --diameter 0.6`` computes with, 0.6 read in
the engine's 80-bit extended precision, not the binary64 value nearest to
0.6 widened; a numpy float32 by its own shortest digits (0.1, not
0.100000001490116). A str argument is read as a command line's option
text, with "." as decimal separator. Anything else that is no real number
(None where a number is needed, a bool, a datetime, an array of str or of
objects) raises InputTypeError, a TypeError naming the argument. Results are the engine's binary64 values, each
rounded once; ``format_general`` writes a result as the window and
raylith-calc show it.

Every numeric argument of ``rod`` and ``amplify`` may be a numpy array: the
arrays broadcast by numpy's rules, the results are arrays of that shape,
and the loop runs in C++ threads without Python's lock. A failing element
has NaN results and its message in ``error``, an object array of str (an
empty str where it succeeded); a call with scalars only raises instead.

Errors: ``InputError`` (a ``ValueError``), ``InputTypeError`` (an
``InputError`` and a ``TypeError``), ``ComputationError`` (an
``ArithmeticError``), ``MediaFileError`` (a ``ValueError``).
"""

import collections.abc
import dataclasses
import textwrap
import warnings

import numpy as np

from raylith._raylith import Medium, parse_decimal, _read_media, _rod, _rod_texts, _amplify
from raylith._raylith import _qswitch, _qswitch_fields
from raylith._raylith import _amplification_fields, _rod_fields, _rod_text_names
from raylith.errors import ComputationError, InputError, InputTypeError, MediaFileError, MediaFileWarning
from raylith.arguments import format_general, read_each_pass, read_inputs as _read_inputs

__all__ = [
    "media", "rod", "amplify", "format_general", "parse_decimal", "Medium", "Rod", "Amplification",
    "qswitch", "QSwitchedPulse",
    "InputError", "InputTypeError", "ComputationError", "MediaFileError", "MediaFileWarning",
]

def _media_set(media_file):
    media_set = _read_media(None if media_file is None else str(media_file))
    if media_set.problems:
        if media_set.file_named:
            raise MediaFileError(media_set.problems)
        warnings.warn("the default media file has problems, its other media are used:\n" +
                      "\n".join(media_set.problems), MediaFileWarning, stacklevel=3)
    return media_set


def media(media_file=None):
    """media(media_file=None) -> tuple of Medium

    The 19 built-in media, then the user's: from ``media_file`` (a path) when
    given, where any problem raises MediaFileError listing every problem;
    otherwise from the default media file (~/.config/raylith/media.toml),
    whose problems are a MediaFileWarning and leave the valid media in.

    Each Medium has its ``position`` (from 1, as raylith-calc counts; a medium
    the file leaves out keeps its number), ``name``, ``source``, its
    constants ``sigma_las`` (cm^2), ``lambda_las`` (m), ``tau_las`` (s),
    ``lambda_pump`` (m), ``pump_loss``, ``level_count``, ``sigma_abs``
    (cm^2, the absorption cross-section at the laser wavelength) and
    ``ion_density`` (cm^-3, the ions a three-level rod bleaches) as the
    amplifier and the pump use them, with ``sigma_abs_from`` and
    ``ion_density_from``: 'own' where the medium gives the value, 'default'
    where the default stands in (sigma_abs 0 for four levels and sigma_las
    for three; ion_density ruby's 2.25e19), what follows from
    them: ``hv_las`` (J), ``saturation_fluence`` (J/cm^2),
    ``saturation_intensity`` (W/cm^2), and ``report_lines``, the window's
    eight texts.
    """
    return tuple(_media_set(media_file).entries())


def _medium_of(medium, media_file):
    if isinstance(medium, Medium):
        return medium
    if isinstance(medium, (bool, np.bool_)) or not isinstance(medium, (int, np.integer, str)):
        raise InputError(f"medium: {medium!r} is neither a position, a name nor a raylith.Medium", "medium")
    return _media_set(media_file).choose(str(int(medium)) if not isinstance(medium, str) else medium)


def _one_of(group, values):
    given = [name for name in group if values[name] is not None]
    if len(given) > 1:
        raise InputError(f"{' and '.join(given)} cannot be given together: give one of {', '.join(group)}", given[-1])


def _error_array(count, failed):
    """The faults, and each element's message in an object array: the same empty str where it
    succeeded, so that ten million elements that succeed cost a pointer each."""
    faults, indices, messages = failed
    errors = np.full(count, "", dtype=object)
    for index, message in zip(indices.tolist(), messages):
        errors[index] = message
    return errors, faults


def _raise_first(errors, faults):
    index = int(np.flatnonzero(faults)[0])
    error_class = InputError if faults[index] == 1 else ComputationError
    raise error_class(str(errors[index]))


def _shaped(array, shape, scalar):
    array = array.reshape(shape)
    return float(array) if scalar else array


_ROD_TEXT_NAMES = ("diameter", "area", "stored_energy", "gain_caption", "gain", "rod_length",
                   "absorbed_pump_energy", "absorbed_pump_power")


class _RodTexts(collections.abc.Mapping):
    """The window's texts of a call's rods by name. Nothing of them is kept
    until one is read: then the rods are typed again from the call's own copy
    of its arguments (the same texts, for the engine is deterministic), and
    each column is made into a str (or a numpy str array) when first read.
    Most scripts never read them, and a million rods' texts cost more than
    the rods."""

    def __init__(self, medium, inputs, count, shape, scalar):
        self._medium, self._inputs, self._count = medium, inputs, count
        self._shape, self._scalar = shape, scalar
        self._packed = None
        self._columns = {}

    def __getitem__(self, name):
        if name not in _ROD_TEXT_NAMES:
            raise KeyError(name)
        if name not in self._columns:
            if self._packed is None:
                self._packed = _rod_texts(self._medium, self._inputs, self._count)
            column = self._packed.column(name)
            self._columns[name] = str(column[0]) if self._scalar else column.reshape(self._shape)
        return self._columns[name]

    def __iter__(self):
        return iter(_ROD_TEXT_NAMES)

    def __len__(self):
        return len(_ROD_TEXT_NAMES)

    def __repr__(self):
        return repr(dict(self))


def _described(fields):
    """The fields as the documentation lists them: each name, with its unit and what it is in brackets."""
    def described(name, unit, note):
        said = ", ".join(part for part in (unit, note) if part)
        return f"{name} ({said})" if said else name
    return ", ".join(described(*field) for field in fields)


def _results_class(name, summary, numbers, numbers_are, others, others_doc):
    """A frozen dataclass of a call's results, its number fields those the engine's table gives, in its order."""
    doc = summary + "\n\n" + textwrap.fill(f"{_described(numbers)}: {numbers_are} {others_doc}", 72)
    fields = [(field[0], object) for field in numbers] + others
    return dataclasses.make_dataclass(name, fields, frozen=True, namespace={"__doc__": doc, "__module__": __name__})


Rod = _results_class(
    "Rod",
    "A rod as the window computes it. Floats for a call with scalars,\narrays of the broadcast shape otherwise.",
    _rod_fields,
    "the binary64 values the engine stores, NaN where an element failed.",
    [("texts", collections.abc.Mapping), ("error", object)],
    f"texts: the window's texts by name ({', '.join(_rod_text_names)}), also where an element failed, as the "
    "window shows them then; a read-only mapping whose columns are made when first read (the rods are typed "
    "again then, from the call's own copy of its arguments). error: the message of a failed element, empty "
    "elsewhere (an object array of str for arrays).")


def rod(medium, *, diameter=None, area=None, stored_energy=None, gain=None, ln_gain=None, rod_length=None,
        media_file=None):
    """rod(medium, *, diameter=, area=, stored_energy=, gain=, ln_gain=, rod_length=, media_file=None) -> Rod

    The rod of ``raylith-calc rod`` for the same values: typed into the
    window in its order of actions.

    medium: a position (int, from 1), a name (raylith-calc's rules: the
    whole name, case ignored, wins; else a part of exactly one name) or a
    Medium from media(); a position or name chooses from the built-in
    media and those of ``media_file`` (default: the default media file).
    diameter (cm) or area (cm^2), at most one; stored_energy (J), gain (the
    full gain) or ln_gain (its natural logarithm), at most one; rod_length
    (cm, read for three-level media only). Each a float, an int, a str read
    with "." or a numpy array; a float is read as the decimal its repr shows.

    Raises InputError for a value that is not a number or arguments that
    cannot be combined, ComputationError (scalars only) for the window's
    arithmetic faults, MediaFileError for a named media file with problems.
    """
    values = dict(diameter=diameter, area=area, stored_energy=stored_energy, gain=gain, ln_gain=ln_gain,
                  rod_length=rod_length)
    _one_of(("diameter", "area"), values)
    _one_of(("stored_energy", "gain", "ln_gain"), values)
    chosen = _medium_of(medium, media_file)
    inputs, shape = _read_inputs(values)
    scalar = shape == ()
    count = int(np.prod(shape))
    numbers, failed = _rod(chosen, inputs, count)
    errors, faults = _error_array(count, failed)
    if scalar and faults[0]:
        _raise_first(errors, faults)
    return Rod(**{name: _shaped(column, shape, scalar) for name, column in numbers.items()},
               texts=_RodTexts(chosen, inputs, count, shape, scalar),
               error=str(errors[0]) if scalar else errors.reshape(shape))


Amplification = _results_class(
    "Amplification",
    "A pulse through the rod: the columns of ``raylith-calc amplify``.\nFloats for a call with scalars, arrays of "
    "the broadcast shape otherwise,\nwith one more axis, the passes, for each_pass=True.",
    _amplification_fields,
    "binary64 values each rounded once, NaN where an element failed.",
    [("error", object)],
    "error: the message of a failed element, empty elsewhere (an object array of str for arrays).")


def amplify(medium, *, diameter=None, area=None, stored_energy=None, gain=None, ln_gain=None, input_energy,
            passes=1, transmission=1.0, pulse_shape=None, pulse_width=None, beam=None, beam_radius=None,
            damage_fluence=None, damage_width=None, each_pass=False, media_file=None):
    """amplify(medium, *, diameter= | area=, stored_energy= | gain= | ln_gain=, input_energy, passes=1,
    transmission=1.0, pulse_shape=None, pulse_width=None, beam=None, beam_radius=None, damage_fluence=None,
    damage_width=None, each_pass=False, media_file=None) -> Amplification

    A pulse through the window's rod, as ``raylith-calc amplify`` computes
    it (Frantz-Nodvik, pass after pass).

    medium, diameter (cm), area (cm^2), stored_energy (J), gain, ln_gain: as
    for rod(). input_energy: J, finite and at least 0. passes: a whole number
    from 1 to 1000. transmission: the energy kept between two passes, in
    (0, 1]. pulse_shape: "flat" (the default, no time), "gaussian", "sech2"
    or "square", with pulse_width its full width at half maximum (ns, above
    0; needed by all but flat). beam: "flat" (the default, filling the rod)
    or "gaussian", with beam_radius its 1/e^2 radius (cm, above 0).
    damage_fluence: the optics' damage fluence (J/cm^2, above 0), measured
    with pulses of damage_width (ns, above 0) if given; the damage ratio is
    the peak fluence over it, times sqrt(damage_width / pulse_width) where
    both are given (a rule of thumb for about 10 ps to a few ns). pulse_shape
    and beam may be a str or an array of str, broadcast with the others.
    The model's limits: pulses short against the upper-level lifetime, each
    radius of a Gaussian beam on its own (no diffraction), passes separated
    in time. each_pass: True or False, one result per pass (a last axis of
    ``passes`` entries; passes must then be one number; not with a gaussian
    beam). Each numeric argument a float,
    an int, a str read with "." or a numpy array; a float is read as the
    decimal its repr shows.

    Raises InputError for a value that is not a number or outside its range
    (for an array, only the element fails), InputTypeError (a TypeError) for
    an argument of no numeric type, None for input_energy included, ComputationError (scalars only)
    for the window's arithmetic faults, MediaFileError for a named media
    file with problems.
    """
    values = dict(diameter=diameter, area=area, stored_energy=stored_energy, gain=gain, ln_gain=ln_gain,
                  input_energy=input_energy, passes=passes, transmission=transmission, pulse_shape=pulse_shape,
                  pulse_width=pulse_width, beam=beam, beam_radius=beam_radius, damage_fluence=damage_fluence,
                  damage_width=damage_width)
    _one_of(("diameter", "area"), values)
    _one_of(("stored_energy", "gain", "ln_gain"), values)
    chosen = _medium_of(medium, media_file)
    each_pass = read_each_pass(each_pass)
    inputs, shape = _read_inputs(values, required=("input_energy",), words=("pulse_shape", "beam"))
    scalar = shape == ()
    count = int(np.prod(shape))
    numbers, failed, each_pass_of = _amplify(chosen, inputs, count, each_pass)
    errors, faults = _error_array(count, failed)
    if scalar and faults[0]:
        _raise_first(errors, faults)
    result_shape = shape + (each_pass_of,) if each_pass else shape
    return Amplification(**{name: _shaped(column, result_shape, scalar and not each_pass)
                            for name, column in numbers.items()},
                         error=str(errors[0]) if scalar else errors.reshape(shape))


QSwitchedPulse = _results_class(
    "QSwitchedPulse",
    "The rod's pulse in a Q-switched oscillator: the columns of ``raylith-calc\nqswitch``. Floats for a call with "
    "scalars, arrays of the broadcast shape\notherwise.",
    _qswitch_fields,
    "binary64 values each rounded once, NaN where an element failed or the value does not exist (the width below "
    "threshold, the optimum where z <= 1).",
    [("error", object)],
    "error: the message of a failed element, empty elsewhere (an object array of str for arrays).")


def qswitch(medium, *, diameter=None, area=None, stored_energy=None, gain=None, ln_gain=None, loss,
            reflectivity="optimum", cavity_length, media_file=None):
    """qswitch(medium, *, diameter= | area=, stored_energy= | gain= | ln_gain=, loss, reflectivity="optimum",
    cavity_length, media_file=None) -> QSwitchedPulse

    The window's rod in a Q-switched oscillator, as ``raylith-calc qswitch``
    computes it: the mean-field rate equations (switching in no time, no
    pumping or decay during the pulse, a flat-top mode filling the rod, a
    uniform field in the resonator) and the best output coupler.

    medium, diameter (cm), area (cm^2), stored_energy (J), gain, ln_gain: as
    for rod(). loss: the fraction lost per round trip apart from the coupler,
    in (0, 1). reflectivity: the output coupler's, in (0, 1), or "optimum"
    (any case of its letters: every value at the best coupler); the word is
    a scalar argument, an array holds numbers only. cavity_length: the
    resonator's optical length in cm, above 0. Each numeric argument a float,
    an int, a str read with "." or a numpy array; a float is read as the
    decimal its repr shows.

    Below threshold (threshold_ratio <= 1) is a result: no energy, no power,
    a NaN width. The model overstates the energy when R is small (below
    about 0.3), and a Gaussian mode extracts less than a flat-top.

    Raises InputError for a value that is not a number or outside its range
    (for an array, only the element fails), InputTypeError (a TypeError) for
    an argument of no numeric type, None for loss or cavity_length included,
    ComputationError (scalars only) for the window's arithmetic faults,
    MediaFileError for a named media file with problems.
    """
    values = dict(diameter=diameter, area=area, stored_energy=stored_energy, gain=gain, ln_gain=ln_gain,
                  loss=loss, reflectivity=reflectivity, cavity_length=cavity_length)
    _one_of(("diameter", "area"), values)
    _one_of(("stored_energy", "gain", "ln_gain"), values)
    chosen = _medium_of(medium, media_file)
    inputs, shape = _read_inputs(values, required=("loss", "cavity_length", "reflectivity"))
    scalar = shape == ()
    count = int(np.prod(shape))
    numbers, failed = _qswitch(chosen, inputs, count)
    errors, faults = _error_array(count, failed)
    if scalar and faults[0]:
        _raise_first(errors, faults)
    return QSwitchedPulse(**{name: _shaped(column, shape, scalar) for name, column in numbers.items()},
                          error=str(errors[0]) if scalar else errors.reshape(shape))
