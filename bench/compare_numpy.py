"""The numpy side of bench/compare.

Reads the data file that keno_compare_ours wrote and computes with numpy the figures our
computations give for the full-history screens, two ways:

- scan: from the draws themselves, re-reading the whole history on every call;
- index: from the positions of each number's draws, built once outside the timed calls,
  as our store builds its occurrence index once per load.

Checks that both agree exactly with ours (read as JSON from stdin), times them the same
way (best of seven batches) and prints one line per screen with numpy's time / ours for
each.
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
    index = occurrence_index(history)
    last = len(history) - 1
    ours = json.load(sys.stdin)
    s, f, t = ours["skipping"], ours["frequency_chart"], ours["trend"]

    def chart_lists(chart):
        counts, tops, ticks = chart
        return counts.tolist(), tops.tolist(), np.asarray(ticks).tolist()

    # Each screen: its name, our figures and seconds, and per way the call and its figures.
    screens = [
        ("Skipping Habit Table", s["counters"], s["seconds"],
         lambda: skipping(history, s["number"]), lambda: skipping_indexed(index, last, s["number"]),
         lambda c: c.tolist()),
        ("Frequency Chart", [f["counts"], f["tops"], f["ticks"]], f["seconds"],
         lambda: frequency_chart(history, f["selected_draw"]),
         lambda: frequency_chart_indexed(index, len(history), f["selected_draw"]),
         lambda c: list(chart_lists(c))),
        ("Trend Graph", t["ys"], t["seconds"],
         lambda: trend(history, t["start"], t["number"]),
         lambda: trend_indexed(index, t["start"], t["number"]),
         lambda c: c.tolist()),
    ]
    failed = [f"{name} ({way})" for name, figures, _, scan, indexed, as_list in screens
              for way, call in (("scan", scan), ("index", indexed)) if as_list(call()) != figures]
    if failed:
        print("numpy and ours disagree on: " + ", ".join(failed), file=sys.stderr)
        return 1

    print(f"On {len(history):,} draws (number {s['number']}; the chart through the last draw; "
          f"the trend over {TREND_DRAWS} draws from {t['start']:,}):")
    for name, _, our_seconds, scan, indexed, _ in screens:
        scan_seconds = seconds_per_call(scan)
        index_seconds = seconds_per_call(indexed)
        print(f"{name}: numpy scan {scan_seconds / our_seconds:.1f}x, "
              f"numpy index {index_seconds / our_seconds:.1f}x "
              f"(ours {text(our_seconds)}, scan {text(scan_seconds)}, "
              f"index {text(index_seconds)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
