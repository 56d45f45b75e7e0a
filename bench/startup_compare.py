#!/usr/bin/env python3
"""Start-up of the application against the smallest Qt Quick window of the same Qt, in one run.

Each round starts the application (to its "Booted in:" line) and the empty window (to its "First
frame" line) one after the other, both inside a private network namespace (unshare -n, so LAN
discovery stays inside it), offscreen and with fresh settings folders, and reads each one's resident
memory at that moment. Prints the medians, and the median of the round-by-round ratios, so that a
machine whose speed drifts still gives a fair ratio. Run as root from the project's root after a build.

    bench/startup_compare.py [--runs N] [--build DIR]
    bench/startup_compare.py --once app|window     (one start, for an outside timer)
"""

import argparse
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MARKERS = {"app": "Booted in:", "window": "First frame"}
TIMEOUT_S = 60


def command(kind, build):
    program = {"app": "src/app/kxplus", "window": "bench/bench_empty_window"}[kind]
    return ["unshare", "-n", os.path.join(build, program)]


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def start_once(kind, build):
    """Seconds from spawn to the marker line, and the resident KiB then."""
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ)
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        env["XDG_CONFIG_HOME"] = os.path.join(home, "config")
        env["XDG_DATA_HOME"] = os.path.join(home, "data")
        env["XDG_CACHE_HOME"] = os.path.join(home, "cache")
        started = time.monotonic()
        process = subprocess.Popen(command(kind, build), env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT)
        try:
            elapsed, rss = None, 0
            pending = b""
            while elapsed is None:
                ready, _, _ = select.select([process.stdout], [], [], TIMEOUT_S)
                chunk = os.read(process.stdout.fileno(), 65536) if ready else b""
                if not chunk:
                    raise RuntimeError(f"{kind}: no '{MARKERS[kind]}' line (exit {process.poll()})")
                pending += chunk
                if MARKERS[kind].encode() in pending:
                    elapsed = time.monotonic() - started
                    rss = resident_kib(process.pid)
            return elapsed, rss
        finally:
            process.send_signal(signal.SIGTERM)
            try:
                process.communicate(timeout=TIMEOUT_S)
            except subprocess.TimeoutExpired:
                process.kill()
                process.communicate()


def describe(values, unit, scale=1.0):
    values = [v * scale for v in values]
    return f"median {statistics.median(values):8.1f} {unit}  (min {min(values):.1f}, max {max(values):.1f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--build", default="build")
    parser.add_argument("--once", choices=sorted(MARKERS))
    args = parser.parse_args()

    if args.once:
        start_once(args.once, args.build)
        return 0

    start_once("app", args.build)  # warm-up: files into the page cache
    start_once("window", args.build)
    app_times, window_times, app_rss, window_rss = [], [], [], []
    for _ in range(args.runs):
        for kind, times, rss in (("app", app_times, app_rss), ("window", window_times, window_rss)):
            elapsed, kib = start_once(kind, args.build)
            times.append(elapsed)
            rss.append(kib)

    time_ratios = [a / w for a, w in zip(app_times, window_times)]
    rss_ratios = [a / w for a, w in zip(app_rss, window_rss)]
    print(f"{args.runs} rounds, each the application to 'Booted in:' then the empty window to its first frame")
    print(f"application start  {describe(app_times, 'ms', 1e3)}")
    print(f"empty window start {describe(window_times, 'ms', 1e3)}")
    print(f"start ratio        {describe(time_ratios, 'x')}")
    print(f"application RSS    {describe(app_rss, 'MiB', 1 / 1024)}")
    print(f"empty window RSS   {describe(window_rss, 'MiB', 1 / 1024)}")
    print(f"RSS ratio          {describe(rss_ratios, 'x')}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
