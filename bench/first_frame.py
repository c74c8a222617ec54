"""The window program's first frame against an empty QMainWindow's of the same size.

Usage: first_frame.py BUILD_DIR [PAIRS]   (on an X display, as bench/first-frame runs it)

Each run is timed by keno_first_frame: from the program's start to the X server's report
that half of its window has been drawn. The program and the yardstick run in pairs, the
order within a pair drawn at random, and the median of the pairs' ratios is printed with
both medians; a change of load on the machine then falls on both runs of a pair alike.
"""

import os
import random
import subprocess
import sys

from paired import paired


def first_frame(timer, command):
    finished = subprocess.run([timer, *command], capture_output=True, text=True)
    if finished.returncode != 0:
        sys.exit(f"{' '.join(command)}: {finished.stderr.strip()}")
    took, unit, size = finished.stdout.split()
    return float(took), size


def load():
    return ", ".join(f"{value:.1f}" for value in os.getloadavg())


def main():
    build = sys.argv[1]
    pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    timer = os.path.join(build, "bench", "keno_first_frame")
    program = [os.path.join(build, "tarlowen-keno")]
    _, size = first_frame(timer, program)
    width, height = size.split("x")
    yardstick = [os.path.join(build, "bench", "keno_empty_window"), width, height]
    order = random.Random(35)
    print(f"Load average (1, 5, 15 minutes) before: {load()}")
    ratio, ours, empty = paired(lambda: first_frame(timer, program)[0],
                                lambda: first_frame(timer, yardstick)[0], pairs, order)
    print(f"First frame of the main window ({size}) against an empty QMainWindow of the same "
          f"size, the median of {pairs} pairs taken in random order: "
          f"{ratio:.2f}x ({ours:.1f} ms against {empty:.1f} ms)")
    print(f"Load average after: {load()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
