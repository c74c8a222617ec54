"""Whole commands against a yardstick, timed from outside in pairs.

Usage: startup.py BUILD_DIR DATA_FILE [PAIRS]

Each run's wall time from its start to its exit (start-up, loading the data file and
writing included), on a warm cache. A command and its yardstick run in pairs, the order
within a pair drawn at random, and the median of the pairs' ratios is printed with both
medians; a change of load on the machine then falls on both runs of a pair alike.
"""

import os
import random
import statistics
import subprocess
import sys
import time


def run(command):
    start = time.perf_counter()
    finished = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    took = time.perf_counter() - start
    if finished.returncode != 0:
        sys.exit(f"{' '.join(command)} failed: {finished.stderr.decode(errors='replace')}")
    return took


def paired(command, yardstick, pairs, order):
    for _ in range(3):  # warm the caches
        run(command)
        run(yardstick)
    ratios, ours, theirs = [], [], []
    for _ in range(pairs):
        if order.random() < 0.5:
            a, b = run(command), run(yardstick)
        else:
            b, a = run(yardstick), run(command)
        ratios.append(a / b)
        ours.append(a)
        theirs.append(b)
    return statistics.median(ratios), statistics.median(ours), statistics.median(theirs)


def load():
    return ", ".join(f"{value:.1f}" for value in os.getloadavg())


def main():
    build, data = sys.argv[1], sys.argv[2]
    pairs = int(sys.argv[3]) if len(sys.argv) > 3 else 41
    program = os.path.join(build, "tarlowen-keno")
    hello = [os.path.join(build, "bench", "keno_core_hello")]
    check = [program, "check", *map(str, range(1, 11)), "--data", data]
    audit = [program, "audit", "--data", data]
    order = random.Random(35)
    print(f"Load average (1, 5, 15 minutes) before: {load()}")
    print(f"The median of {pairs} pairs taken in random order:")
    for name, command, yardstick, against in [
        ("check 1 2 ... 10", check, hello, "a QtCore program that only starts"),
        ("audit", audit, check, "check 1 2 ... 10"),
    ]:
        ratio, ours, theirs = paired(command, yardstick, pairs, order)
        print(f"{name}: {ratio:.2f}x {against} ({ours * 1e3:.1f} ms against "
              f"{theirs * 1e3:.1f} ms)")
    print(f"Load average after: {load()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
