"""The exceptions of raylith, each a kind of a built-in one a script already catches."""


class InputError(ValueError):
    """A value or text that is not a number, or is outside its range.

    ``argument`` names the argument; the message starts with it.
    """

    def __init__(self, message, argument=None):
        super().__init__(message)
        self.argument = argument


class InputTypeError(InputError, TypeError):
    """An argument of a type that is no number: None where a number is
    needed, a bool, a datetime, a str array or an object array, or a flag
    that is not a bool. A TypeError, as Python's own functions raise for a
    wrong type, and an InputError with ``argument``, so that ``except
    raylith.InputError`` catches every refused argument."""


class ComputationError(ArithmeticError):
    """An arithmetic fault of the window: "Floating point division by zero.",
    "Invalid floating point operation." or "Floating point overflow.", the
    window's own message."""


class MediaFileError(ValueError):
    """A media file with problems: ``problems`` holds one line for each,
    "FILE:LINE: KEY: WHY", and the message lists them all."""

    def __init__(self, problems):
        self.problems = list(problems)
        super().__init__("the media file has problems:\n" + "\n".join(self.problems))


class MediaFileWarning(UserWarning):
    """The default media file has problems: its valid media are used, the
    others are left out, as in the window and raylith-calc."""
