"""The whole commands against `check`, the yardstick, timed from outside in pairs.

Usage: ratios.py PROGRAM DATA_FILE HELLO [PAIRS]

Runs each command and `check 1 2 ... 10` on the same data file in pairs, the order within a
pair drawn at random, each run's wall time from its start to its exit (start-up, loading
the data file and writing included), and prints per command the median of the pairs'
ratios with both medians. A change of load on the machine then falls on both runs of a
pair alike; the load averages before and after are printed with the figures. `check`
itself is timed first against HELLO, a program that only starts QtCore's application.
"""

import os
import random
import subprocess
import sys
import tempfile
import time

from paired import paired

# 20 strategies, every kind, over the last 30,000 days of the 32,738-draw history.
STRATEGIES = ("hot:10 hot:10:2 hot:7:3 hot:4:4 hot:1:5 cold:10 cold:9:2 cold:3:3 cold:10:4 "
              "absent:10 absent:5 absent:1 overdue:10 overdue:5 overdue:2 partners:17:10 "
              "partners:3:5:2 partners:60:8:4 fixed:1,2,3,4,5 random:10").split()
FROM_30000_DAYS = "2003-10-28"  # draw 2738: 30,000 days before the last


SEVEN = ["hot:10", "cold:10", "absent:10", "overdue:10", "partners:17:10",
         "fixed:1,2,3,4,5,6,7,8,9,10", "random:10"]


def commands(program, data, work):
    yardstick = [program, "check", *map(str, range(1, 11)), "--data", data]
    picture = os.path.join(work, "picture.png")
    measured = [
        ("render frequency --out FILE.png",
         [program, "render", "frequency", "--out", picture, "--data", data]),
        ("report frequency", [program, "report", "frequency", "--data", data]),
        ("backtest of 20 strategies over 30,000 days",
         [program, "backtest", *STRATEGIES, "--from", FROM_30000_DAYS, "--data", data]),
        ("backtest of all seven strategies of 10 numbers",
         [program, "backtest", *SEVEN, "--data", data]),
        ("the same with --plot FILE.png",
         [program, "backtest", *SEVEN, "--plot", picture, "--data", data]),
        ("backtest hot:5", [program, "backtest", "hot:5", "--data", data]),
        ("audit", [program, "audit", "--data", data]),
    ]
    return yardstick, measured


def run(command):
    start = time.perf_counter()
    finished = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    took = time.perf_counter() - start
    if finished.returncode != 0:
        sys.exit(f"{' '.join(command)} failed: {finished.stderr.decode(errors='replace')}")
    return took


def load():
    return ", ".join(f"{value:.1f}" for value in os.getloadavg())


def compared(command, yardstick, pairs, order):
    ratio, theirs, yardsticks = paired(lambda: run(command), lambda: run(yardstick), pairs, order)
    return f"{ratio:.2f}x ({theirs * 1e3:.1f} ms against {yardsticks * 1e3:.1f} ms)"


def main():
    program, data, hello = sys.argv[1], sys.argv[2], sys.argv[3]
    pairs = int(sys.argv[4]) if len(sys.argv) > 4 else 15
    order = random.Random(35)
    with tempfile.TemporaryDirectory() as work:
        yardstick, measured = commands(program, data, work)
        print(f"Load average (1, 5, 15 minutes) before: {load()}")
        print(f"The median of {pairs} pairs taken in random order:")
        print(f"check 1 2 ... 10 against a program that only starts QtCore: "
              f"{compared(yardstick, [hello], pairs, order)}")
        print("Each command against check 1 2 ... 10:")
        for name, command in measured:
            print(f"{name}: {compared(command, yardstick, pairs, order)}")
        print(f"Load average after: {load()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
