#!/usr/bin/python3
"""Times the whole chain against scikit-image's skeletonize on a dense hatching.

Generates a hatching drawing (tiles of parallel grey lines 3 to 5 pixels
wide, 1 to 2 pixels apart, each tile at its own angle; see hatching()) into
a temporary folder, never into the repository. The chain's smoothing and
black-and-white step (one pass of the 3x3 mean, luminance threshold 200, as
the window starts) are repeated here with numpy, so that skeletonize gets
exactly the picture that the chain's thinning gets; skeletonize is timed on
it, best of several runs. The chain runs on the same file through the main
window (build/bench/chain_bench --picture), offscreen, each step and the
whole chain from "Apply" of "Image Scale" to its end, yields included, best
of several runs; the ratios to skeletonize follow, by wall-clock time and by
processor time (which a busy machine disturbs less).

    bench/skeleton_comparison.py [--build build] [--size 1500] [--runs 7]
                                 [--shown] [--memory]

--shown runs the chain once more in a shown window under Xvfb (xvfb-run);
--memory reports the peak memory of one whole chain (/usr/bin/time -v),
offscreen, and shown as well with --shown. Needs python3-skimage (and xvfb
for --shown).
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image
from skimage.morphology import skeletonize

THRESHOLD = 200
# Straight and diagonal hatching twice as often as the steeper kinds.
ANGLES = (0, 45, 90, 135, 0, 45, 90, 135, 30, 60, 120, 150)


def hatching(size, seed=13):
    """Grey hatching on white, as a scan of a pencil drawing: the picture is
    cut into tiles of about 250 pixels, some of them hatched with lines 3 to 5
    pixels wide and 1 to 2 pixels apart, each tile at its own angle and grey;
    the smoothing and the threshold leave the lines 1 to 3 pixels wide. Three
    tiles in four are hatched at 1500 x 1500; a larger picture has about as
    much line work, and since it passes those two steps unchanged, its lines
    are black. Grey levels, uint8."""
    rng = np.random.default_rng(seed)
    grey = np.full((size, size), 255, np.uint8)
    edges = np.linspace(0, size, max(6, round(size / 250)) + 1).astype(int)
    hatched = 0.75 * min(1.0, (1500 / size) ** 2)
    for top, bottom in zip(edges, edges[1:]):
        for left, right in zip(edges, edges[1:]):
            if rng.random() > hatched:
                continue
            angle = np.radians(ANGLES[rng.integers(len(ANGLES))])
            width = rng.integers(3, 6)
            spacing = width + rng.integers(1, 3)
            tone = rng.integers(186, 199) if size <= 1500 else 0
            xs, ys = np.arange(left, right), np.arange(top, bottom)
            across = (xs[None, :] * np.cos(angle) + ys[:, None] * np.sin(angle)).astype(np.float32)
            grey[top:bottom, left:right] = np.where(np.mod(across, spacing) < width, tone, 255)
    return grey


def smoothed_black_and_white(grey):
    """True where the chain's smoothing (one pass) and black-and-white step
    leave ink; beyond 1500 pixels, where the chain passes the picture on
    unchanged, the black pixels."""
    if max(grey.shape) > 1500:
        return grey == 0
    g = grey.astype(np.int32)
    total = sum(g[1 + dy:g.shape[0] - 1 + dy, 1 + dx:g.shape[1] - 1 + dx] for dy in (-1, 0, 1) for dx in (-1, 0, 1))
    g[1:-1, 1:-1] = (total + 13) // 9 - 1  # the nearest whole mean
    g = g.astype(np.float64)
    luminance = (0.3 * g + 0.59 * g) + 0.11 * g
    return ~(luminance > THRESHOLD)


def best_times(function, runs):
    """The best wall-clock and the best processor time of several runs, in
    seconds."""
    wall = processor = float("inf")
    for _ in range(runs):
        start, start_processor = time.perf_counter(), time.process_time()
        function()
        wall = min(wall, time.perf_counter() - start)
        processor = min(processor, time.process_time() - start_processor)
    return wall, processor


def chain_command(args, picture, shown, benchmark_filter, runs):
    command = [os.path.join(args.build, "bench", "chain_bench"), "--picture=" + picture,
               "--benchmark_filter=" + benchmark_filter, "--benchmark_format=json",
               "--benchmark_repetitions=%d" % runs]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    if shown:
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command + ["--shown"]
        env["QT_QPA_PLATFORM"] = "xcb"
    return command, env


def chain_times(args, picture, shown):
    """Best single run of each chain benchmark, in seconds, and its counters."""
    command, env = chain_command(args, picture, shown, "^picture/", args.runs)
    report = json.loads(subprocess.run(command, env=env, check=True, capture_output=True, text=True).stdout)
    results = {}
    for entry in report["benchmarks"]:
        if entry.get("aggregate_name") == "min":
            results[entry["run_name"].split("/iterations:")[0]] = entry
    return results


def peak_megabytes(args, picture, shown):
    command, env = chain_command(args, picture, shown, "^picture/chain/", 1)
    run = subprocess.run(["/usr/bin/time", "-v"] + command, env=env, check=True, capture_output=True, text=True)
    kilobytes = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr).group(1))
    return kilobytes / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--size", type=int, default=1500)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--shown", action="store_true")
    parser.add_argument("--memory", action="store_true")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        drawing = hatching(args.size)
        picture = os.path.join(folder, "hatching.bmp")
        Image.fromarray(drawing).convert("RGB").save(picture)
        ink = smoothed_black_and_white(drawing)
        skeleton = skeletonize(ink)
        wall, processor = best_times(lambda: skeletonize(ink), args.runs)
        print("%d x %d hatching: %d ink pixels to thin; %d cores, best of %d runs (wall clock, processor time)" %
              (args.size, args.size, ink.sum(), os.cpu_count(), args.runs))
        print("  %-34s %8.1f ms %8.1f ms   (keeps %d pixels)" %
              ("skimage.morphology.skeletonize", 1000 * wall, 1000 * processor, skeleton.sum()))

        shows = [False, True] if args.shown else [False]
        for shown in shows:
            results = chain_times(args, picture, shown)
            print("the chain, %s: %d ink pixels, %d centerline points, %d segments; ratio to skeletonize" %
                  ("in a shown window (Xvfb)" if shown else "offscreen", results["picture/step/sharpen"]["ink"],
                   results["picture/step/center_line"]["centerline_points"], results["picture/chain"]["segments"]))
            for name, entry in sorted(results.items()):
                chain_wall, chain_processor = entry["real_time"] / 1000, entry["cpu_time"] / 1000
                print("  %-34s %8.1f ms %8.1f ms   %5.2f x %5.2f x" %
                      (name, 1000 * chain_wall, 1000 * chain_processor, chain_wall / wall,
                       chain_processor / processor))

        if args.memory:
            for shown in shows:
                megabytes = peak_megabytes(args, picture, shown)
                print("peak memory of one whole chain, %s: %.0f MB, %.1f bytes per pixel" %
                      ("shown" if shown else "offscreen", megabytes, megabytes * 2 ** 20 / args.size ** 2))


if __name__ == "__main__":
    sys.exit(main())
