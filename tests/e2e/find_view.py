#!/usr/bin/env python3
"""Finds the plot view in a screenshot as "WIDTH HEIGHT X Y": its background is pure white, and its
edges are white from end to end (the axes and the curve keep off them), so the longest white run
in any row spans the view's width, and the white run down its first column spans the view's height.
Usage: find_view.py SHOT.png"""
import subprocess
import sys


def main():
    shot = sys.argv[1]
    size = subprocess.run(["identify", "-format", "%w %h", shot], check=True, capture_output=True, text=True).stdout
    width, height = map(int, size.split())
    rgb = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    white_pixel = b"\xff\xff\xff"

    def white(x, y):
        i = 3 * (y * width + x)
        return rgb[i:i + 3] == white_pixel

    best = (0, 0, 0)  # length, x, y
    for y in range(height):
        row = rgb[3 * y * width:3 * (y + 1) * width]
        x = 0
        while x < width:
            start = row.find(white_pixel, 3 * x)
            while start >= 0 and start % 3:
                start = row.find(white_pixel, start + 1)
            if start < 0:
                break
            x0 = start // 3
            x1 = x0
            while x1 < width and row[3 * x1:3 * x1 + 3] == white_pixel:
                x1 += 1
            if x1 - x0 > best[0]:
                best = (x1 - x0, x0, y)
            x = x1 + 1
    run, left, row_y = best
    if run == 0:
        sys.exit("find_view.py: no white area in " + shot)
    top = row_y
    while top > 0 and white(left, top - 1):
        top -= 1
    bottom = row_y
    while bottom + 1 < height and white(left, bottom + 1):
        bottom += 1
    print(run, bottom - top + 1, left, top)


main()
