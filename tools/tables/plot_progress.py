#!/usr/bin/env python3
"""Draws autoplay progress files (`--autoplay --progress-csv FILE`) against simulated time, to a PNG.

One line per file: level and merge level, score, chips and cash per simulated minute. `--model FILE`
adds the curve of `simulate.py --progress-csv FILE` (same columns) on the same axes, in black.

    /usr/bin/python3 tools/tables/plot_progress.py /tmp/p-11.csv /tmp/p-12.csv --model /tmp/model.csv -o plot.png
"""
import argparse
import csv
import os
import sys

COLUMNS = ["minute", "level", "stage", "merge_level", "score", "chips", "cash"]


class BadFile(Exception):
    pass


def read_progress(path):
    """The rows of one progress file as a dict of columns (floats); BadFile says what is wrong where."""
    try:
        with open(path, encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f))
    except (OSError, UnicodeDecodeError) as e:
        raise BadFile("%s: cannot read it (%s)" % (path, e))
    if not rows or [c.strip() for c in rows[0]] != COLUMNS:
        raise BadFile("%s: the first line must be the header %s" % (path, ",".join(COLUMNS)))
    data = {c: [] for c in COLUMNS}
    for number, row in enumerate(rows[1:], start=2):
        if not row:
            continue
        if len(row) != len(COLUMNS):
            raise BadFile("%s line %d: %d fields, expected %d" % (path, number, len(row), len(COLUMNS)))
        for column, text in zip(COLUMNS, row):
            try:
                value = float(text)  # scores are big integers: a float keeps their size, which is all a plot shows
            except ValueError:
                raise BadFile("%s line %d: %s is not a number: %r" % (path, number, column, text))
            if value != value or value < 0:
                raise BadFile("%s line %d: %s must be a number of at least 0: %r" % (path, number, column, text))
            data[column].append(value)
    if not data["minute"]:
        raise BadFile("%s: no rows after the header" % path)
    return data


def first_minutes(data, minutes):
    keep = sum(1 for t in data["minute"] if t <= minutes)
    return {c: values[:keep] for c, values in data.items()}


def label_of(path):
    return os.path.splitext(os.path.basename(path))[0]


def plot(runs, model, out, title):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, axes = plt.subplots(2, 2, figsize=(12, 8), sharex=True)
    (ax_level, ax_score), (ax_chips, ax_cash) = axes
    colours = plt.rcParams["axes.prop_cycle"].by_key()["color"]
    curves = [(label, data, colours[i % len(colours)], 1.6) for i, (label, data) in enumerate(runs)]
    if model:
        curves.append(("model", model, "black", 2.4))
    for label, data, colour, width in curves:
        t = data["minute"]
        ax_level.plot(t, data["level"], color=colour, linewidth=width, label=label + " level")
        ax_level.plot(t, data["merge_level"], color=colour, linewidth=width, linestyle="--",
                      label=label + " merge level")
        ax_score.plot(t, [max(v, 1.0) for v in data["score"]], color=colour, linewidth=width, label=label)
        ax_chips.plot(t, data["chips"], color=colour, linewidth=width, label=label)
        ax_cash.plot(t, data["cash"], color=colour, linewidth=width, label=label)
    ax_level.set_ylabel("level (solid), merge level (dashed)")
    ax_level.set_title("Level and merge level")
    ax_score.set_yscale("log")
    ax_score.set_ylabel("score held (log)")
    ax_score.set_title("Score")
    ax_chips.set_ylabel("chips held")
    ax_chips.set_title("Chips")
    ax_cash.set_ylabel("cash held ($)")
    ax_cash.set_title("Cash")
    for ax in axes.flat:
        ax.grid(True, alpha=0.3)
    for ax in axes[1]:
        ax.set_xlabel("simulated play time (minutes; video breaks not counted)")
    ax_level.legend(fontsize=7, ncol=2, loc="upper left")
    ax_cash.legend(fontsize=8, loc="upper left")
    fig.suptitle(title)
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    plt.close(fig)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv", nargs="+", help="progress files, one line per file")
    parser.add_argument("--model", help="the model's progress file (simulate.py --progress-csv)")
    parser.add_argument("-o", "--output", required=True, help="the PNG to write")
    parser.add_argument("--title", default="Autoplay progress")
    parser.add_argument("--minutes", type=float, help="draw only the first this many minutes")
    args = parser.parse_args()
    try:
        runs = [(label_of(p), read_progress(p)) for p in args.csv]
        model = read_progress(args.model) if args.model else None
    except BadFile as e:
        print("plot_progress: %s" % e, file=sys.stderr)
        return 2
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        print("plot_progress: needs matplotlib (Debian: python3-matplotlib, run with /usr/bin/python3)",
              file=sys.stderr)
        return 2
    if args.minutes is not None:
        runs = [(label, first_minutes(data, args.minutes)) for label, data in runs]
        model = first_minutes(model, args.minutes) if model else None
    try:
        plot(runs, model, args.output, args.title)
    except OSError as e:
        print("plot_progress: cannot write %s (%s)" % (args.output, e), file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
