#!/usr/bin/env python3
# How `vellix balance` scales with its jobs: the same players played with 1, 2, 4, ... jobs, a few times
# each; per job count the median game seconds per wall second, its ratio to one job's and the share of the
# ideal (N jobs N times one job's), and the peak memory of a player's process. The machine's load average is
# printed before and after, since other work on it takes cores from the players.
#   scripts/balance_scaling.py build/app/vellix [--jobs 1,2,4,8] [--players 32] [--tries 10] [--repeats 3]
# A `vellix sim` of the first player's seed gives the one-player speed to compare one job with.
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

parser = argparse.ArgumentParser()
parser.add_argument("vellix")
parser.add_argument("--jobs", default="1,2,4,8")
parser.add_argument("--players", type=int, default=32)
parser.add_argument("--tries", type=int, default=10)
parser.add_argument("--repeats", type=int, default=3)
parser.add_argument("--seed", type=int, default=1)
args = parser.parse_args()

timing = re.compile(r"balance: \d+ players on (\d+) jobs: (\d+) game s in ([\d.]+) wall s \(\d+ game s per wall s, "
                    r"(\d+) per processor s of the players\); peak memory of a player's process ([\d.]+) MB "
                    r"median, ([\d.]+) MB most")
sim_timing = re.compile(r"sim: \d+ frames, ([\d.]+) game s in ([\d.]+) wall s")


def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])


def balance(jobs, out):
    proc = subprocess.run([args.vellix, "balance", "--players", str(args.players), "--tries", str(args.tries),
                           "--seed", str(args.seed), "--jobs", str(jobs), "--out", out],
                          capture_output=True, text=True)
    match = timing.search(proc.stderr)
    if proc.returncode or not match:
        sys.exit(f"balance with {jobs} jobs failed ({proc.returncode}): {proc.stderr[-400:]}")
    game, wall = float(match.group(2)), float(match.group(3))
    return game / wall, float(match.group(4)), float(match.group(5)), float(match.group(6))


print(f"cores {os.cpu_count()}, load average before {load()}; {args.players} players x {args.tries} tries, "
      f"seed {args.seed}, {args.repeats} repeats")
with tempfile.TemporaryDirectory() as scratch:
    one = None
    print("jobs  game s per wall s (median)  x one job  of ideal  game s per processor s  peak MB median  "
          "peak MB most  load")
    for jobs in [int(j) for j in args.jobs.split(",")]:
        runs = [balance(jobs, os.path.join(scratch, f"{jobs}-{r}")) for r in range(args.repeats)]
        speed = statistics.median(r[0] for r in runs)
        one = one or (speed if jobs == 1 else None)
        ratio = speed / one if one else float("nan")
        cpu = statistics.median(r[1] for r in runs)
        print(f"{jobs:4}  {speed:26.0f}  {ratio:9.2f}  {ratio / jobs:8.0%}  {cpu:22.0f}  "
              f"{max(r[2] for r in runs):14.1f}  {max(r[3] for r in runs):12.1f}  {load()}")
    # The seed of player 1 is printed by no command, so the sim runs the run's seed: one player, one world.
    sims = []
    for r in range(args.repeats):
        proc = subprocess.run([args.vellix, "sim", "--tries", str(args.tries), "--seed", str(args.seed),
                               "--threads", "1", "--data-dir", os.path.join(scratch, f"sim-{r}")],
                              capture_output=True, text=True)
        match = sim_timing.search(proc.stderr)
        if match:
            sims.append(float(match.group(1)) / float(match.group(2)))
    if sims:
        print(f"vellix sim --tries {args.tries} --threads 1: {statistics.median(sims):.0f} game s per wall s "
              f"(median of {len(sims)})")
print(f"load average after {load()}")
