"""Timing against a yardstick in pairs, for bench/ratios.py and bench/first_frame.py.

Each pair runs both sides once, the order within the pair drawn at random, so that a
change of load on the machine falls on both runs of a pair alike.
"""

import statistics


def paired(measured, yardstick, pairs, order):
    """Runs measured() and yardstick(), each returning its time, in `pairs` pairs after two
    warming runs of each (the caches and the page cache); returns the median of the pairs'
    ratios, of measured's times and of the yardstick's."""
    for _ in range(2):
        measured()
        yardstick()
    ratios, theirs, yardsticks = [], [], []
    for _ in range(pairs):
        if order.random() < 0.5:
            a, b = measured(), yardstick()
        else:
            b, a = yardstick(), measured()
        ratios.append(a / b)
        theirs.append(a)
        yardsticks.append(b)
    return statistics.median(ratios), statistics.median(theirs), statistics.median(yardsticks)
