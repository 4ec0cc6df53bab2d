# SPDX-License-Identifier: MIT
"""Runs the programs on random inputs and compares the whole standard output
and gaused.txt with the independent model in model.py, byte for byte: every
program of PROGRAM_LIST (lines of NAME SIZE BOUND) and each NAME:SIZE:BOUND
given besides. Names the programs compared; fails when one is not there, or
when a bundled example has no program in the list.

A run costs about SIZE^3, so a program larger than 6 x 6 gets only as many
runs as cost what RUNS_PER_PROGRAM runs of matice6 do, and at least one;
one above 64 x 64 none, as its run would not fit a test's time (its sized
e2e cases run it).

usage: differential.py BUILD_DIR RUNS_PER_PROGRAM PROGRAM_LIST [NAME:SIZE:BOUND...]

MATICE_WRAPPER, when set, is a command the programs run under (an emulator).
With MATICE_NAN_SIGN=ignored, "-nan" and "nan" compare equal: the sign of a
NaN that the arithmetic makes is the processor's."""

import os
import random
import re
import shlex
import subprocess
import sys
import tempfile

# The model beside this script, however Python was told to find modules
# (PYTHONSAFEPATH leaves this directory off the path), and no __pycache__
# left in the source tree.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import model  # noqa: E402


def random_number(rng):
    kind = rng.random()
    if kind < 0.25:
        return str(rng.choice([0, 0, 1, -1, 2, -2, 3, 5, -7]))  # zeros make stops and exchanges
    if kind < 0.75:
        return "%.*f" % (rng.randint(0, 3), rng.uniform(-20, 20))
    if kind < 0.88:
        return "%.3e" % rng.uniform(-1, 1)
    if kind < 0.9:
        # No NaN tokens: which of two NaN operands an operation passes on
        # depends on the order the compiler gives them; every NaN here comes
        # from the arithmetic itself.
        return rng.choice(["inf", "-inf"])
    return "%de%d" % (rng.randint(-9, 9), rng.randint(-300, 300))


def random_input(rng, n):
    count = n * n + rng.choice([0, 0, 0, 1, 5])
    separators = [" ", " ", "\n", "\t", "  ", " \n "]
    return "".join(random_number(rng) + rng.choice(separators) for _ in range(count))


def run_program(path, text):
    wrapper = shlex.split(os.environ.get("MATICE_WRAPPER", ""))
    with tempfile.TemporaryDirectory() as scratch:
        with open(os.path.join(scratch, "gaus.txt"), "w") as f:
            f.write(text)
        result = subprocess.run(wrapper + [path], cwd=scratch, capture_output=True, stdin=subprocess.DEVNULL)
        saved_path = os.path.join(scratch, "gaused.txt")
        saved = None
        if os.path.exists(saved_path):
            with open(saved_path) as f:
                saved = f.read()
    return result, saved


def without_nan_sign(console, saved):
    """On the console "-nan" and " nan" fill the same field; in the file the line is bare."""
    if saved is not None:
        saved = re.sub(r"^-nan$", "nan", saved, flags=re.M)
    return console.replace("-nan", " nan"), saved


# The largest size whose run a test loads, as for the sized e2e cases.
LARGEST_LOADED = 64


def runs_for(n, runs):
    """How many of RUNS a program of size N gets: those that cost what RUNS of size 6 do."""
    if n > LARGEST_LOADED:
        return 0
    return max(1, min(runs, runs * 6**3 // n**3))


def difference(what, actual, expected):
    """Where ACTUAL first differs from what tests/model.py expects, and both in whole."""
    at = next((i for i, (a, e) in enumerate(zip(actual, expected)) if a != e), min(len(actual), len(expected)))
    return ("%s differs from what tests/model.py expects, from byte %d (line %d): %r where the model has %r:\n"
            "%s\nexpected by tests/model.py:\n%s"
            % (what, at, expected.count("\n", 0, at) + 1, actual[at : at + 12], expected[at : at + 12], actual,
               expected))


def program_list(path, further):
    """NAME -> (SIZE, BOUND), from the list's lines and the NAME:SIZE:BOUND given besides."""
    with open(path) as f:
        entries = [line.split() for line in f if line.strip()] + [pair.split(":") for pair in further]
    return {name: (int(size), int(bound)) for name, size, bound in entries}


def main():
    build_dir = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2])
    programs = program_list(sys.argv[3], sys.argv[4:])
    if not programs:
        print("no programs to compare in %s" % sys.argv[3])
        return 1
    # Every program with a bundled example is shipped, and so on the list.
    examples = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples")
    unlisted = sorted(name for name in os.listdir(examples) if name not in programs)
    if unlisted:
        print("examples/%s has no program in the list" % " and examples/".join(unlisted))
        return 1
    missing = [name for name in programs if not os.path.isfile(os.path.join(build_dir, name))]
    if missing:
        print("%s is not there, in %s" % (" and ".join(missing), build_dir))
        return 1
    rng = random.Random(20261222)
    # A program that refuses its size reads no number: a few runs say all
    # that many would.
    refused_runs = min(runs, 5)
    failures = 0
    compared = {}
    for name, (n, bound) in programs.items():
        own_runs = runs_for(n, runs) if 1 <= n <= bound else refused_runs
        compared[name] = own_runs
        for run in range(own_runs):
            text = random_input(rng, n)
            result, saved = run_program(os.path.join(build_dir, name), text)
            out = result.stdout.decode()
            expected_out, expected_saved = model.run(text, n, bound)
            if os.environ.get("MATICE_NAN_SIGN") == "ignored":
                out, saved = without_nan_sign(out, saved)
                expected_out, expected_saved = without_nan_sign(expected_out, expected_saved)
            problems = []
            if result.returncode != 0:
                problems.append("exit status %d" % result.returncode)
            if result.stderr:
                problems.append("standard error: %r" % result.stderr)
            if out != expected_out:
                problems.append(difference("standard output", out, expected_out))
            if saved != expected_saved:
                problems.append(difference("gaused.txt", "(not written)" if saved is None else saved,
                                           "(not written)" if expected_saved is None else expected_saved))
            if problems:
                failures += 1
                print("FAIL %s run %d on input %r" % (name, run, text))
                print("\n".join(problems))
                if failures >= 3:
                    return 1
    print("compared with the model, in runs on random inputs: %s: %s"
          % (", ".join("%s %d" % run for run in compared.items()), "ok" if not failures else "FAILED"))
    # Why a program had fewer runs than asked.
    fewer = [name for name, (n, bound) in programs.items() if 1 <= n <= min(bound, LARGEST_LOADED)
             and compared[name] < runs]
    if fewer:
        print("fewer as a run costs more: %s" % " ".join(fewer))
    refused = [name for name, (n, bound) in programs.items() if not 1 <= n <= bound]
    if refused and refused_runs < runs:
        print("fewer where the size is refused: %s" % " ".join(refused))
    unloaded = [name for name, (n, bound) in programs.items() if n > LARGEST_LOADED and n <= bound]
    if unloaded:
        print("none loaded, being above %d x %d: %s" % (LARGEST_LOADED, LARGEST_LOADED, " ".join(unloaded)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
