"""Runs tools/tables/plot_progress.py as a maintainer does: two progress files and a model curve to a
PNG, and malformed files, each of which must end in one clear line instead of a traceback."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "tools", "tables", "plot_progress.py")
GOOD = [os.path.join(HERE, "progress_two_seeds_a.csv"), os.path.join(HERE, "progress_two_seeds_b.csv")]
MONTH = os.path.join(HERE, "month_three_days.csv")
HEADER = "minute,level,stage,merge_level,score,chips,cash\n"

# (what is wrong, file text, what the error names)
MALFORMED = [
    ("no header", "0,1,1,1,1000,0,0.00\n", "header"),
    ("empty file", "", "header"),
    ("header only", HEADER, "no rows"),
    ("short row", HEADER + "0,1,1,1,1000,0,0.00\n1,1,1\n", "line 3"),
    ("not a number", HEADER + "0,1,1,1,lots,0,0.00\n", "score"),
    ("negative", HEADER + "0,1,1,1,1000,0,-1\n", "cash"),
    ("not text", None, "cannot read"),
]

failures = []


def run(*args):
    return subprocess.run([sys.executable, "-B", SCRIPT, *args], capture_output=True, text=True)


with tempfile.TemporaryDirectory() as tmp:
    png = os.path.join(tmp, "plot.png")
    result = run(*GOOD, "--model", GOOD[1], "-o", png)
    if result.returncode != 0:
        failures.append("good files: exit %d, %s" % (result.returncode, result.stderr.strip()))
    elif not os.path.exists(png):
        failures.append("good files: no PNG written")
    else:
        with open(png, "rb") as f:
            head = f.read(8)
        if head != b"\x89PNG\r\n\x1a\n" or os.path.getsize(png) < 10000:
            failures.append("good files: %s is no drawn PNG (%d bytes)" % (png, os.path.getsize(png)))

    # A lifetime report, one row a day, is drawn by day, alone.
    month_png = os.path.join(tmp, "month.png")
    result = run(MONTH, "-o", month_png)
    if result.returncode != 0 or not os.path.exists(month_png) or os.path.getsize(month_png) < 10000:
        failures.append("lifetime report: exit %d, %s" % (result.returncode, result.stderr.strip()))
    result = run(MONTH, GOOD[0], "-o", month_png + "2")
    if result.returncode != 2 or "alone" not in result.stderr:
        failures.append("lifetime report with a progress file: exit %d, %r" % (result.returncode, result.stderr))
    with open(MONTH, encoding="utf-8") as f:
        month_lines = f.read().splitlines()
    short = os.path.join(tmp, "short-month.csv")
    with open(short, "w", encoding="utf-8") as f:
        f.write("\n".join(month_lines[:2] + [month_lines[2].rsplit(",", 3)[0]]) + "\n")
    result = run(short, "-o", month_png + "3")
    if result.returncode != 2 or "line 3" not in result.stderr or "Traceback" in result.stderr:
        failures.append("short lifetime row: exit %d, %r" % (result.returncode, result.stderr))

    for what, text, named in MALFORMED:
        bad = os.path.join(tmp, "bad.csv")
        with open(bad, "wb") as f:
            f.write(b"\xff\xfe\x00garbage\x81" if text is None else text.encode())
        out = os.path.join(tmp, "bad.png")
        # A bad file among good ones, as a model curve too: either way nothing is drawn.
        for args in ([GOOD[0], bad], [GOOD[0], "--model", bad]):
            if os.path.exists(out):
                os.remove(out)
            result = run(*args, "-o", out)
            err = result.stderr
            if result.returncode != 2 or "Traceback" in err or named not in err or "bad.csv" not in err:
                failures.append("%s (%s): exit %d, stderr %r" % (what, " ".join(args[1:]), result.returncode, err))
            if os.path.exists(out):
                failures.append("%s: a PNG was written" % what)

for f in failures:
    print("FAIL " + f)
sys.exit(1 if failures else 0)
