#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a large mixed drawing for timing the converter.

Every kind in turn (lines, polygons, curves and closed curves of up to 31
nodes, circles, arcs, ellipses, boxes with and without fill, strings with
markup and Japanese text, arrow heads on the lines), every width class and
line attribute, spread over the A4 page. A settings file next to it raises
MaxObject so that the store takes all of them.

With a fourth argument it also writes the same figure as an xfig file
(format 3.2), for converters of that format to be timed on equal work:
polylines, polygons, boxes, interpolated X-splines through the curve nodes,
circles, ellipses, arcs, texts and the arrow heads as small polylines.

usage: make_large_drawing.py OUT.vxg [COUNT] [SETTINGS.ini] [OUT.fig]
"""
import math
import sys


def num(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    if text in ("", "-0"):
        text = "0"
    return (text if text.startswith("-") else " " + text) + " "


def main():
    usage = __doc__.strip().splitlines()[-1]
    if len(sys.argv) == 2 and sys.argv[1] in ("-h", "--help"):
        print(usage)
        return
    if not 2 <= len(sys.argv) <= 5 or sys.argv[1].startswith("-"):
        # Never a drawing written under the name of a mistyped option.
        sys.exit(usage)
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    ini = sys.argv[3] if len(sys.argv) > 3 else None
    fig_path = sys.argv[4] if len(sys.argv) > 4 else None
    lines = ["% Output of vexo", num(0) + num(840) + num(0) + num(1188)]
    objects = []

    def obj(head, nodes):
        objects.append((head, nodes))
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
    if fig_path:
        write_fig(fig_path, objects)


def write_fig(path, objects):
    unit = 1200 / 25.4 * 0.25  # xfig units (1/1200 inch) per page unit (0.25 mm)

    def pt(x, y):
        return f"{round(x * unit)} {round(y * unit)}"

    out = ["#FIG 3.2", "Portrait", "Center", "Metric", "A4", "100.00", "Single", "-2", "1200 2"]
    for head, nodes in objects:
        kind, width, style, fill = head[0], head[4], head[5], head[6]
        thick = 1 << width
        # Solid, dotted and dashed; dash-dot becomes dotted, which eepic can draw.
        line_style = (0, 2, 1, 2)[style] if kind in (1, 2, 3, 4, 8) else 0
        common = f"{line_style} {thick} 0 7 50 -1"
        if kind in (1, 2, 11):
            pts = nodes if kind != 11 else nodes[:3]
            out.append(f"2 {3 if kind == 2 else 1} {common} -1 4.000 0 0 -1 0 0 {len(pts)}")
            out.append("\t" + " ".join(pt(x, y) for x, y in pts))
        elif kind in (3, 4):
            pts = nodes[:-1] if kind == 4 else nodes
            out.append(f"3 {5 if kind == 4 else 4} {common} -1 4.000 0 0 0 {len(pts)}")
            out.append("\t" + " ".join(pt(x, y) for x, y in pts))
            shape = ["-1"] * len(pts)
            if kind == 3:
                shape[0] = shape[-1] = "0"
            out.append("\t" + " ".join(shape))
        elif kind in (5, 7):
            (cx, cy), _, (r, aspect) = nodes[0], nodes[1], nodes[2]
            rx, ry = (r, r) if kind == 5 else ((r, r * aspect) if aspect < 1 else (r / aspect, r))
            c = pt(cx, cy)
            out.append(f"1 {3 if kind == 5 else 1} {common} -1 0.000 1 0.0000 {c} "
                       f"{round(rx * unit)} {round(ry * unit)} {c} {pt(cx + rx, cy)}")
        elif kind == 6:
            (sx, sy), (cx, cy), (ex, ey), (r, a0), (_, a1) = nodes
            sweep = (a1 - a0) % (2 * math.pi)
            mid = a0 + sweep / 2
            mx, my = cx + r * math.cos(mid), cy - r * math.sin(mid)
            out.append(f"5 1 {common} -1 0.000 0 1 0 0 {cx * unit:.3f} {cy * unit:.3f} "
                       f"{pt(sx, sy)} {pt(mx, my)} {pt(ex, ey)}")
        elif kind in (8, 9):
            (x0, y0), (x1, y1) = nodes
            area = 5 * fill if kind == 9 else -1
            fill_color = 0 if kind == 9 else 7
            out.append(f"2 2 {line_style} {thick} 0 {fill_color} 50 -1 {area} 4.000 0 0 -1 0 0 5")
            out.append("\t" + " ".join(pt(x, y) for x, y in
                                        ((x0, y0), (x1, y0), (x1, y1), (x0, y1), (x0, y0))))
        elif kind == 10:
            text = "".join(chr(int(x) | (int(y) << 8)) for x, y in nodes[1:])
            # Plain letters in place of markup and wide characters, which the
            # xfig converters do not take.
            text = "".join(c if c.isascii() and c.isalnum() or c in " =+,%&" else "x" for c in text)
            x, y = nodes[0]
            size = head[4]
            out.append(f"4 0 0 50 -1 0 {size} 0.0000 4 {round(size * 15)} "
                       f"{round(len(text) * size * 9)} {pt(x, y + size)} {text}\\001")
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
