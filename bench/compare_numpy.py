"""The numpy side of bench/compare.

Reads the data file that keno_compare_ours wrote, computes with numpy the figures our
computations give for the full-history screens, checks that they agree exactly with ours
(read as JSON from stdin), times them the same way (best of seven batches) and prints one
line per screen ending in the ratio numpy / ours.
"""

import json
import math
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
    last = len(history) - 1
    hits = np.flatnonzero((history == number).any(axis=1))
    previous = np.concatenate(([-1], hits[:-1]))
    skips = hits - previous - 1
    skips = skips[hits >= 1]  # the whole-history window starts after draw 0
    if len(hits) == 0:
        skips = np.array([last + 1])
    elif hits[-1] < last:
        skips = np.append(skips, last - hits[-1])  # the skip still open
    return np.bincount(np.minimum(skips, SKIP_COUNTERS - 1), minlength=SKIP_COUNTERS)


def frequency_chart(history, selected):
    counts = np.bincount(history[: selected + 1].ravel(), minlength=71)[1:71]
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


def seconds_per_call(call):
    calls = 1
    while True:
        start = time.perf_counter()
        for _ in range(calls):
            call()
        if time.perf_counter() - start > 0.02:
            break
        calls *= 2
    best = math.inf
    for _ in range(7):
        start = time.perf_counter()
        for _ in range(calls):
            call()
        best = min(best, (time.perf_counter() - start) / calls)
    return best


def text(seconds):
    if seconds >= 1e-3:
        return f"{seconds * 1e3:.2f} ms"
    return f"{seconds * 1e6:.1f} µs"


def main():
    history = load_history(sys.argv[1])
    ours = json.load(sys.stdin)
    failed = []

    s = ours["skipping"]
    if skipping(history, s["number"]).tolist() != s["counters"]:
        failed.append("Skipping Habit Table")
    f = ours["frequency_chart"]
    counts, tops, ticks = frequency_chart(history, f["selected_draw"])
    if counts.tolist() != f["counts"] or tops.tolist() != f["tops"] or np.asarray(ticks).tolist() != f["ticks"]:
        failed.append("Frequency Chart")
    t = ours["trend"]
    if trend(history, t["start"], t["number"]).tolist() != t["ys"]:
        failed.append("Trend Graph")
    if failed:
        print("numpy and ours disagree on: " + ", ".join(failed), file=sys.stderr)
        return 1

    rows = [
        (f"Skipping Habit Table (number {s['number']}, all {len(history):,} draws)", s["seconds"],
         seconds_per_call(lambda: skipping(history, s["number"]))),
        (f"Frequency Chart (draws 0..{f['selected_draw']:,})", f["seconds"],
         seconds_per_call(lambda: frequency_chart(history, f["selected_draw"]))),
        (f"Trend Graph (number {t['number']}, {TREND_DRAWS} draws from {t['start']:,})", t["seconds"],
         seconds_per_call(lambda: trend(history, t["start"], t["number"]))),
    ]
    for name, our_seconds, numpy_seconds in rows:
        print(f"{name}: ours {text(our_seconds)}, numpy {text(numpy_seconds)}: "
              f"{numpy_seconds / our_seconds:.1f}x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
