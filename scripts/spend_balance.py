#!/usr/bin/env python3
# How the built-in player's spend rules play: seeds 1 to 8, 60 tries each from a fresh data directory, per
# rule; for each level scene the tries to its first win (mean, worst, per seed) and its win rate.
#   scripts/spend_balance.py build/app/vellix none,balanced     (CONTENT=dir for another content folder)
import collections
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
vellix = sys.argv[1]
modes = sys.argv[2].split(",") if len(sys.argv) > 2 else ["none", "balanced"]
seeds = range(1, 9)
tries = 60
line = re.compile(r"try (\d+): level (\d+) (\S+) (won|lost), eaten (\d+)/(\d+), coins (\d+).*upgrades HP (\d+) EatTime (\d+) Count (\d+) Size (\d+)")
def run(mode, seed):
    d = os.path.join(tempfile.gettempdir(), f"vellix-balance-{os.getpid()}-{mode}-{seed}")
    shutil.rmtree(d, ignore_errors=True)
    proc = subprocess.run([vellix, "sim", "--content", os.environ.get("CONTENT", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")), "--tries", str(tries), "--seed", str(seed), "--spend", mode, "--data-dir", d],
                         capture_output=True, text=True)
    out = proc.stdout
    if proc.returncode: print(mode, seed, proc.returncode, proc.stderr[-300:], file=sys.stderr)
    shutil.rmtree(d, ignore_errors=True)
    return [m.groups() for m in map(line.match, out.splitlines()) if m]
with concurrent.futures.ThreadPoolExecutor(6) as pool:
    jobs = {(m, s): pool.submit(run, m, s) for m in modes for s in seeds}
    results = {k: j.result() for k, j in jobs.items()}
order = ["Park_01", "Park_02", "Street_01", "Street_02", "Harbour_Bonus", "Highway_01", "Base_01", "Fortress_Boss"]
for mode in modes:
    first = collections.defaultdict(list); won = collections.Counter(); played = collections.Counter()
    for s in seeds:
        rows = results[(mode, s)]
        attempts = collections.Counter(); done = set()
        for r in rows:
            scene = r[2]; ok = r[3] == "won"
            played[scene] += 1; won[scene] += ok
            if scene not in done:
                attempts[scene] += 1
                if ok: first[scene].append(attempts[scene]); done.add(scene)
        for scene in order:
            if scene not in done and attempts[scene]: first[scene].append(None)
        maxlevel = max(int(r[1]) for r in rows) if rows else 0
        print(f"{mode} seed {s}: {len(rows)} tries, last display level {maxlevel}, coins at end {rows[-1][6] if rows else '-'}, upgrades {' '.join(rows[-1][7:]) if rows else '-'}")
    print(f"\n{mode}: scene | tries to first win (mean, max, per seed) | win rate")
    for scene in order:
        f = first[scene]; vals = [x for x in f if x is not None]
        mean = sum(vals) / len(vals) if vals else float('nan')
        print(f"  {scene:14s} mean {mean:4.2f} max {max(vals) if vals else '-'} {['-' if x is None else x for x in f]}  won {won[scene]}/{played[scene]} = {won[scene]/max(1,played[scene]):.2f}")
    print()
