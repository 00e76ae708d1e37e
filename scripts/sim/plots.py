"""The curves of one or more `zorvik sim` runs, drawn with matplotlib.

One run: each curve is the median player of a policy, with the band between its 10th and 90th
percentile players. Several runs: the same on the same axes, one line style per run, so a
change of content or seed shows as the distance between two lines of one colour.
"""

import csv
import json
import pathlib
import re

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.ticker import MaxNLocator  # noqa: E402

COLOURS = {"careful": "tab:blue", "casual": "tab:orange", "video": "tab:green",
           "reader": "tab:red"}
EXTRA_COLOURS = ["tab:purple", "tab:brown", "tab:pink", "tab:olive", "tab:cyan"]
LINE_STYLES = ["-", "--", ":", "-."]
DPI = 90


class Run:
    """One run's folder: its players' rows, its summary and what was run."""

    def __init__(self, folder, label):
        self.folder = pathlib.Path(folder)
        self.label = label
        self.summary = json.loads((self.folder / "summary.json").read_text())
        self.record = self.summary.get("run", {})
        self.players = load_players(self.folder)

    def description(self):
        return self.record.get("description", str(self.folder))


def read_rows(path):
    with open(path, newline="") as f:
        return [{k: float(v) for k, v in row.items()} for row in csv.DictReader(f)]


def load_players(out):
    players = {}
    for path in sorted((out / "players").glob("*.csv")):
        match = re.fullmatch(r"(.+)_(\d{3})\.csv", path.name)
        if not match:
            continue
        levels = path.with_name(path.stem + "_levels.csv")
        players.setdefault(match.group(1), []).append(
            {"series": read_rows(path), "levels": read_rows(levels) if levels.exists() else []})
    return players


def colour(policy):
    return COLOURS.get(policy, "grey")


def give_colours(policies):
    """A colour of its own for each policy the fixed list does not name."""
    extra = sorted(p for p in policies if p not in COLOURS)
    for i, policy in enumerate(extra):
        COLOURS[policy] = EXTRA_COLOURS[i % len(EXTRA_COLOURS)]


def style(runs, index):
    return LINE_STYLES[index % len(LINE_STYLES)] if len(runs) > 1 else "-"


def name(runs, run, policy):
    return policy if len(runs) == 1 else f"{run.label}: {policy}"


def value_at(series, column, times):
    """The column's value at each time: the last sample at or before it."""
    stamps = np.array([row["time"] for row in series])
    values = np.array([row[column] for row in series])
    index = np.searchsorted(stamps, times, side="right") - 1
    return np.where(index >= 0, values[np.clip(index, 0, None)], values[0] if len(values) else 0)


def band(ax, x, curves, colour_, line_style, label, bands, marker=None):
    curves = np.array(curves)
    p10, p50, p90 = (np.percentile(curves, p, axis=0) for p in (10, 50, 90))
    if bands:
        ax.fill_between(x, p10, p90, alpha=0.15, color=colour_)
    ax.plot(x, p50, color=colour_, linestyle=line_style, label=label, marker=marker,
            markersize=4)


def finish(fig, axes, footer, path):
    for ax in axes:
        ax.grid(alpha=0.3)
        if ax.get_legend_handles_labels()[0]:
            ax.legend(fontsize=8)
    # The footer's height in figure units: 7-point lines, about 0.13 inch each.
    lines = footer.count("\n") + 1
    bottom = (0.1 + 0.13 * lines) / fig.get_figheight()
    fig.tight_layout(rect=(0, bottom, 1, 1))
    fig.text(0.01, 0.012, footer, fontsize=7, color="dimgrey", ha="left", va="bottom")
    fig.savefig(path, dpi=DPI)
    plt.close(fig)


def band_note(runs):
    return "median, 10th-90th band" if len(runs) == 1 else "medians; line style = run"


def progress(runs, plots, footer):
    fig, axes = plt.subplots(1, 3, figsize=(15, 4.8))
    for i, run in enumerate(runs):
        for policy, players in run.players.items():
            end = min(max(p["series"][-1]["time"] for p in players if p["series"]), 7 * 86400)
            times = np.linspace(0, end, 400)
            for ax, column in zip(axes, ("game_level", "hero_level", "player_level")):
                band(ax, times / 3600, [value_at(p["series"], column, times) for p in players],
                     colour(policy), style(runs, i), name(runs, run, policy), len(runs) == 1)
    for ax, title, unit in zip(axes, ("Game level", "Best hero level", "Player level"),
                               ("game level", "hero level", "player level")):
        ax.set_title(f"{title} over play time ({band_note(runs)})", fontsize=10)
        ax.set_xlabel("hours of play (h)")
        ax.set_ylabel(unit)
        ax.yaxis.set_major_locator(MaxNLocator(integer=True))
    finish(fig, axes, footer, plots / "progress.png")


def hero_levels(runs, plots, footer):
    fig, ax = plt.subplots(figsize=(8, 4.8))
    for i, run in enumerate(runs):
        for policy, players in run.players.items():
            top = max(int(p["series"][-1]["hero_level"]) for p in players if p["series"])
            levels, p10, p50, p90 = [], [], [], []
            for level in range(2, top + 1):
                # A player who never got there ranks above all who did.
                minutes = [next((row["time"] / 60 for row in p["series"]
                                 if row["hero_level"] >= level), np.inf) for p in players]
                with np.errstate(invalid="ignore"):  # inf - inf between two who never got there
                    q = [np.percentile(minutes, x) for x in (10, 50, 90)]
                if not np.isfinite(q[1]):
                    break  # the median player never got there
                levels.append(level)
                p10.append(q[0] if np.isfinite(q[0]) else np.nan)
                p50.append(q[1])
                p90.append(q[2] if np.isfinite(q[2]) else np.nan)
            if len(runs) == 1:
                ax.fill_between(levels, p10, p90, alpha=0.15, color=colour(policy))
            ax.plot(levels, p50, marker="o", markersize=3, color=colour(policy),
                    linestyle=style(runs, i), label=name(runs, run, policy))
    ax.axhline(15, color="grey", linestyle="--", linewidth=1, label="aim: level 10 within 15 min")
    ax.axvline(10, color="grey", linestyle="--", linewidth=1)
    ax.set_title(f"Play minutes to each hero level ({band_note(runs)})", fontsize=10)
    ax.set_xlabel("hero level")
    ax.set_ylabel("minutes of play (min, log scale)")
    ax.set_yscale("log")
    ax.xaxis.set_major_locator(MaxNLocator(integer=True))
    finish(fig, [ax], footer, plots / "hero_levels.png")


def defeats(runs, plots, footer):
    fig, ax = plt.subplots(figsize=(10, 4.8))
    for i, run in enumerate(runs):
        for policy, players in run.players.items():
            top = max((int(row["game_level"]) for p in players for row in p["levels"]), default=0)
            if top == 0:
                continue
            counts = np.zeros((len(players), top + 1))
            for j, p in enumerate(players):
                for row in p["levels"]:
                    if row["won"] == 0:
                        counts[j, int(row["game_level"])] += 1
            x = np.arange(1, top + 1)
            ax.plot(x, counts[:, 1:].mean(axis=0), color=colour(policy),
                    linestyle=style(runs, i), label=name(runs, run, policy) + " (mean)")
            if len(runs) == 1:
                ax.plot(x, np.percentile(counts[:, 1:], 90, axis=0), color=colour(policy),
                        linestyle=":", linewidth=1, label=f"{policy} (90th percentile)")
    ax.set_title("Defeats per game level", fontsize=10)
    ax.set_xlabel("game level")
    ax.set_ylabel("defeats per player")
    ax.xaxis.set_major_locator(MaxNLocator(integer=True))
    finish(fig, [ax], footer, plots / "defeats_per_level.png")


def by_day(runs, plots, footer):
    fig, axes = plt.subplots(1, 2, figsize=(12, 4.8))
    last_day = 1
    for i, run in enumerate(runs):
        for policy, players in run.players.items():
            days = int(max(p["series"][-1]["day"] for p in players if p["series"]))
            last_day = max(last_day, days)
            x = np.arange(1, days + 1)
            for ax, column in zip(axes, ("money", "withdrawn")):
                curves = []
                for p in players:
                    ends, last = [], 0.0
                    for day in x:
                        rows = [row[column] for row in p["series"] if row["day"] == day]
                        last = rows[-1] if rows else last
                        ends.append(last)
                    curves.append(ends)
                # A marker at each day's end: one day is a point, not a line.
                band(ax, x, curves, colour(policy), style(runs, i), name(runs, run, policy),
                     len(runs) == 1, marker="o")
    for ax, title in zip(axes, ("Money held", "Yuan withdrawn, in all")):
        ax.set_title(f"{title} at the end of each day ({band_note(runs)})", fontsize=10)
        ax.set_xlabel("day of play")
        ax.set_ylabel("yuan (¥)")
        ax.set_xticks(range(1, last_day + 1))
        if last_day == 1:
            ax.set_xlim(0.5, 1.5)
    finish(fig, axes, footer, plots / "money_by_day.png")


def per_thousand_videos(runs, plots, footer):
    fig, ax = plt.subplots(figsize=(8, 4.8))
    names = sorted({policy for run in runs for policy in run.players})
    width = 0.8 / (2 * len(runs))
    for i, run in enumerate(runs):
        for k, policy in enumerate(names):
            ends = [p["series"][-1] for p in run.players.get(policy, []) if p["series"]]
            paid = [e["withdrawn"] * 1000 / e["videos"] for e in ends if e["videos"] > 0]
            held = [(e["withdrawn"] + e["money"]) * 1000 / e["videos"]
                    for e in ends if e["videos"] > 0]
            for j, (values, what) in enumerate(((paid, "withdrawn"), (held, "withdrawn + held"))):
                if not values:
                    continue
                x = k - 0.4 + width * (2 * i + j + 0.5)
                p10, p50, p90 = np.percentile(values, [10, 50, 90])
                label = what if len(runs) == 1 else f"{run.label}: {what}"
                ax.bar(x, p50, width=width * 0.9, color=colour(policy),
                       alpha=1.0 if j == 0 else 0.45, hatch=None if i == 0 else "//",
                       edgecolor="black" if i > 0 else None, linewidth=0.5,
                       label=label if k == 0 else None)
                ax.errorbar(x, p50, yerr=[[p50 - p10], [p90 - p50]], color="black", capsize=3)
    revenues = sorted({run.summary.get("revenue_per_1000_videos", 0) for run in runs})
    for revenue in revenues:
        ax.axhline(revenue, color="red", linestyle="--", label=f"revenue setting {revenue:g} ¥")
    ax.set_xticks(range(len(names)), names)
    ax.set_title("Yuan per 1,000 videos watched (median, 10th-90th)", fontsize=10)
    ax.set_xlabel("policy")
    ax.set_ylabel("yuan per 1,000 videos (¥)")
    ax.grid(alpha=0.3, axis="y")
    finish(fig, [ax], footer, plots / "yuan_per_1000_videos.png")


def fairness(runs, plots, footer):
    """Gifts waiting on the grid over the first two hours of play, and when the first withdrawal
    comes: the share of players who made it by each minute of play."""
    fig, axes = plt.subplots(1, 2, figsize=(12, 4.8))
    times = np.linspace(0, 2 * 3600, 400)
    minutes = np.linspace(0, 60, 241)
    cells = 12
    for i, run in enumerate(runs):
        for policy, players in run.players.items():
            players = [p for p in players if p["series"]]
            if not players:
                continue
            if "gifts" in players[0]["series"][0]:
                band(axes[0], times / 60, [value_at(p["series"], "gifts", times) for p in players],
                     colour(policy), style(runs, i), name(runs, run, policy), len(runs) == 1)
            firsts = np.array([next((row["time"] / 60 for row in p["series"]
                                     if row["withdrawn"] > 0), np.inf) for p in players])
            axes[1].plot(minutes, [np.mean(firsts <= m) for m in minutes], color=colour(policy),
                         linestyle=style(runs, i), label=name(runs, run, policy))
    axes[0].axhline(cells / 3, color="red", linestyle="--", label="a third of the grid")
    axes[0].set_ylim(0, cells)
    axes[0].set_title(f"Gifts waiting on the grid ({band_note(runs)})", fontsize=10)
    axes[0].set_xlabel("minutes of play (min)")
    axes[0].set_ylabel("gifts on the grid (cells)")
    axes[1].axvline(20, color="red", linestyle="--", label="20 minutes")
    axes[1].set_title("Players who made their first withdrawal", fontsize=10)
    axes[1].set_xlabel("minutes of play (min)")
    axes[1].set_ylabel("share of players")
    finish(fig, axes, footer, plots / "fairness.png")


PLOTS = [
    ("progress.png", "Progress over play time", progress),
    ("hero_levels.png", "Time to each hero level", hero_levels),
    ("defeats_per_level.png", "Defeats per game level", defeats),
    ("money_by_day.png", "Money and withdrawals over the days", by_day),
    ("yuan_per_1000_videos.png", "Yuan per 1,000 videos", per_thousand_videos),
    ("fairness.png", "Gifts on the grid and the first withdrawal", fairness),
]


def footer_of(runs):
    if len(runs) == 1:
        return runs[0].description()
    return "\n".join(f"{run.label}: {run.description()}" for run in runs)


def draw(runs, plots):
    """Writes every plot of the runs into `plots`; returns [(file, title)]."""
    plots = pathlib.Path(plots)
    plots.mkdir(parents=True, exist_ok=True)
    give_colours({policy for run in runs for policy in run.players})
    footer = footer_of(runs)
    for file, title, plot in PLOTS:
        plot(runs, plots, footer)
    return [(file, title) for file, title, _ in PLOTS]
