# SPDX-License-Identifier: MIT
"""An independent model of the programs, written from the rules rather than
from the C++ code: it takes the text of gaus.txt and a size and returns the
transcript and the final gaused.txt.  It understands whitespace-separated
decimal numbers only, which is all the randomised comparison feeds it."""

import math


def c_fixed(value, decimals, width=0):
    """printf("%<width>.<decimals>f") as the C library writes it."""
    if math.isnan(value):
        text = ("-" if math.copysign(1.0, value) < 0 else "") + "nan"
    elif math.isinf(value):
        text = "-inf" if value < 0 else "inf"
    else:
        text = "%.*f" % (decimals, value)
    return text.rjust(width)


def show(block, n):
    console = "".join(
        "".join(c_fixed(block[i * n + j], 2, 7) + " " for j in range(n)) + "\n"
        for i in range(n)
    ) + "\n"
    saved = "".join(c_fixed(v, 6) + "\n" for v in block)
    return console, saved


def column_step(block, n, k):
    rows = [r for r in range(k, n) if not block[r * n + k] == 0.0]
    if not rows:
        return False
    r = rows[0]
    for j in range(k, n):
        block[k * n + j], block[r * n + j] = block[r * n + j], block[k * n + j]
    pivot = block[k * n + k]
    for j in range(k, n):
        block[k * n + j] = block[k * n + j] / pivot
    for i in range(k + 1, n):
        factor = block[i * n + k]
        for j in range(k, n):
            block[i * n + j] = block[i * n + j] - factor * block[k * n + j]
    return True


def run(text, n, bound):
    """Transcript and gaused.txt (None: not written) of one run with size n and bound."""
    if n < 1 or n > bound:
        return "Velikost matice: %d\nSpatna velikost, konec...\n" % n, None
    numbers = [float(t) for t in text.split()[: n * n]]
    block = numbers + [0.0] * (n * n - len(numbers))
    out = ["Velikost matice: %d\n" % n, "Nactena matice:\n"]
    console, saved = show(block, n)
    out += [console, "Eliminace...\n"]
    for k in range(n):
        if not column_step(block, n, k):
            out.append("\n")
            return "".join(out), saved
        console, saved = show(block, n)
        out.append(console)
    console, saved = show(block, n)
    out.append(console)
    return "".join(out), saved
