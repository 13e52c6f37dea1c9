"""Reads sinelog's --table and --summary output with Python's csv module and with pandas, and
checks that every value read is, bit for bit, the double the formula gives.

The expected values are computed here from the formula with the C library's own sin, log, pow
and sqrt, in the order of operations the program uses, so a wrong text, a lost digit or a row
too many shows up as a difference.

Usage: table_readers.py SINELOG WORK_DIR
"""

import csv
import ctypes
import ctypes.util
import math
import os
import struct
import subprocess
import sys

try:
    import numpy as np
    import pandas as pd
except ImportError:
    print("pandas is not installed (scripts/deps.sh test installs python3-pandas)")
    sys.exit(77)

LIBM = ctypes.CDLL(ctypes.util.find_library("m"))
for _name, _count in (("sin", 1), ("log", 1), ("sqrt", 1), ("pow", 2)):
    getattr(LIBM, _name).restype = ctypes.c_double
    getattr(LIBM, _name).argtypes = [ctypes.c_double] * _count

SAMPLES = 1000

# Coefficient sets A..F: the defaults, infinite values of both signs, all NaN, an ordinary
# change and values of extreme magnitude.
CASES = [
    "10,10,10,10,10,10",
    "10,10,10,10,10,0",
    "10,0,10,10,10,10",
    "10,10,10,0,10,10",
    "2.5,-3,7,0.125,-1,4",
    "1e300,1e-10,1e308,1e-300,3,1e-308",
]


def bits(value):
    """The IEEE 754 pattern of a double; every NaN the program writes reads back as one NaN."""
    try:
        value = float(value)
    except ValueError:
        return f"not a number: {value!r}"
    return "nan" if math.isnan(value) else struct.pack("<d", value).hex()


def expected(coefficients):
    """The samples and (max, min, range) of one sampling pass, in double arithmetic without traps."""
    a, b, c, d, e, f = (np.float64(v) for v in coefficients)
    ys = []
    top = np.float64(0.0)
    bottom = np.float64(0.0)
    with np.errstate(all="ignore"):
        for i in range(SAMPLES):
            x = np.float64(i + 1)
            first = a * np.float64(LIBM.sin(float(x))) / b
            second = c * np.float64(LIBM.sin(LIBM.log(float(d * x))))
            third = e / (f * x)
            y = (second + first) - third
            ys.append(y)
            if y > top:
                top = y
            if not y >= bottom:
                bottom = y
        spread = np.float64(LIBM.sqrt(LIBM.pow(float(bottom), 2.0))) + top
    return ys, (top, bottom, spread)


def run(sinelog, args):
    result = subprocess.run([sinelog] + args, capture_output=True, check=False)
    if result.returncode != 0:
        raise AssertionError(f"{args} exited {result.returncode}: {result.stderr.decode()}")
    return result.stdout


def check_table(path, ys, failures):
    with open(path, newline="", encoding="ascii") as stream:
        rows = list(csv.reader(stream))
    if rows[0] != ["x", "y"] or len(rows) != SAMPLES + 1:
        failures.append(f"{path}: csv reads header {rows[0]} and {len(rows) - 1} rows")
        return
    for i, row in enumerate(rows[1:]):
        if len(row) != 2 or row[0] != str(i + 1) or bits(row[1]) != bits(ys[i]):
            failures.append(f"{path}: csv row {i + 1} reads {row}, expected y = {ys[i]!r}")

    # With its defaults pandas reads the file without a complaint, x as whole numbers; its
    # default float parser keeps only about 15 significant digits of some values, so there y is
    # checked to 1e-14 and the bit-for-bit reading asks for its round-trip parser.
    plain = pd.read_csv(path)
    if list(plain.columns) != ["x", "y"] or len(plain) != SAMPLES or plain["x"].dtype != np.int64:
        failures.append(f"{path}: pandas reads columns {list(plain.columns)}, {len(plain)} rows, x as {plain['x'].dtype}")
        return
    if list(plain["x"]) != list(range(1, SAMPLES + 1)):
        failures.append(f"{path}: pandas reads x other than 1 to {SAMPLES}")
    for i, value in enumerate(plain["y"]):
        want = ys[i]
        if bits(value) != bits(want) and not (math.isfinite(want) and math.isclose(value, want, rel_tol=1e-14)):
            failures.append(f"{path}: pandas defaults read row {i + 1} as {value!r}, expected {want!r}")
    exact = pd.read_csv(path, float_precision="round_trip")
    for i, value in enumerate(exact["y"]):
        if bits(value) != bits(ys[i]):
            failures.append(f"{path}: pandas round-trip reads row {i + 1} as {value!r}, expected {ys[i]!r}")


def check_summary(path, extremes, failures):
    with open(path, newline="", encoding="ascii") as stream:
        rows = list(csv.reader(stream))
    want = [bits(v) for v in extremes]
    if rows[0] != ["max", "min", "range"] or len(rows) != 2 or [bits(v) for v in rows[1]] != want:
        failures.append(f"{path}: csv reads {rows}, expected one row {[float(v) for v in extremes]}")
    frame = pd.read_csv(path, float_precision="round_trip")
    if list(frame.columns) != ["max", "min", "range"] or len(frame) != 1:
        failures.append(f"{path}: pandas reads columns {list(frame.columns)} and {len(frame)} rows")
    elif [bits(frame[name][0]) for name in frame.columns] != want:
        failures.append(f"{path}: pandas reads {frame.iloc[0].tolist()}, expected {[float(v) for v in extremes]}")


def main():
    sinelog, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    failures = []
    for number, text in enumerate(CASES):
        ys, extremes = expected(float(v) for v in text.split(","))
        table = os.path.join(work, f"table{number}.csv")
        summary = os.path.join(work, f"summary{number}.csv")
        run(sinelog, ["--table", table, "--coefficients", text])
        run(sinelog, ["--summary", summary, "--coefficients", text])
        check_table(table, ys, failures)
        check_summary(summary, extremes, failures)
        # Standard output carries the same bytes as the file.
        with open(summary, "rb") as stream:
            if run(sinelog, ["--summary", "-", "--coefficients", text]) != stream.read():
                failures.append(f"--summary - differs from {summary}")
    for failure in failures[:40]:
        print(failure)
    if failures:
        print(f"{len(failures)} values read wrong")
        sys.exit(1)


if __name__ == "__main__":
    main()
