#!/usr/bin/env python3
"""Draws autoplay progress files (`--autoplay --progress-csv FILE`) against simulated time, to a PNG.

One line per file: level and merge level, score, chips and cash per simulated minute. `--model FILE`
adds the curve of `simulate.py --progress-csv FILE` (same columns) on the same axes, in black.

    /usr/bin/python3 tools/tables/plot_progress.py /tmp/p-11.csv /tmp/p-12.csv --model /tmp/model.csv -o plot.png

A lifetime report (`--lifetime-report FILE`, one row per calendar day) is drawn by day instead: where
the player stood, what each daily feature offered and what was taken, and the warnings and errors.

    /usr/bin/python3 tools/tables/plot_progress.py month.csv -o docs/month.png
"""
import argparse
import csv
import os
import sys

COLUMNS = ["minute", "level", "stage", "merge_level", "score", "chips", "cash"]


class BadFile(Exception):
    pass


def read_rows(path):
    """The header (its names stripped) and the lines after it of a CSV file; BadFile when it cannot be read."""
    try:
        with open(path, encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f))
    except (OSError, UnicodeDecodeError) as e:
        raise BadFile("%s: cannot read it (%s)" % (path, e))
    return ([c.strip() for c in rows[0]] if rows else []), rows[1:]


def numbered(path, header, rows):
    """The non-empty rows with their line numbers, each checked to have a field for every column."""
    for number, row in enumerate(rows, start=2):
        if not row:
            continue
        if len(row) != len(header):
            raise BadFile("%s line %d: %d fields, expected %d" % (path, number, len(row), len(header)))
        yield number, row


def read_progress(path, header, rows):
    """The rows of one progress file as a dict of columns (floats); BadFile says what is wrong where."""
    if header != COLUMNS:
        raise BadFile("%s: the first line must be the header %s" % (path, ",".join(COLUMNS)))
    data = {c: [] for c in COLUMNS}
    for number, row in numbered(path, COLUMNS, rows):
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


MONTH_KEY = ["day", "date"]
# What a day offered and what the player took, drawn as pairs (offered dashed, taken solid).
MONTH_FEATURES = [
    ("check-in", "checkin_offered", "checkin_claimed"),
    ("spin", "spins_offered", "spins"),
    ("video box", "video_boxes_offered", "video_boxes"),
    ("buffs", "buffs_offered", "buffs_taken"),
    ("offline reward", "offline_offered", "offline_taken"),
    ("spin boxes", None, "spin_boxes"),
    ("free boxes", None, "free_boxes"),
    ("videos", None, "videos_watched"),
]
MONTH_COUNTS = ["gems_exchanged", "cash_redeemed", "elites", "gold_rushes"]


def is_month(header):
    return header[:2] == MONTH_KEY


def read_month(path, header, rows):
    """The rows of a lifetime report as a dict of columns (floats, the date as text)."""
    needed = ["level", "merge_level", "points", "chips", "cash", "warnings", "errors"] + MONTH_COUNTS
    needed += [c for _, offered, taken in MONTH_FEATURES for c in (offered, taken) if c]
    missing = [c for c in needed if c not in header]
    if missing:
        raise BadFile("%s: the header lacks %s" % (path, ", ".join(missing)))
    data = {c: [] for c in header}
    for number, row in numbered(path, header, rows):
        for column, text in zip(header, row):
            if column == "date":
                data[column].append(text)
                continue
            try:
                value = float(text) if text else 0.0
            except ValueError:
                raise BadFile("%s line %d: %s is not a number: %r" % (path, number, column, text))
            data[column].append(value)
    if not data["day"]:
        raise BadFile("%s: no rows after the header" % path)
    return data


def plot_month(label, data, out, title):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, axes = plt.subplots(2, 2, figsize=(13, 8.5), sharex=True)
    (ax_level, ax_money), (ax_daily, ax_more) = axes
    days = data["day"]
    ax_level.plot(days, data["level"], linewidth=1.8, label="level")
    ax_level.plot(days, data["merge_level"], linewidth=1.8, linestyle="--", label="merge level")
    ax_level.set_title("Where the player stood at each day's end")
    ax_level.legend(fontsize=8, loc="upper left")
    ax_money.plot(days, [max(v, 1.0) for v in data["points"]], label="points")
    ax_money.plot(days, [max(v, 1.0) for v in data["chips"]], label="chips")
    ax_money.set_yscale("log")
    ax_money.set_title("Balances (log), cash on the right")
    cash = ax_money.twinx()
    cash.plot(days, data["cash"], color="green", label="cash ($)")
    cash.set_ylabel("cash held ($)")
    ax_money.legend(fontsize=8, loc="upper left")
    cash.legend(fontsize=8, loc="lower right")
    colours = plt.rcParams["axes.prop_cycle"].by_key()["color"]
    for i, (name, offered, taken) in enumerate(MONTH_FEATURES):
        colour = colours[i % len(colours)]
        if offered:
            ax_daily.plot(days, data[offered], color=colour, linestyle="--", linewidth=1.0)
        ax_daily.plot(days, data[taken], color=colour, linewidth=1.6, label=name)
    ax_daily.set_yscale("symlog", linthresh=1)
    ax_daily.set_title("Offered (dashed) and taken (solid) per day")
    ax_daily.legend(fontsize=7, ncol=3, loc="upper right")
    for i, column in enumerate(MONTH_COUNTS + ["warnings", "errors"]):
        ax_more.plot(days, data[column], color=colours[(i + 3) % len(colours)], linewidth=1.4,
                     label=column.replace("_", " "))
    ax_more.set_yscale("symlog", linthresh=1)
    ax_more.set_title("Other counts per day (cash redeemed in $)")
    ax_more.legend(fontsize=7, ncol=3, loc="upper right")
    from matplotlib.ticker import MaxNLocator
    for ax in axes.flat:
        ax.grid(True, alpha=0.3)
        ax.xaxis.set_major_locator(MaxNLocator(integer=True))
    for ax in axes[1]:
        ax.set_xlabel("day")
    fig.suptitle("%s (%s, %s to %s)" % (title, label, data["date"][0], data["date"][-1]))
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    plt.close(fig)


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
        files = [(p,) + read_rows(p) for p in args.csv]
        monthly = any(is_month(header) for _, header, _ in files)
        if monthly:
            if len(files) != 1 or args.model or args.minutes is not None:
                print("plot_progress: a lifetime report is drawn alone (no --model, --minutes or second file)",
                      file=sys.stderr)
                return 2
            month = read_month(*files[0])
        else:
            runs = [(label_of(p), read_progress(p, header, rows)) for p, header, rows in files]
            model = read_progress(args.model, *read_rows(args.model)) if args.model else None
    except BadFile as e:
        print("plot_progress: %s" % e, file=sys.stderr)
        return 2
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        print("plot_progress: needs matplotlib (Debian: python3-matplotlib, run with /usr/bin/python3)",
              file=sys.stderr)
        return 2
    try:
        if monthly:
            title = args.title if args.title != "Autoplay progress" else "A month of autoplay"
            plot_month(label_of(args.csv[0]), month, args.output, title)
        else:
            if args.minutes is not None:
                runs = [(label, first_minutes(data, args.minutes)) for label, data in runs]
                model = first_minutes(model, args.minutes) if model else None
            plot(runs, model, args.output, args.title)
    except OSError as e:
        print("plot_progress: cannot write %s (%s)" % (args.output, e), file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
