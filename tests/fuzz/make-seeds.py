#!/usr/bin/env python3
"""Writes the fuzz seeds under tests/fuzz/: small valid data files and broken ones.

Run by hand after a change of the file layout; the output is kept in the repository.
draw-store/ seeds both loader targets (bytes and file); draw-edits/ holds sequences of
saves, one position byte and 20 number bytes each; tickets/ holds tickets files;
http-response/ holds servers' answers after one byte for the size of the pieces.
"""

import pathlib

HERE = pathlib.Path(__file__).resolve().parent
BUILTIN = HERE.parent.parent / "resources" / "builtin_draws.bin"
RING = 182


def record(d):
    return bytes((d + 3 * k) % 70 + 1 for k in range(20))


def block(count):
    last = (count - 1) % RING + 1
    wraps = (count - last) // RING
    history = [record(d) for d in range(count)]
    ring = [bytes(20)] * RING
    for d in range(count - RING, count):
        ring[d % RING] = history[d]
    return bytes([last, wraps]) + bytes(18) + b"".join(ring) + b"".join(history)


def with_byte(data, offset, value):
    return data[:offset] + bytes([value]) + data[offset + 1:]


def swapped(data, offset):
    return data[:offset] + data[offset + 1:offset + 2] + data[offset:offset + 1] + data[offset + 2:]


def main():
    builtin = BUILTIN.read_bytes()
    small = block(RING)
    wrapped = block(RING + 3)
    store = {
        "valid-builtin": builtin,
        "valid-182": small,
        "valid-185": wrapped,
        "empty": b"",
        "header-only": small[:20],
        "truncated-ring": small[:3000],
        "truncated-history": small[:-7],
        "one-byte-more": small + b"\x01",
        "last-slot-0": with_byte(small, 0, 0),
        "last-slot-183": with_byte(small, 0, 183),
        "too-few-draws": with_byte(small, 0, 100),
        "wraps-255": with_byte(small, 1, 255),
        "number-0": with_byte(small, 3660 + 5, 0),
        "number-71": with_byte(small, 3660 + 5, 71),
        "number-twice": with_byte(small, 3660 + 1, small[3660]),
        "ring-differs": swapped(wrapped, 20 * 2 + 3),
    }
    out = HERE / "draw-store"
    out.mkdir(exist_ok=True)
    for name, data in store.items():
        (out / name).write_bytes(data)

    def edit(position, numbers):
        return bytes([position]) + bytes(numbers)

    good = list(range(1, 21))
    edits = {
        "append-one": edit(183, good),
        "append-wrap": b"".join(edit(183, [(i + k) % 70 + 1 for k in range(20)]) for i in range(3)),
        "change-oldest-newest": edit(1, good) + edit(182, list(range(51, 71))),
        "bad-position": edit(0, good) + edit(184, good),
        "bad-numbers": edit(183, [0] + good[1:]) + edit(5, good[:19] + [1]),
    }
    out = HERE / "draw-edits"
    out.mkdir(exist_ok=True)
    for name, data in edits.items():
        (out / name).write_bytes(data)

    # Published results: two options bytes, then the text. The first: date order = byte % 4
    # (3 for none, as without --date-format), delimiter = byte / 4 % 5, replace when
    # byte / 20 % 8 is 7. The second: draw of the day = byte % 4 (none, 1, 2, last), a layout
    # named = byte / 4 % 4 (none, the date column, one numbers column, both) at column
    # byte / 16 % 4, and a time zone for epoch times when byte >= 128. The importer's
    # fixtures and a few more.
    fixtures = HERE.parent / "data" / "fixtures"
    out = HERE / "published-results"
    out.mkdir(exist_ok=True)
    orders = {"semicolon_dmy.csv": 1, "spaces_mdy.txt": 2, "published_multiplier.csv": 2}
    extra = {"two_draws_a_day.csv": 2, "items_epoch.json": 128}
    for fixture in sorted(fixtures.iterdir()):
        options = bytes([orders.get(fixture.name, 3), extra.get(fixture.name, 0)])
        (out / fixture.name).write_bytes(options + fixture.read_bytes())
    header = "date," + ",".join(f"n{k}" for k in range(1, 21)) + "\n"
    days = ["1996-11-15", "1996-11-16", "1996-11-17"]  # after the fuzz store's 200 draws
    lines = "".join(d + "," + ",".join(str(n) for n in range(1 + i, 21 + i)) + "\n" for i, d in enumerate(days))
    (out / "append-three").write_bytes(bytes([3, 0]) + (header + lines).encode())
    (out / "append-gap").write_bytes(bytes([3, 0]) + (header + lines.replace("1996-11-16", "1996-11-20")).encode())
    (out / "replace-short").write_bytes(bytes([143, 0]) + (header + lines.replace("1996-11-15", "1996-04-29").replace("1996-11-16", "1996-04-30").replace("1996-11-17", "1996-05-01")).encode())
    # A layout named: the date in column 1, the numbers in 2..21, a bonus after them.
    bonus = "".join(line + ",7\n" for line in lines.splitlines())
    (out / "named-layout").write_bytes(bytes([3, 12]) + bonus.encode())
    # A cut-off last line, Latin-1 text in a footer, and JSON with escapes.
    (out / "cut-off").write_bytes(bytes([3, 0]) + (header + lines[:-30]).encode())
    (out / "latin1-footer").write_bytes(bytes([3, 0]) + (lines + "Ohne Gew\xe4hr\n").encode("latin-1"))
    (out / "json-escapes").write_bytes(bytes([3, 0]) + ('{"items": [{"d\\u0061te": "1996-11-15", "n": "' + " ".join(str(n) for n in range(1, 21)) + '"}, 5, {}]}').encode())

    # Tickets files: two tickets as the program writes them, one pretty-printed by hand with
    # escapes in a name, and broken ones (a number out of range, an id twice, cut off).
    out = HERE / "tickets"
    out.mkdir(exist_ok=True)
    ticket = ('{"from":"2027-01-01","id":%d,"name":"%s","numbers":[3,8,12,19,27,33,41,60],'
              '"paytable":["1,1,2","8,0,2","8,5,10","8,6,50","8,7,500","8,8,10000"],'
              '"stake":1.5,"to":%s}')
    two = ('{\n    "version": 1,\n    "next_id": 3,\n    "tickets": [\n        '
           + ticket % (1, "evening 8", "null") + ',\n        '
           + ticket % (2, "", '"2027-12-31"') + '\n    ]\n}\n')
    (out / "two").write_bytes(two.encode())
    (out / "none").write_bytes(b'{\n    "version": 1,\n    "next_id": 1,\n    "tickets": []\n}\n')
    pretty = two.replace(",", ",\n  ").replace('"evening 8"', '"ev\\u00e9ning \\"8\\""')
    (out / "pretty").write_bytes(pretty.encode())
    (out / "number-71").write_bytes(two.replace("[3,8,", "[71,8,", 1).encode())
    (out / "id-twice").write_bytes(two.replace('"id":2', '"id":1').encode())
    (out / "cut-off").write_bytes(two[: len(two) // 2].encode())

    # Servers' answers, after a byte giving the size of the pieces (byte % 64 + 1) and, with
    # 0x40, a connection broken at the end: whole ones framed each way, and cut-off ones.
    out = HERE / "http-response"
    out.mkdir(exist_ok=True)
    ok = b"HTTP/1.1 200 OK\r\n"
    chunked = ok + b"Transfer-Encoding: chunked\r\n\r\n"
    answers = {
        "length": b"\x00" + ok + b'Content-Length: 5\r\nETag: "v1"\r\n\r\nhello',
        "chunked": b"\x03" + chunked + b"5;x=1\r\nhello\r\n6\r\n world\r\n0\r\nExpires: never\r\n\r\n",
        "chunk-cut": b"\x41" + chunked + b"a\r\nhello",
        "long-chunk-size": b"\x03" + chunked + b"5" + b"3" * 51 + b";x=1\r\nhello\r\n6\r\n world\r\n0\r\n\r\n",
        "interim-until-close": b"\x07HTTP/1.1 100 Continue\r\n\r\nHTTP/1.0 200 OK\nX-Folded: a\n b\n\nto the end",
        "unchanged": b'\x01HTTP/1.1 304 Not Modified\r\nETag: "v1"\r\n\r\n',
        "redirect": b"\x02HTTP/1.1 302 Found\r\nLocation: /other\r\nContent-Length: 5, 5\r\n\r\nmoved",
    }
    for name, answer in answers.items():
        (out / name).write_bytes(answer)


if __name__ == "__main__":
    main()
