#!/usr/bin/env bash
# The main job on bundled data: sets up and builds Quotarium, creates a watch
# list, updates it from saved ESI quote pages of three trading days, and shows
# the result; then opens the watch lists in the desktop program, or, without a
# display, saves pictures of its views.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target quotarium-cli quote-service quotarium >/dev/null

cli="$root/build/cli/quotarium-cli"
demo="$root/build/demo"
list="$demo/Demo.qtw"
rm -rf "$demo"
mkdir -p "$demo"

"$cli" new "$list"
apply() {  # page, today, now
    echo "Applying $1"
    "$cli" --today "$2" --now "$3" apply-esi "$list" "$root/data/demo/$1"
}
apply esi-2026-12-09-1200.htm 09/12/2026 12:01
apply esi-2026-12-09-close.htm 09/12/2026 17:45
apply esi-2026-12-10-1205.htm 10/12/2026 12:06
apply esi-2026-12-11-1635.htm 11/12/2026 16:36

# Live updates from the bundled quote service on a free loopback port: one
# watch list from its ESI pages, one from its Yahoo pages, one from a CSV
# quote file at a web address, as any broker or data vendor can provide, and
# two from addresses that follow the watch list: a quote download of all its
# EPICs in one address, and a JSON answer per stock.
"$root/build/tools/quote-service/quote-service" --port-file "$demo/port" --session open \
    --user investor:secret --page 1=AZN,BP.,BARC,GSK,LSEG,SHEL,TSCO --max-seconds 300 \
    --log "$demo/requests.log" >/dev/null &
service=$!
# The service may have stopped already; the demo's exit status is its own.
trap 'kill $service 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$demo/port" ] && break; sleep 0.05; done
base="http://127.0.0.1:$(cat "$demo/port")/"
esi="$demo/Esi.qtw"
yahoo="$demo/Yahoo.qtw"
"$cli" new "$esi" --source esi --esi-page 1 --esi-user investor --esi-password secret
csv="$demo/Csv.qtw"
"$cli" new "$yahoo" --source yahoo
"$cli" new "$csv" --source hswt --hswt-file "${base}quotes.csv?epics=AZN,GSK,HSBA,ULVR,VOD"
download="$demo/Download.qtw"
json="$demo/Json.qtw"
"$cli" new "$download" --source hswt \
    --hswt-file "${base}quotes.csv?epics={EPICS suffix=.UK index=^FTSE}&layout=download#pence"
"$cli" new "$json" --source hswt --hswt-file "${base}quotes.json?epics={EPIC suffix=.L}"
for filled in "$yahoo" "$download" "$json"; do
    "$cli" apply-esi "$filled" "$root/data/demo/esi-2026-12-11-1635.htm" >/dev/null
done
for round in 1 2 3; do
    echo "Update round $round"
    (cd "$demo" && "$cli" --esi-base "$base" --yahoo-base "$base" \
        update "$esi" "$yahoo" "$csv" "$download" "$json" \
        | grep -E "Successful Session|refused|error|Error" || true)
done
# A year of daily prices for every stock of the quote-download list, from the
# service's history downloads, so that its graphs are full from the first day.
cat >"$demo/year.script" <<'SCRIPT'
answer "Edit Stockwatch Properties" "Daily Extended History"=260
command "Stockwatch Properties..."
SCRIPT
(cd "$demo" && "$cli" run "$download" --script year.script >/dev/null)
echo "Importing a year of daily prices into $download"
for epic in UKX AZN BP. BARC DGE GSK HSBA LLOY LSEG RIO SHEL TSCO VOD; do
    "$cli" import-history "$download" "$epic" \
        "${base}history.csv?symbol={EPIC suffix=.L index=^FTSE}&days=260#pence" | tail -n 1 || true
done
kill $service 2>/dev/null || true
wait $service 2>/dev/null || true

echo
"$cli" list "$list"
echo
echo "ESI watch list, updated live:"
"$cli" list "$esi"
echo
echo "Yahoo watch list, updated live:"
"$cli" list "$yahoo"
echo
echo "CSV watch list, updated live from ${base}quotes.csv:"
"$cli" list "$csv"
echo
echo "Watch list updated from a quote download of its own EPICs ($(grep -o 'quotes.csv?epics={[^}]*}[^ ]*' <<<"${base}quotes.csv?epics={EPICS suffix=.UK index=^FTSE}&layout=download#pence")):"
"$cli" list "$download"
echo
echo "Watch list updated from one JSON answer per stock (quotes.json?epics={EPIC suffix=.L}):"
"$cli" list "$json"
echo
echo "The watch lists are in $demo; 'quotarium-cli dump FILE' prints one as JSON."
echo
echo "Recording two holdings with a script of the program's own commands (data/demo/holdings.script):"
(cd "$demo" && "$cli" --today 11/12/2026 --now 17:00 run "$list" --script "$root/data/demo/holdings.script" \
    | grep -v "^Ready$" || true)
"$cli" graph "$list" AZN "$demo/AZN.svg" >/dev/null
echo "AstraZeneca's mid-price graph, as the Graph view draws it, is $demo/AZN.svg (open it in a browser)."
"$cli" graph "$download" AZN "$demo/AZN-year.svg" >/dev/null
echo "Its graph over a year of imported daily prices is $demo/AZN-year.svg."
echo
"$cli" show "$list" --table snap
echo
"$cli" show "$list" --table portfolio
echo
"$cli" show "$list" --table alerts

# The desktop program on the demo watch lists: its windows when there is a
# display; otherwise pictures of four of its views, taken by a script.
gui="$root/build/gui/quotarium"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$demo/runtime"  # Qt wants a private folder of its own
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
echo
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "Opening the demo watch lists in the desktop program; the demo ends when you close it."
    (cd "$demo" && "$gui" "$list" "$esi" "$yahoo" "$csv" "$download" "$json")
else
    mkdir -p "$demo/screens"
    # The offscreen platform's notice that windows cannot be sized by their
    # hints is no news here.
    (cd "$demo" && QT_QPA_PLATFORM=offscreen "$gui" --no-save --script "$root/data/demo/screens.script" "$list" \
        >"$demo/screens/transcript.txt" 2> >(grep -v "does not support propagateSizeHints" >&2))
    (cd "$demo" && QT_QPA_PLATFORM=offscreen "$gui" --no-save --script "$root/data/demo/year-graph.script" \
        "$download" >>"$demo/screens/transcript.txt" 2> >(grep -v "does not support propagateSizeHints" >&2))
    echo "No display, so the desktop program drew its Snap, Portfolio, Mid history and Graph"
    echo "views of the demo watch list, and a graph of a year of imported prices, as pictures:"
    echo "$demo/screens/*.png"
fi
