"""The numpy side of bench/compare.

Reads the data file that keno_compare_ours wrote and computes with numpy the figures our
computations give for the full-history screens, two ways:

- scan: from the draws themselves, re-reading the whole history on every call;
- index: from the positions of each number's draws, built once outside the timed calls,
  as our store builds its occurrence index once per load.

Runs keno_compare_ours, checks that both ways agree exactly with the figures it prints,
then times each screen in rounds taken in turn (ours, scan, index, ours, ...; each round a
batch of calls long enough to time well, while the other side waits), so that a change of
load on the machine falls on both sides alike. Prints one line per screen with the median
round of each numpy way over the median round of ours.
"""

import json
import statistics
import subprocess
import sys
import time

import numpy as np

HEADER_ROWS = 183  # the header row and the 182 ring rows
SKIP_COUNTERS = 100
CHART_HEIGHT = 331.0
LOWEST_SCALE = 0.1
TICKS_BELOW = 350.0
TICKS_CUT = 335
AXIS_Y = 355
BASE_Y = 220.0
HIT_STEP = -3.0
MISS_STEP = 1.2
TREND_DRAWS = 600


def load_history(path):
    rows = np.fromfile(path, dtype=np.uint8).reshape(-1, 20)
    return rows[HEADER_ROWS:]


def skipping(history, number):
    """Skips between the number's drawings over the whole history, as the table tallies them."""
    return skip_tally(np.flatnonzero((history == number).any(axis=1)), len(history) - 1)


def skip_tally(hits, last):
    """The tally of the skips between the draws hits (ascending), the open one included."""
    skips = np.diff(hits, prepend=-1) - 1
    skips = skips[hits >= 1]  # the whole-history window starts after draw 0
    if len(hits) == 0:
        skips = np.array([last + 1])
    elif hits[-1] < last:
        skips = np.append(skips, last - hits[-1])  # the skip still open
    return np.bincount(np.minimum(skips, SKIP_COUNTERS - 1), minlength=SKIP_COUNTERS)


def frequency_chart(history, selected):
    return chart_from_counts(np.bincount(history[: selected + 1].ravel(), minlength=71)[1:71])


def chart_from_counts(counts):
    top, low = max(1, int(counts.max())), min(32000, int(counts.min()))
    ticks = []
    heights = np.zeros(70, dtype=np.int64)
    if top != low:
        scale = max(CHART_HEIGHT / (top - low), LOWEST_SCALE)
        # Heights are truncated running sums of the scale, added one by one as the chart does.
        sums = np.cumsum(np.full(int(TICKS_BELOW / scale) + 2, scale))
        h = np.trunc(sums).astype(np.int64)
        before = np.concatenate(([0], h[:-1]))
        taken = int(np.argmin(before + scale < TICKS_BELOW))
        h = h[:taken]
        values = low + 1 + np.arange(taken)
        keep = h < TICKS_CUT
        ticks = np.stack((h[keep], values[keep]), axis=1)
        heights = np.trunc((counts - low) * scale).astype(np.int64)
    tops = np.where(heights == 0, AXIS_Y + 1, AXIS_Y - heights)
    return counts, tops, ticks


def trend(history, start, number):
    hits = (history[start : start + TREND_DRAWS] == number).any(axis=1)
    steps = np.where(hits, HIT_STEP, MISS_STEP)
    levels = np.cumsum(np.concatenate(([BASE_Y], steps)))  # added one by one from the base
    return np.trunc(levels).astype(np.int64)


def occurrence_index(history):
    """Per number, the draws holding it (ascending), and the same as one sorted array of
    keys number * len(history) + draw with where each number's keys start."""
    positions = [np.flatnonzero((history == n).any(axis=1)) for n in range(71)]
    keys = np.concatenate([n * len(history) + positions[n] for n in range(71)])
    starts = np.array([n * len(history) for n in range(71)])
    return positions, keys, np.searchsorted(keys, starts)


def skipping_indexed(index, last, number):
    return skip_tally(index[0][number], last)


def frequency_chart_indexed(index, draw_count, selected):
    _, keys, starts = index
    numbers = np.arange(1, 71)
    counts = np.searchsorted(keys, numbers * draw_count + selected, side="right") - starts[1:]
    return chart_from_counts(counts)


def trend_indexed(index, start, number):
    hits = index[0][number]
    window = hits[np.searchsorted(hits, start) : np.searchsorted(hits, start + TREND_DRAWS)]
    steps = np.full(TREND_DRAWS, MISS_STEP)
    steps[window - start] = HIT_STEP
    levels = np.cumsum(np.concatenate(([BASE_Y], steps)))  # added one by one from the base
    return np.trunc(levels).astype(np.int64)


ROUNDS = 9


class Rounds:
    """A call timed in rounds, each a batch of calls whose length is found before the first."""

    def __init__(self, call):
        self.call = call
        self.calls = 0

    def batch(self, calls):
        start = time.perf_counter()
        for _ in range(calls):
            self.call()
        return time.perf_counter() - start

    def round(self):
        if self.calls == 0:
            self.calls = 1
            while self.batch(self.calls) <= 0.02:
                self.calls *= 2
        return self.batch(self.calls) / self.calls


class Ours:
    """keno_compare_ours, which prints its figures and then times a round when asked."""

    def __init__(self, program, path):
        self.process = subprocess.Popen([program, path], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        self.figures = json.loads(self.process.stdout.readline())

    def round(self, screen):
        self.process.stdin.write(screen + "\n")
        self.process.stdin.flush()
        return float(self.process.stdout.readline())

    def close(self):
        self.process.stdin.close()
        return self.process.wait()


def text(seconds):
    if seconds >= 1e-3:
        return f"{seconds * 1e3:.2f} ms"
    return f"{seconds * 1e6:.1f} µs"


def main():
    history = load_history(sys.argv[1])
    index = occurrence_index(history)
    last = len(history) - 1
    ours = Ours(sys.argv[2], sys.argv[1])
    s, f, t = ours.figures["skipping"], ours.figures["frequency_chart"], ours.figures["trend"]

    def chart_lists(chart):
        counts, tops, ticks = chart
        return counts.tolist(), tops.tolist(), np.asarray(ticks).tolist()

    # Each screen: its name, ours's name for it, our figures, and per way the call and its
    # figures.
    screens = [
        ("Skipping Habit Table", "skipping", s["counters"],
         lambda: skipping(history, s["number"]), lambda: skipping_indexed(index, last, s["number"]),
         lambda c: c.tolist()),
        ("Frequency Chart", "frequency_chart", [f["counts"], f["tops"], f["ticks"]],
         lambda: frequency_chart(history, f["selected_draw"]),
         lambda: frequency_chart_indexed(index, len(history), f["selected_draw"]),
         lambda c: list(chart_lists(c))),
        ("Trend Graph", "trend", t["ys"],
         lambda: trend(history, t["start"], t["number"]),
         lambda: trend_indexed(index, t["start"], t["number"]),
         lambda c: c.tolist()),
    ]
    failed = [f"{name} ({way})" for name, _, figures, scan, indexed, as_list in screens
              for way, call in (("scan", scan), ("index", indexed)) if as_list(call()) != figures]
    if failed:
        print("numpy and ours disagree on: " + ", ".join(failed), file=sys.stderr)
        ours.close()
        return 1

    print(f"On {len(history):,} draws (number {s['number']}; the chart through the last draw; "
          f"the trend over {TREND_DRAWS} draws from {t['start']:,}; medians of {ROUNDS} rounds "
          f"taken in turn):")
    for name, key, _, scan, indexed, _ in screens:
        sides = {"ours": lambda key=key: ours.round(key), "scan": Rounds(scan).round,
                 "index": Rounds(indexed).round}
        times = {side: [] for side in sides}
        for _ in range(ROUNDS):
            for side, round_of in sides.items():
                times[side].append(round_of())
        our_seconds, scan_seconds, index_seconds = (
            statistics.median(times[side]) for side in ("ours", "scan", "index"))
        print(f"{name}: numpy scan {scan_seconds / our_seconds:.1f}x, "
              f"numpy index {index_seconds / our_seconds:.1f}x "
              f"(ours {text(our_seconds)}, scan {text(scan_seconds)}, "
              f"index {text(index_seconds)})")
    return 1 if ours.close() != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
