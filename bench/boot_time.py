#!/usr/bin/env python3
"""Headless start-up and exit of the game binary, as a player's machine sees them.

    bench/boot_time.py build/release/src/block-bastion [RUNS] [--autoplay SECONDS]

Start-up: from just before the process starts to the log line 'Scene "GameScene" loaded'.
Exit: from the run's summary line ("Headless run: ...") to the process being gone, which is the
world's teardown and the process's own exit. stdout is line-buffered through stdbuf so each line
arrives when it is written. Prints min / median / max over the runs.
"""
import statistics
import subprocess
import sys
import tempfile
import time


def one_run(binary, seconds, extra):
    with tempfile.TemporaryDirectory() as data:
        t0 = time.monotonic()
        p = subprocess.Popen(["stdbuf", "-oL", binary, "--headless", "--seconds", str(seconds), "--data-dir", data,
                              "--seed", "1", *extra], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, bufsize=0)
        loaded = summary = None
        seen = b""
        real = None
        while True:
            chunk = p.stdout.read(65536)  # unbuffered: whatever has arrived
            now = time.monotonic()
            if not chunk:
                break
            seen = (seen + chunk)[-4096:]
            if loaded is None and b'Scene "GameScene" loaded' in seen:
                loaded = now
            if summary is None and b"Headless run:" in seen:
                summary = now
                line = seen[seen.index(b"Headless run:"):].split(b"\n")[0].decode()
                real = float(line.split("(")[1].split(" s real")[0])
        p.wait()
        gone = time.monotonic()
    if loaded is None or summary is None:
        raise SystemExit(f"{binary}: the run printed no GameScene line or no summary")
    return (loaded - t0) * 1000.0, (gone - summary) * 1000.0, real


def main():
    args = sys.argv[1:]
    if not args:
        raise SystemExit(__doc__)
    extra, seconds = [], 3
    if "--autoplay" in args:
        i = args.index("--autoplay")
        seconds = float(args[i + 1])
        extra = ["--autoplay"]
        del args[i:i + 2]
    binary = args[0]
    runs = int(args[1]) if len(args) > 1 else 5
    results = [one_run(binary, seconds, extra) for _ in range(runs)]
    for name, i, unit in (("start-up to GameScene", 0, "ms"), ("summary to exit", 1, "ms"), ("run, real", 2, "s")):
        v = sorted(r[i] for r in results)
        print(f"{name}: min {v[0]:.2f} median {statistics.median(v):.2f} max {v[-1]:.2f} {unit} (n={len(v)})")


if __name__ == "__main__":
    main()
