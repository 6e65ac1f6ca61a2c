#!/usr/bin/env python3
"""Writes a large Vexo drawing and a settings file that can hold it, for
whole-process measurements of the converter (time, peak memory).

    bench/big_drawing.py OBJECTS OUT.vxg [OUT.ini]

The objects cycle through zigzags, curves, circles, arcs, ellipses, boxes,
filled boxes and strings spread over the page; the settings file raises
MaxObject so that the store takes them all.
"""
import math
import sys


def number(v):
    text = ("%.3f" % v).rstrip("0").rstrip(".")
    if text.startswith("0."):
        text = text[1:]
    elif text.startswith("-0."):
        text = "-" + text[2:]
    if text in ("", "-"):
        text = "0"
    return ("%s " if text.startswith("-") else " %s ") % text


def record(values):
    return "".join(number(v) for v in values) + "\r\n"


def objects(count):
    for i in range(count):
        x = 40 + (i * 37) % 760
        y = 40 + (i * 53) % 1100
        kind = i % 8
        if kind == 0:
            yield [1, 3, 3, 3, i % 3, i % 4, 0], [(x, y), (x + 20, y + 5), (x + 30, y + 25), (x + 10, y + 40)]
        elif kind == 1:
            yield [3, 4, 4, 4, 0, 0, 0], [(x, y), (x + 15, y + 20), (x + 30, y), (x + 45, y + 20), (x + 60, y)]
        elif kind == 2:
            yield [5, 2, 1, -1, 1, 0, 0], [(x, y), (x + 12, y), (12, 0)]
        elif kind == 3:
            yield [6, 4, 2, -1, 0, 0, 0], [(x + 20, y), (x, y), (x, y - 20), (20, 0), (math.pi / 2, 0)]
        elif kind == 4:
            yield [7, 2, 1, -1, 0, 0, 0], [(x, y), (x + 25, y), (25, 0.5)]
        elif kind == 5:
            yield [8, 1, 1, -1, 0, 1, 0], [(x, y), (x + 30, y + 20)]
        elif kind == 6:
            yield [9, 1, 1, -1, 0, 0, 1 + i % 3], [(x, y), (x + 30, y + 20)]
        else:
            text = "x^2@ #%d" % i
            yield [10, len(text), 0, -1, 10, i % 4, 0], [(x, y)] + [(ord(c), 0) for c in text]


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    count = int(sys.argv[1])
    with open(sys.argv[2], "w", newline="") as out:
        out.write("% Output of vexo\r\n")
        out.write(record([0, 840, 0, 1188]))
        for head, nodes in objects(count):
            out.write(record(head))
            for node in nodes:
                out.write(record(node))
    if len(sys.argv) == 4:
        # The store counts as full above 98 % of MaxObject.
        room = min(32766, math.ceil(count / 0.98) + 2)
        with open(sys.argv[3], "w", newline="") as ini:
            ini.write("[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]\r\n")
            ini.write("MaxObject=%d\r\nEND\r\n" % room)


if __name__ == "__main__":
    main()
