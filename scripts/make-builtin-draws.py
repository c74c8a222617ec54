#!/usr/bin/env python3
"""Writes resources/builtin_draws.bin, the draws compiled into the program.

Run once by hand; the output is kept in the repository. The layout is one header
row (last slot written, number of wraps, 18 reserved zero bytes), the ring of the
last 182 draws (slot s at offset 20*s) and then every draw from draw 0, 20 bytes
each. Four rows are fixed; draw 215 keeps its numbers in the order they were
written down (47 before 40, 42 and 45); every other draw is 20 distinct numbers
in 1..70, ascending, from a seeded generator so that a rerun gives the same file.
"""

import pathlib
import random

SEED = 19960429
DRAW_COUNT = 248
RING_SLOTS = 182
LAST_SLOT = 66
WRAPS = 1

FIXED = {
    0: [1, 2, 4, 6, 9, 13, 15, 16, 21, 28, 34, 37, 41, 48, 50, 52, 53, 54, 57, 68],
    1: [6, 7, 10, 17, 23, 24, 27, 28, 31, 39, 42, 43, 46, 48, 50, 55, 60, 61, 67, 70],
    246: [2, 3, 4, 7, 9, 10, 11, 13, 14, 19, 20, 23, 27, 31, 37, 41, 55, 56, 68, 69],
    247: [3, 6, 14, 15, 18, 23, 26, 27, 34, 35, 42, 48, 51, 54, 56, 61, 62, 66, 67, 68],
}
OUT_OF_ORDER_DRAW = 215


def out_of_order_draw(rng):
    # Ten numbers below 40, then 47 standing before 40, 42 and 45, then six above 47.
    low = sorted(rng.sample(range(1, 40), 10))
    high = sorted(rng.sample(range(48, 71), 6))
    return low + [47, 40, 42, 45] + high


def main():
    assert WRAPS * RING_SLOTS + LAST_SLOT == DRAW_COUNT
    rng = random.Random(SEED)
    history = []
    for d in range(DRAW_COUNT):
        if d in FIXED:
            history.append(FIXED[d])
        elif d == OUT_OF_ORDER_DRAW:
            history.append(out_of_order_draw(rng))
        else:
            history.append(sorted(rng.sample(range(1, 71), 20)))
    for numbers in history:
        assert len(numbers) == 20 and len(set(numbers)) == 20
        assert all(1 <= n <= 70 for n in numbers)

    ring = [[0] * 20 for _ in range(RING_SLOTS)]
    for d in range(DRAW_COUNT - RING_SLOTS, DRAW_COUNT):
        ring[d % RING_SLOTS] = history[d]

    block = bytearray([LAST_SLOT, WRAPS] + [0] * 18)
    for numbers in ring:
        block += bytes(numbers)
    for numbers in history:
        block += bytes(numbers)
    assert len(block) == 3660 + 20 * DRAW_COUNT == 8620

    out = pathlib.Path(__file__).resolve().parent.parent / "resources" / "builtin_draws.bin"
    out.write_bytes(block)
    print(f"wrote {out} ({len(block)} bytes)")


if __name__ == "__main__":
    main()
