#!/usr/bin/env python3
"""Writes a large mixed drawing for timing the converter.

Every kind in turn (lines, polygons, curves and closed curves of up to 31
nodes, circles, arcs, ellipses, boxes with and without fill, strings with
markup and Japanese text, arrow heads on the lines), every width class and
line attribute, spread over the A4 page. A settings file next to it raises
MaxObject so that the store takes all of them.

usage: make_large_drawing.py OUT.vxg [COUNT] [SETTINGS.ini]
"""
import math
import sys


def num(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    if text in ("", "-0"):
        text = "0"
    return (text if text.startswith("-") else " " + text) + " "


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    ini = sys.argv[3] if len(sys.argv) > 3 else None
    lines = ["% Output of vexo", num(0) + num(840) + num(0) + num(1188)]

    def obj(head, nodes):
        lines.append("".join(num(h) for h in head))
        for x, y in nodes:
            lines.append(num(x) + num(y))

    texts = ["E = mc^2, H_2@O \\^", "x^2_i@ + \u65e5\u672c\u8a9e", "50% of a-b_{n}@ & {x}",
             "\u6f22\u5b57^\u304b\u306a@ text"]
    last_line = None  # (index, node count) of the latest zigzag, for arrow heads
    for o in range(count):
        kind = o % 11 + 1
        x = 20 + (o * 71) % 760 + 0.25 * (o % 4)
        y = 20 + (o * 97) % 1100 + 0.25 * (o % 3)
        width, style = (o // 11) % 3, (o // 33) % 4
        if kind in (1, 2):
            n = 3 + o % 9
            nodes = [(x + 9 * i, y + (17.5 if i % 2 else 0)) for i in range(n)]
            if kind == 2:
                nodes.append(nodes[0])
                obj((2, n, n - 1, n - 1, width, style, 0), nodes)
            else:
                obj((1, n - 1, n - 1, n - 1, width, style, 0), nodes)
                last_line = (o, n - 1, nodes[-1], nodes[-2])
        elif kind in (3, 4):
            n = 2 * (1 + o % 15) + 1  # odd counts up to 31 nodes
            if kind == 4 and n < 5:
                n = 5
            nodes = [(x + 4.5 * i + 15 * math.sin(0.7 * (i + o)), y + 25 * math.cos(0.9 * i + o))
                     for i in range(n)]
            if kind == 4:
                nodes[-1] = nodes[0]
                obj((4, n - 1, n - 2, n - 2, width, style, 0), nodes)
            else:
                obj((3, n - 1, n - 1, n - 1, width, style, 0), nodes)
        elif kind == 5:
            r = 5 + o % 40
            obj((5, 2, 1, -1, width, 0, 0), [(x, y), (x + r, y), (r, 0)])
        elif kind == 6:
            r = 10 + o % 50
            a0 = 0.3 * (o % 20)
            a1 = math.fmod(a0 + 0.5 + (o % 7) * 0.6, 2 * 3.14159)
            obj((6, 4, 2, -1, width, 0, 0),
                [(x + r * math.cos(a0), y - r * math.sin(a0)), (x, y),
                 (x + r * math.cos(a1), y - r * math.sin(a1)), (r, a0), (0, a1)])
        elif kind == 7:
            r = 8 + o % 45
            aspect = 0.3 + (o % 12) * 0.15
            obj((7, 2, 1, -1, width, 0, 0), [(x, y), (x + r, y), (r, aspect)])
        elif kind == 8:
            obj((8, 1, 1, -1, width, style, 0), [(x, y), (x + 20 + o % 60, y + 10 + o % 40)])
        elif kind == 9:
            obj((9, 1, 1, -1, width, 0, 1 + (o // 11) % 3),
                [(x, y), (x + 20 + o % 60, y + 10 + o % 40)])
        elif kind == 10:
            text = texts[(o // 11) % len(texts)]
            nodes = [(x, y)] + [(ord(c) & 0xFF, ord(c) >> 8) for c in text]
            obj((10, len(text), 0, -1, (10, 12)[(o // 11) % 2], (o // 11) % 4, 0), nodes)
        else:
            # On the end of the latest zigzag.
            owner, end, (ex, ey), (px, py) = last_line
            dx, dy = ex - px, ey - py
            length = math.hypot(dx, dy) or 1
            ux, uy = dx / length, dy / length
            nodes = [(ex - 8 * ux - 3 * uy, ey - 8 * uy + 3 * ux), (ex, ey),
                     (ex - 8 * ux + 3 * uy, ey - 8 * uy - 3 * ux)]
            obj((11, 2, -1, -2, width, owner, end), nodes)

    with open(out, "w", encoding="ascii", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")
    if ini:
        with open(ini, "w", encoding="ascii", newline="") as f:
            f.write(f"MaxObject={count + 409}\r\n")


if __name__ == "__main__":
    main()
