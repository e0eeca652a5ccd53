#!/usr/bin/env python3
"""Writes the demo's saved ESI quote pages (data/demo/*.htm).

The pages follow the ESI text-only Stockwatch layout field for field: the
FTSE 100 header, then one row per stock with the bid and offer in 16
characters, the bold mid and change, high and low in 16 characters, the open
in 8, the volume in 12, then the time (or CLOSE) and an optional "A" marker.
"""
import os

STOCKS = [  # name, EPIC, mid on the first day, daily moves in pence
    ("AstraZeneca", "AZN", 11482.0, [0, 64.0, -120.0, 38.0]),
    ("BP", "BP.", 431.25, [0, -2.5, 3.75, -6.2]),
    ("Barclays", "BARC", 298.4, [0, 1.9, -4.1, 2.2]),
    ("Diageo", "DGE", 2096.5, [0, -11.0, 8.5, 14.0]),
    ("GSK", "GSK", 1512.0, [0, 6.5, -3.0, -9.5]),
    ("HSBC Holdings", "HSBA", 902.3, [0, 4.1, 2.6, -1.8]),
    ("Lloyds Banking Group", "LLOY", 74.75, [0, -0.5, 1.0, 0.25]),
    ("London Stock Exchange Group", "LSEG", 9530.0, [0, -46.0, 52.0, 18.0]),
    ("Rio Tinto", "RIO", 4987.5, [0, 35.5, -61.0, 22.0]),
    ("Shell", "SHEL", 2714.0, [0, 12.5, -18.0, 7.0]),
    ("Tesco", "TSCO", 401.7, [0, 2.3, -1.1, 3.4]),
    ("Vodafone Group", "VOD", 71.75, [0, -0.5, -0.75, 0.5]),
]

PAGES = [  # file, date, time or "CLOSE", FTSE 100 level, stocks quoted as closed
    ("esi-2026-12-09-1200.htm", "09/12/26", "12:00", 9712, set()),
    ("esi-2026-12-09-close.htm", "09/12/26", "CLOSE", 9729, set()),
    ("esi-2026-12-10-1205.htm", "10/12/26", "12:05", 9701, {"RIO"}),
    ("esi-2026-12-11-1635.htm", "11/12/26", "16:35", 9745, set()),
]


def field(text, width):
    assert len(text) <= width, text
    return text.ljust(width)


def quarter(value):
    # Prices are kept to the quarter penny, so the pages quote them that way.
    return round(value * 4) / 4


def number(value):
    # Large prices are whole pence, so that two fit their 16 characters.
    text = ("%.0f" if value >= 1000 else "%.2f") % quarter(value)
    return text.rstrip("0").rstrip(".") if "." in text else text


def row(name, epic, mid, change, volume, time, marked):
    spread = max(quarter(mid * 0.0015), 0.5)
    bid, offer = mid - spread / 2, mid + spread / 2
    high, low, opening = mid * 1.006, mid * 0.993, mid - change * 0.6
    colour = "green" if change >= 0 else "red"
    return (
        f"<tr><td><b><a href=stock.cgi/{epic}>{name} ({epic})</a></b></td>"
        + field(f"{number(bid)} {number(offer)}", 16)
        + f"<td><b>{number(mid)}</b></td><td><font color={colour}><b>{quarter(change):+.2f}</b></font>"
        + field(f"{number(high)} {number(low)}", 16)
        + field(number(opening), 8)
        + field(f"{volume:,}", 12)
        + time
        + (" A" if marked else " ")
        + "</td></tr>\n"
    )


def page(date, time, ftse, previous_ftse, day, closed):
    state = "Closed" if time == "CLOSE" else f"at {time}"
    lines = [
        "<html><head><title>ESI Stockwatch</title></head><body>\n",
        f"<p><font size=2>FTSE 100: <font size=+1>{ftse} {ftse - previous_ftse:+.1f}"
        f"</font> {state} on {date}</font></p>\n",
        "<table>\n",
    ]
    for index, (name, epic, start, moves) in enumerate(STOCKS):
        mid = start + sum(moves[: day + 1])
        volume = 250000 * (index + 1) * (day + 2)
        row_time = "CLOSE" if epic in closed or time == "CLOSE" else time
        lines.append(row(name, epic, mid, moves[day], volume, row_time, epic == "VOD" and day == 3))
    lines.append("</table></body></html>\n")
    return "".join(lines)


def main():
    folder = os.path.join(os.path.dirname(__file__), "..", "data", "demo")
    previous = 9680.0
    for day, (file, date, time, ftse, closed) in enumerate(PAGES):
        with open(os.path.join(folder, file), "w", newline="\n") as out:
            out.write(page(date, time, ftse, previous, day, closed))
        previous = ftse


if __name__ == "__main__":
    main()
