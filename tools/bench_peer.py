#!/usr/bin/env python3
"""Our runner against the peer engine on the same workloads, run in turn (ours, peer, ours,
peer, ...) so that both meet the same machine load; prints medians, the ratio taken pair by
pair, and peak memory as a table.

usage: bench_peer.py BUILD_DIR [--pairs N] [--only NAME ...]
"""

import argparse
import datetime
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

def find_peer():
    """The peer's workloads: SKYWAY_PEER_DIR, else a shared/peers/godot3 beside the tree."""
    if os.environ.get("SKYWAY_PEER_DIR"):
        return os.environ["SKYWAY_PEER_DIR"]
    for up in ("..", os.path.join("..", "..")):
        d = os.path.normpath(os.path.join(ROOT, up, "shared", "peers", "godot3"))
        if os.path.isdir(d):
            return d
    return os.path.join(ROOT, "..", "shared", "peers", "godot3")


PEER = find_peer()

# name, our arguments (after the program), the peer's workload, goal (ratio), note
WORKLOADS = [
    ("stress level x1, 60 s of game time", "bench",
     ["--headless", "--scene", "assets/scenes/bench/stress_level.json", "--until", "60"], "A", 20),
    ("stress level x10", "bench",
     ["--headless", "--scene", "assets/scenes/bench/stress_level_x10.json", "--until", "60"], "A_x10", 40),
    ("start to exit, headless (`--scene MenuScene --until 0`)", "skyway",
     ["--headless", "--scene", "MenuScene", "--until", "0"], "B", 10),
]


GNU_TIME = "/usr/bin/time"


def run_once(argv, env):
    """Wall seconds and peak resident MiB of one whole run (its waited-for children included).
    A child forked from this script starts with the script's own pages counted in its peak
    (about 14 MiB, more than a headless start of ours needs), so that figure is only an upper
    bound: peak_mib below measures it properly."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, cwd=ROOT)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise RuntimeError("%s exited with %d" % (" ".join(argv), proc.returncode))
    return wall, usage.ru_maxrss / 1024.0


def peak_mib(argv, env):
    """Peak resident MiB of one run started by GNU time, a small program, so that only the
    run's own pages count; None without GNU time (Debian's package "time")."""
    if not os.access(GNU_TIME, os.X_OK):
        return None
    with tempfile.NamedTemporaryFile("r", suffix=".rss") as out:
        code = subprocess.call([GNU_TIME, "-f", "%M", "-o", out.name] + argv, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, env=env, cwd=ROOT)
        if code != 0:
            raise RuntimeError("%s exited with %d" % (" ".join(argv), code))
        return int(out.read().split()[-1]) / 1024.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--pairs", type=int, default=5)
    ap.add_argument("--only", nargs="*", default=None, help="workloads whose peer name is given (A, A_x10, B)")
    args = ap.parse_args()
    if args.pairs < 1:
        sys.exit("--pairs needs a number from 1")

    bindir = os.path.join(os.path.abspath(args.build), "bin")
    programs = {"skyway": os.path.join(bindir, "skyway")}
    bench = os.path.join(bindir, "skyway-bench")
    programs["bench"] = bench if os.path.exists(bench) else programs["skyway"]
    run_one = os.path.join(PEER, "run_one.sh")
    if not os.path.exists(run_one):
        sys.exit("no peer runner at %s (set SKYWAY_PEER_DIR)" % run_one)

    home = tempfile.mkdtemp(prefix="skyway-bench-peer-")
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CONFIG_HOME=os.path.join(home, "config"))
    rows = []
    try:
        # One untimed run of the peer first: it installs its package when missing.
        subprocess.run(["bash", run_one, "B"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=ROOT)
        for title, prog, ours_args, peer, goal in WORKLOADS:
            if args.only is not None and peer not in args.only:
                continue
            ours = [programs[prog]] + ours_args + ["--data-dir", os.path.join(home, "d")]
            theirs = ["bash", run_one, peer]
            run_once(ours, env)  # warm the caches for both
            run_once(theirs, env)
            o, p, ratios = [], [], []
            for _ in range(args.pairs):
                a = run_once(ours, env)
                b = run_once(theirs, env)
                o.append(a)
                p.append(b)
                ratios.append(b[0] / a[0])
            # Memory from runs of their own, after the timed ones, so GNU time adds nothing to
            # the times.
            mem = [peak_mib(ours, env), peak_mib(theirs, env)]
            if None not in mem:
                o = [(w, mem[0]) for w, _ in o]
                p = [(w, mem[1]) for w, _ in p]
            rows.append((title, p, o, ratios, goal))
    finally:
        shutil.rmtree(home, ignore_errors=True)

    load = os.getloadavg()
    print("bench-peer %s on %s (%d processors, load average %.2f %.2f %.2f), %d pairs, medians" % (
        datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"), platform.node() or "?",
        os.cpu_count() or 0, load[0], load[1], load[2], args.pairs))
    print()
    print("| workload | peer | ours | ours faster by (min-max) | goal |")
    print("| --- | --- | --- | --- | --- |")

    def fmt(samples):
        wall = statistics.median(s[0] for s in samples)
        mem = statistics.median(s[1] for s in samples)
        return ("%.3f s" % wall if wall < 1 else "%.2f s" % wall) + ", %.0f MiB" % mem

    for title, p, o, ratios, goal in rows:
        print("| %s | %s | %s | %.1fx (%.1f-%.1f) | >= %dx |" % (
            title, fmt(p), fmt(o), statistics.median(ratios), min(ratios), max(ratios), goal))


if __name__ == "__main__":
    main()
