"""One self-contained HTML page comparing `zorvik sim` runs: what each run was, every aim side
by side with its difference, and the plots of all runs overlaid, embedded as PNG data."""

import base64
import html
import json
import pathlib
import tempfile

import plots

STYLE = """
body { font-family: sans-serif; margin: 2em; color: #222; max-width: 1400px; }
table { border-collapse: collapse; margin: 0.5em 0 1.5em; font-size: 14px; }
th, td { border: 1px solid #bbb; padding: 4px 8px; text-align: left; vertical-align: top; }
th { background: #eee; }
td.number { text-align: right; font-variant-numeric: tabular-nums; }
td.ok { background: #e3f4e3; }
td.no { background: #f8dddd; font-weight: bold; }
figure { margin: 1em 0 2em; }
figure img { max-width: 100%; border: 1px solid #ddd; }
figcaption { font-weight: bold; margin-bottom: 0.3em; }
code { font-size: 13px; }
"""


def cell(text, css=None):
    attribute = f' class="{css}"' if css else ""
    return f"<td{attribute}>{html.escape(str(text))}</td>"


def decimals(value):
    text = json.dumps(value)
    return len(text) - text.index(".") - 1 if "." in text else 0


def figure_text(value):
    if value is None:
        return "none"
    return json.dumps(value, ensure_ascii=False)


def difference(first, other):
    """other - first, to the decimals the figures are given with; blank when either is no number."""
    numbers = (int, float)
    if not isinstance(first, numbers) or not isinstance(other, numbers) or \
            isinstance(first, bool) or isinstance(other, bool):
        return ""
    places = max(decimals(first), decimals(other))
    delta = round(other - first, places)
    if delta == 0:
        return "0"
    return f"{delta:+.{places}f}"


def runs_table(runs):
    rows = ["<tr><th>run</th><th>folder</th><th>seed</th><th>policies</th><th>players each</th>"
            "<th>days</th><th>hours a day</th><th>revenue per 1,000 videos</th>"
            "<th>content</th><th>tables (SHA-256)</th></tr>"]
    for run in runs:
        r = run.record
        rows.append("<tr>" + "".join([
            cell(run.label), cell(run.folder), cell(r.get("seed", "?")),
            cell(", ".join(r.get("policies", []))), cell(r.get("players", "?")),
            cell(r.get("days", "?")), cell(r.get("hours_per_day", "?")),
            cell(r.get("revenue_per_1000_videos", "?")), cell(r.get("content", "?")),
            f'<td><code>{html.escape(r.get("tables_sha256", "?"))}</code></td>']) + "</tr>")
    return "<table id=\"runs\">" + "".join(rows) + "</table>"


def aims_table(runs):
    keys = []
    found = []
    for run in runs:
        by_key = {}
        for aim in run.summary.get("aims", []):
            key = (aim["policy"], aim["aim"])
            by_key[key] = aim
            if key not in keys:
                keys.append(key)
        found.append(by_key)
    head = "<tr><th>policy</th><th>aim</th><th>target</th>"
    head += "".join(f"<th>{html.escape(run.label)}</th>" for run in runs)
    head += "".join(f"<th>{html.escape(run.label)} &minus; {html.escape(runs[0].label)}</th>"
                    for run in runs[1:]) + "</tr>"
    rows = [head]
    for key in keys:
        aims = [by_key.get(key) for by_key in found]
        target = next(a["target"] for a in aims if a)
        row = cell(key[0]) + cell(key[1]) + cell(target)
        for aim in aims:
            if not aim:
                row += cell("not measured")
                continue
            holds = aim.get("holds")
            mark = {True: "ok", False: "NO"}.get(holds, "")
            text = figure_text(aim["figure"]) + (f"  {mark}" if mark else "")
            row += cell(text, "number " + {True: "ok", False: "no"}.get(holds, ""))
        for aim in aims[1:]:
            both = aims[0] and aim
            row += cell(difference(aims[0]["figure"], aim["figure"]) if both else "", "number")
        rows.append("<tr>" + row + "</tr>")
    return "<table id=\"aims\">" + "".join(rows) + "</table>"


def figures(runs):
    parts = []
    with tempfile.TemporaryDirectory() as folder:
        for file, title in plots.draw(runs, folder):
            data = base64.b64encode((pathlib.Path(folder) / file).read_bytes()).decode("ascii")
            parts.append(f"<figure><figcaption>{html.escape(title)}</figcaption>"
                         f'<img alt="{html.escape(title)}" src="data:image/png;base64,{data}">'
                         "</figure>")
    return "".join(parts)


def write(runs, out):
    names = " vs ".join(run.label for run in runs)
    styles = ", ".join(f"{run.label} {'solid dashed dotted dash-dot'.split()[i % 4]}"
                       for i, run in enumerate(runs))
    page = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<title>zorvik sim compare: {html.escape(names)}</title>
<style>{STYLE}</style></head>
<body>
<h1>zorvik sim compare: {html.escape(names)}</h1>
<h2>Runs</h2>
{runs_table(runs)}
<h2>Aims</h2>
<p>Each run's figure (minutes to 0.1, yuan to 0.01), whether it holds its target, and its
difference from {html.escape(runs[0].label)}.</p>
{aims_table(runs)}
<h2>Plots</h2>
<p>Every run on the same axes: colour is the policy, line style the run ({html.escape(styles)}).</p>
{figures(runs)}
</body></html>
"""
    pathlib.Path(out).write_text(page, encoding="utf-8")
