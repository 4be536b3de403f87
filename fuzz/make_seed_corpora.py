#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/<target>/.

The files are checked in; this script is how they were made, so that a seed
can be added or changed by editing the lists below and running it again.
Binary values are built from exact fractions with our own rounding, so the
bytes do not depend on any runtime's decimal conversion.
"""

import re
import shlex
import struct
from fractions import Fraction
from pathlib import Path

ROOT = Path(__file__).resolve().parent / "corpus"


def rounded_significand(q, bits):
    """(significand, exponent) of |q| rounded to `bits` bits, nearest-even, q > 0."""
    e = q.numerator.bit_length() - q.denominator.bit_length()
    while Fraction(2) ** e > q:
        e -= 1
    while Fraction(2) ** (e + 1) <= q:
        e += 1
    scaled = q / Fraction(2) ** (e - bits + 1)
    sig = scaled.numerator // scaled.denominator
    rest = scaled - sig
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and sig % 2 == 1):
        sig += 1
    if sig == 1 << bits:
        sig >>= 1
        e += 1
    return sig, e


def binary64(text_or_fraction, negative=False):
    """The 8 little-endian bytes of the binary64 nearest to a decimal (normal range)."""
    q = Fraction(text_or_fraction)
    if q < 0:
        negative, q = True, -q
    if q == 0:
        return struct.pack("<Q", (1 << 63) if negative else 0)
    sig, e = rounded_significand(q, 53)
    bits = ((1 << 63) if negative else 0) | ((e + 1023) << 52) | (sig & ((1 << 52) - 1))
    return struct.pack("<Q", bits)


def binary64_bits(bits):
    return struct.pack("<Q", bits)


def extended_bits(sign_exponent, significand):
    return struct.pack("<QH", significand, sign_exponent)


def extended(text_or_fraction):
    """The 10 bytes of the extended number nearest to a decimal (normal range)."""
    q = Fraction(text_or_fraction)
    sign = 0
    if q < 0:
        sign, q = 0x8000, -q
    if q == 0:
        return extended_bits(sign, 0)
    sig, e = rounded_significand(q, 64)
    return extended_bits(sign | (e + 16383), sig)


def slug(name):
    return re.sub(r"[^A-Za-z0-9.+-]+", "_", name).strip("_")[:60] or "empty"


COUNTERS = {}


def write(target, name, data):
    """One seed file; the running number keeps names that slug alike apart."""
    directory = ROOT / target
    directory.mkdir(parents=True, exist_ok=True)
    COUNTERS[target] = COUNTERS.get(target, 0) + 1
    (directory / f"{COUNTERS[target]:03d}-{slug(name)}").write_bytes(data)


# ParseDecimal: two separator bytes, then the text.
PARSE_TEXTS = [
    "1.5", " 1.5 ", "\t2\n", "1,5", "1,000.5", "1 000", "", " 1,5 ", ".", "e5", "-.", "-0", "1.", ".5",
    "1.e5", "1e+", "1e-", "1e", "1.5.2", "1e+5x", "1d3", "0x1A", "$10", "-", "+", "- 1", "+-1", " -1",
    "Inf", "inf", "+INF", "-inf", "NaN", "-nan", "Nan", "+Inf", "-Inf", "Infinity", "1e400", "1e4932", "1.19e4932", "3e4932",
    "1e99999", "1e-4951", "3.6e-4951", "1e100000", "1e-100000", "1e0000000000000000000005",
    "8.8e-19", "1.064e-6", "2.5e-4", "0.1963495375", "26789405349.2712", "0.1", "1e22", "1E-6",
    "1.18973149535723176502e4932", "3.36210314311209350626e-4932", "1.79769313486231570815e308",
    "4.94065645841246544177e-324",
    # halfway between two extended numbers, and between two binary64 numbers
    "18446744073709551617", "18446744073709551619", "9007199254740993",
    # 29 significant digits: the 29th rounds N, ties to even
    "1234567890123456789012345675", "1234567890123456789012345665", "12345678901234567890123456785",
    "0.000000000000000000000000000000000000000000001e45",
]
PARSE_LONG = {
    "255-digits": "9" * 255,
    "256-digits": "9" * 256,
    "300-spaces-then-7": " " * 300 + "7",
    "long-fraction": "0." + "0" * 200 + "1",
    "long-integer": "1" + "0" * 254,
}


def parse_seeds():
    for text in PARSE_TEXTS:
        write("parse_decimal", "dot-comma_" + text, b".," + text.encode("latin-1"))
    for name, text in PARSE_LONG.items():
        write("parse_decimal", "dot-comma_" + name, b".," + text.encode())
    for text in ["1,5", "-1,5E3", "1.5", "1,5,6"]:
        write("parse_decimal", "comma-dot_" + text, b",." + text.encode())
    for text in ["1,5", " 1,5 "]:
        write("parse_decimal", "comma-space_" + text, b", " + text.encode())
    write("parse_decimal", "comma-nbsp_1,5", b",\xa0" + b"1,5")
    write("parse_decimal", "dot-dot_1.5", b".." + b"1.5")


# FormatGeneral and FormatBrief: 8 bytes of binary64, 10 of extended, a locale byte.
FORMAT_DECIMALS = [
    "8.8e-19", "0.00025", "250", "1064", "1.2e15", "1e14", "999999999999999.5", "123456789012345.6",
    "123456.789", "1e-5", "9.9999e-5", "9.9999e-6", "1e-6", "1.5e-7", "-0.5", "0.30000000000000004",
    "1e21", "1.7976931348623157e308", "12499998", "12498", "12499970", "0.7", "1.234", "12.34", "9.96",
    "99.5", "123.4", "1234.5", "0.999", "0.125", "0.375", "0.0125", "0.012499999999999999",
    "0.01249999999999", "1.967657742215285", "2393.870022622235", "1.5e20", "-1234.5",
    "26789405349.2712", "0.1963495375",
]


def format_seeds():
    for text in FORMAT_DECIMALS:
        write("format", "binary64_" + text, binary64(text))
    write("format", "binary64_two-thirds", binary64(Fraction(2, 3)))
    write("format", "binary64_smallest-subnormal", binary64_bits(1))
    write("format", "binary64_largest-subnormal", binary64_bits((1 << 52) - 1))
    write("format", "binary64_zero", binary64_bits(0))
    write("format", "binary64_negative-zero", binary64_bits(1 << 63))
    write("format", "binary64_nan", binary64_bits(0x7FF8000000000000))
    write("format", "binary64_negative-signalling-nan", binary64_bits(0xFFF0000000000001))
    write("format", "binary64_infinity", binary64_bits(0x7FF0000000000000))
    write("format", "binary64_negative-infinity", binary64_bits(0xFFF0000000000000))
    # the same with "," as decimal separator (locale byte 1)
    for text in ["0.5", "-1234.5", "1.5e20", "1e-6"]:
        write("format", "comma_binary64_" + text, binary64(text) + b"\x00\x00\x01")
        write("format", "comma_extended_" + text, extended(text) + b"\x01")

    write("format", "extended_one-third", extended(Fraction(1, 3)))
    write("format", "extended_two-thirds", extended(Fraction(2, 3)))
    for text in ["1.967657742215285", "2393.870022622235"]:
        # the binary64 number passed in extended form: widen its bits
        q = Fraction(text)
        sig, e = rounded_significand(q, 53)
        write("format", "extended-of-binary64_" + text, extended_bits(e + 16383, sig << 11))
    write("format", "extended_largest", extended_bits(0x7FFE, (1 << 64) - 1))
    write("format", "extended_smallest-normal", extended_bits(0x0001, 1 << 63))
    write("format", "extended_smallest-subnormal", extended_bits(0x0000, 1))
    write("format", "extended_largest-subnormal", extended_bits(0x0000, (1 << 63) - 1))
    write("format", "extended_pseudo-denormal", extended_bits(0x0000, (1 << 63) | 5))
    write("format", "extended_unnormal", extended_bits(0x3FFF, 1 << 62))
    write("format", "extended_pseudo-infinity", extended_bits(0x7FFF, 0))
    write("format", "extended_pseudo-nan", extended_bits(0xFFFF, 1 << 62))
    write("format", "extended_signalling-nan", extended_bits(0x7FFF, (1 << 63) | 1))
    write("format", "extended_default-nan", extended_bits(0xFFFF, 0xC000000000000000))
    write("format", "extended_infinity", extended_bits(0x7FFF, 1 << 63))
    write("format", "extended_negative-infinity", extended_bits(0xFFFF, 1 << 63))
    write("format", "extended_1e4000", extended(Fraction(10) ** 4000))
    write("format", "extended_1e-4000", extended(Fraction(1, 10 ** 4000)))
    write("format", "extended_4.09e35", extended("4.09399696212745e35"))


# The relations and the pump: see the layout at the top of physics_fuzzer.cpp.
OPS = {"area": 0, "diameter": 1, "exponent": 2, "stored": 3, "stored-from-exponent": 4, "field": 5, "pump": 6}


def physics_input(diameter=b"", area=b"", stored=b"", exponent=b"", pump=b"", index=0, ops=(),
                  gain_text=b"", length_text=b""):
    def member(v):
        return v if isinstance(v, bytes) and len(v) == 8 else binary64(v if v != b"" else 0)
    data = b"".join(member(v) for v in (diameter, area, stored, exponent, pump))
    data += struct.pack("<i", index)
    data += bytes([len(ops)]) + bytes(OPS[o] for o in ops)
    data += bytes([len(gain_text)]) + gain_text + length_text
    return data


def physics_seeds():
    action = ("area", "exponent", "field", "pump")
    write("physics", "first-medium-worked-values",
          physics_input(diameter="0.5", stored="1", ops=action, gain_text=b"10", length_text=b"10"))
    write("physics", "ruby-worked-values",
          physics_input(diameter="0.5", stored="1", index=4, ops=action, length_text=b"10"))
    write("physics", "ruby-bad-rod-length",
          physics_input(diameter="0.5", stored="1", index=4, ops=action, length_text=b"ten"))
    write("physics", "ruby-rod-length-beyond-binary64",
          physics_input(diameter="0.5", stored="1", index=4, ops=action, length_text=b"1e400"))
    write("physics", "ruby-infinite-area-times-zero-length",
          physics_input(area=binary64_bits(0x7FF0000000000000), stored="1", index=4, ops=("pump",),
                        length_text=b"0"))
    write("physics", "ruby-huge-sum",
          physics_input(area="1e300", stored="1e300", index=4, ops=("pump",), length_text=b"1e8"))
    write("physics", "full-gain-10",
          physics_input(diameter="0.5", ops=("area", "stored", "field", "pump"), gain_text=b"10"))
    for name, text in [("zero", b"0"), ("negative-zero", b"-0"), ("negative", b"-1"),
                       ("beyond-binary64", b"1e400"), ("nan", b"Nan"), ("infinity", b"Inf"),
                       ("negative-infinity", b"-Inf"), ("one", b"1"), ("not-a-number", b"1,5")]:
        write("physics", "full-gain-" + name,
              physics_input(diameter="0.5", ops=("area", "stored", "field", "pump"), gain_text=text))
        write("physics", "exponent-" + name,
              physics_input(area="0", ops=("stored-from-exponent", "field", "pump"), gain_text=text))
    write("physics", "zero-area-energy-one", physics_input(stored="1", ops=("exponent", "field")))
    write("physics", "zero-area-zero-energy", physics_input(ops=("exponent", "field")))
    write("physics", "infinite-energy-and-area",
          physics_input(area=binary64_bits(0x7FF0000000000000), stored=binary64_bits(0x7FF0000000000000),
                        ops=("exponent", "field")))
    write("physics", "quotient-beyond-binary64", physics_input(area="1e-300", stored="1e300", ops=("exponent",)))
    write("physics", "diameter-1e155", physics_input(diameter="1e155", ops=("area", "exponent")))
    write("physics", "negative-diameter", physics_input(diameter="-0.5", ops=("area", "diameter")))
    write("physics", "negative-area", physics_input(area="-1", ops=("diameter",)))
    write("physics", "negative-zero-area", physics_input(area=binary64_bits(1 << 63), ops=("diameter",)))
    write("physics", "exponent-exactly-82", physics_input(exponent="82", ops=("field",)))
    write("physics", "exponent-just-below-82",
          physics_input(exponent=binary64_bits(struct.unpack("<Q", binary64("82"))[0] - 1), ops=("field",)))
    write("physics", "exponent-nan", physics_input(exponent=binary64_bits(0x7FF8000000000000), ops=("field",)))
    write("physics", "huge-energy-pump", physics_input(stored="1.5e308", ops=("pump", "pump")))
    write("physics", "rhodamine-huge-power", physics_input(stored="1e300", index=8, ops=("pump",)))
    write("physics", "nothing-selected", physics_input(diameter="0.5", stored="1", index=-1, ops=action))
    write("physics", "index-beyond-the-list", physics_input(diameter="0.5", stored="1", index=1000, ops=action))
    write("physics", "every-operation",
          physics_input(diameter="0.5", stored="1", index=4, ops=tuple(OPS), gain_text=b"26789405349.2712",
                        length_text=b"10"))


# The amplifier: see the layout at the top of amplifier_fuzzer.cpp.
def amplifier_input(area, stored, es, g0, energy, transmission="1", sigma_las="1e-19", sigma_abs="0", passes=1):
    def member(v):
        return v if isinstance(v, bytes) and len(v) == 8 else binary64(v)
    data = b"".join(member(v) for v in (area, stored, es, g0, energy, transmission, sigma_las, sigma_abs))
    return data + struct.pack("<H", passes)


def amplifier_seeds():
    # The worked rods: Nd:YAG of 0.6 cm storing 2 J, ruby of 0.8 cm storing 3 J.
    yag = ("0.282743334", "2", "0.212106971975393", "33.3489893382141")
    ruby = ("0.502654816", "3", "11.4466858789625", "0.521400738245419")
    write("amplifier", "yag-one-pass", amplifier_input(*yag, "0.1"))
    write("amplifier", "yag-two-passes", amplifier_input(*yag, "0.1", passes=2))
    write("amplifier", "ruby-two-passes-with-losses",
          amplifier_input(*ruby, "0.5", "0.9", sigma_las="2.5e-20", sigma_abs="2.5e-20", passes=2))
    write("amplifier", "absorbing-rod", amplifier_input("0.28", "-2", "0.21", "-33", "0.1", passes=4))
    write("amplifier", "nitrogen-gain-of-millions", amplifier_input("0.28", "2", "1.47e-6", "4801183", "1e6",
                                                                    passes=10))
    write("amplifier", "tiny-pulse-tiny-gain", amplifier_input("1", "1e-15", "1", "1e-15", "1e-12", "0.01", passes=3))
    write("amplifier", "many-passes", amplifier_input("1", "1", "1", "1", "1e-3", "0.5", passes=1000))
    write("amplifier", "zero-area", amplifier_input("0", "1", "1", "1", "1"))
    write("amplifier", "no-pulse", amplifier_input("1", "1", "1", "1", "0", passes=5))
    write("amplifier", "output-beyond-binary64", amplifier_input("1e300", "1e300", "1e3", "1e7", "1"))
    write("amplifier", "refused-transmission", amplifier_input("1", "1", "1", "1", "1", "1.5"))
    # Yb:YAG of 0.6 cm storing 2 J: γ = 1.055.
    write("amplifier", "quasi-three-level", amplifier_input("0.282743334", "2", "9.64077669902913", "0.73371195784263",
                                                            "0.5", "0.9", sigma_las="2e-20", sigma_abs="1.1e-21",
                                                            passes=2))
    write("amplifier", "refused-cross-section", amplifier_input("1", "1", "1", "1", "1", sigma_las="0"))


MEDIUM = (b'[[medium]]\nname = "Ti:sapphire"\nsigma_las = 3e-19\nlambda_las = 8e-7\ntau_las = 3.2e-6\n'
          b'lambda_pump = 5.32e-7\n')


def media_file_seeds():
    write("media_file", "example", (Path(__file__).resolve().parent.parent / "docs" / "media-example.toml").read_bytes())
    write("media_file", "empty", b"")
    write("media_file", "one-medium", MEDIUM)
    write("media_file", "every-key", MEDIUM + b'pump_loss = 0\nlevel_count = 3\nsigma_abs = 1.1e-21\n'
          b'ion_density = 1.38e20\nsource = """\nbook"""\n')
    write("media_file", "repeated-names", MEDIUM + MEDIUM.replace(b"Ti:sapphire", b"TI:SAPPHIRE"))
    write("media_file", "built-in-name", MEDIUM.replace(b"Ti:sapphire", b"ruby (al2o3:cr)"))
    write("media_file", "inline-tables",
          b'medium = [ 1, { name = "A", sigma_las = 1, lambda_las = 1_000, tau_las = 1, lambda_pump = 1 } ]\n')
    write("media_file", "bad-values",
          b'[[medium]]\nname = "a\\u0085b"\nsigma_las = -inf\nlambda_las = nan\ntau_las = "1"\n'
          b'lambda_pump = 0\npump_loss = 1.0\nlevel_count = 4.0\nsource = 3\ntypo = 1\n[medium.x]\n')
    write("media_file", "unknown-keys", b'title = "x"\n[[media]]\n[other]\n' + MEDIUM)
    write("media_file", "single-table", b"[medium]\nname = 'A'\n")
    write("media_file", "bom-and-crlf", b"\xef\xbb\xbf" + MEDIUM.replace(b"\n", b"\r\n"))
    write("media_file", "not-utf-8", MEDIUM.replace(b"sapphire", b"sapph\xffire"))
    write("media_file", "syntax-error", MEDIUM + b"b = = 2\n")
    write("media_file", "long-name", MEDIUM.replace(b"Ti:sapphire", "\u20ac".encode() * 61))
    write("media_file", "numbers", MEDIUM.replace(b"3e-19", b"2.4703282292062328e-324")
          .replace(b"8e-7", b"9223372036854775807").replace(b"3.2e-6", b"1.7976931348623157e308"))


# raylith-calc: a locale byte, the arguments each ended by NUL, then 0x1E and
# a media file's contents when there is one. The command lines are the
# examples of the README and of the manual page, as a user would copy them;
# an argument "@media" is replaced by the fuzzer with its media file's path.
CALC_DOCUMENTS = ["README.md", "cli/raylith-calc.1"]


def calc_examples():
    project = Path(__file__).resolve().parent.parent
    examples = []
    for document in CALC_DOCUMENTS:
        for line in (project / document).read_text().splitlines():
            line = line.removeprefix("$ ").replace("\\-", "-")
            # The synopses and the page's title line are not command lines.
            if not line.startswith("raylith-calc ") or "[" in line or "MEDIUM" in line or " - " in line:
                continue
            words = shlex.split(line.split(" > ")[0].split(" | ")[0])[1:]
            words = ["@media" if w.endswith("media.toml") or w == "FILE" else w for w in words]
            if words not in examples:
                examples.append(words)
    return examples


def calc_input(words, locale=0, media_file=None):
    data = bytes([locale]) + b"".join(w.encode() + b"\0" for w in words)
    return data if media_file is None else data + b"\x1e" + media_file


def calc_seeds():
    example_file = (Path(__file__).resolve().parent.parent / "docs" / "media-example.toml").read_bytes()
    for words in calc_examples():
        write("calc", " ".join(words), calc_input(words))
    # The same lines in a locale with a decimal comma, and with the example
    # media file beside them.
    write("calc", "comma-locale rod", calc_input(["rod", "1", "--diameter", "0,6", "--stored-energy", "2"], 1))
    write("calc", "media with the example file", calc_input(["media", "--format", "json"], 0, example_file))
    write("calc", "named example file",
          calc_input(["report", "all", "--media-file", "@media", "--format", "csv"], 0, example_file))
    for words in (["--help"], ["amplify", "--help"], ["--version"]):
        write("calc", " ".join(words), calc_input(words))
    write("calc", "amplify all json",
          calc_input(["amplify", "all", "--input-energy", "0.1", "--passes", "1:5:3", "--format", "json"]))


if __name__ == "__main__":
    for old in ROOT.glob("*/*"):
        old.unlink()
    parse_seeds()
    format_seeds()
    physics_seeds()
    amplifier_seeds()
    media_file_seeds()
    calc_seeds()
