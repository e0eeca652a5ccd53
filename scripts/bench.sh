#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench/), runs those behind the
# speed and memory goals and prints each goal's figure.
#   scripts/bench.sh          one table: measure, figure, goal
#   scripts/bench.sh --json   one {"measure": NAME, "value": NUMBER} a line
# Times are milliseconds of processor time unless the table says otherwise.
# Building and the benchmarks' own output go to standard error.
set -euo pipefail

# ---------------------------------------------------------------------------
# Where each figure comes from. One measure a line:
#   measure  program  benchmark  field  [÷ benchmark field]
# `benchmark` is the name Google Benchmark reports, without the suffixes it
# adds for fixed iterations and real or manual time; `field` is cpu_time or
# real_time (converted to milliseconds) or a counter the benchmark reports.
# A second benchmark after "÷" makes the figure a ratio of the two.
# ---------------------------------------------------------------------------
measures='
repaint_50x300     view_repaint_bench     BM_FullSetRepaint/stocks:50/snapshots:300/at:2    cpu_time
repaint_500x300    view_repaint_bench     BM_FullSetRepaint/stocks:500/snapshots:300/at:2   cpu_time
repaint_2000x300   view_repaint_bench     BM_FullSetRepaint/stocks:2000/snapshots:300/at:2  cpu_time
repaint_500x1000   view_repaint_bench     BM_FullSetRepaint/stocks:500/snapshots:1000/at:2  cpu_time
repaint_2000x1000  view_repaint_bench     BM_FullSetRepaint/stocks:2000/snapshots:1000/at:2 cpu_time
table_500x300      table_bench            BM_MidHistoryTable                                cpu_time
startup_500x300    startup_bench          BM_StartToFirstMidHistoryPaint                    real_time
load_6mb           watch_list_file_bench  BM_Load/stocks:500/float_prices:0                 cpu_time
read_6mb           watch_list_file_bench  BM_ReadIntoNewBuffer/stocks:500/float_prices:0    cpu_time
floor_6mb          watch_list_file_bench  BM_CopyRecordsIntoSlots/stocks:500/float_prices:0 cpu_time
load_25mb          watch_list_file_bench  BM_Load/stocks:2000/float_prices:0                cpu_time
read_25mb          watch_list_file_bench  BM_ReadIntoNewBuffer/stocks:2000/float_prices:0   cpu_time
floor_25mb         watch_list_file_bench  BM_CopyRecordsIntoSlots/stocks:2000/float_prices:0 cpu_time
load_6mb_f32       watch_list_file_bench  BM_Load/stocks:363/float_prices:1                 cpu_time
read_6mb_f32       watch_list_file_bench  BM_ReadIntoNewBuffer/stocks:363/float_prices:1    cpu_time
floor_6mb_f32      watch_list_file_bench  BM_CopyRecordsIntoSlots/stocks:363/float_prices:1 cpu_time
load_25mb_f32      watch_list_file_bench  BM_Load/stocks:1452/float_prices:1                cpu_time
read_25mb_f32      watch_list_file_bench  BM_ReadIntoNewBuffer/stocks:1452/float_prices:1   cpu_time
floor_25mb_f32     watch_list_file_bench  BM_CopyRecordsIntoSlots/stocks:1452/float_prices:1 cpu_time
memory_ratio       watch_list_file_bench  BM_Load/stocks:500/float_prices:0                 memory_per_file_byte
yahoo_ratio        update_stall_bench     BM_PagesOneAfterAnother real_time ÷ BM_YahooUpdateInTheWindow real_time
graph_300          graph_bench            BM_DrawGraph                                      cpu_time
'

# The goal beside each figure in the table.
goals='
repaint_50x300     < 2 ms
repaint_500x300    < 2 ms
repaint_2000x300   < 2 ms
repaint_500x1000   < 2 ms
repaint_2000x1000  < 2 ms
table_500x300      < 5 ms
startup_500x300    < 150 ms wall, offscreen
load_6mb           <= 2 x read_6mb
read_6mb           (reference)
floor_6mb          (reference: the read plus putting each record into its slot, decoding nothing)
load_25mb          <= 2 x read_25mb
read_25mb          (reference)
floor_25mb         (reference: the same for the 25 MB file)
load_6mb_f32       <= 2 x read_6mb_f32 (the list saved with f32 prices, as any list is whose FTSE 100 is above 8,192)
read_6mb_f32       (reference)
floor_6mb_f32      (reference)
load_25mb_f32      <= 2 x read_25mb_f32
read_25mb_f32      (reference)
floor_25mb_f32     (reference)
memory_ratio       <= 1.5 x the file
yahoo_ratio        >= 6
graph_300          < 0.2 ms
'

format=table
case "${1:-}" in
    "") ;;
    --json) format=json ;;
    *)
        echo "usage: scripts/bench.sh [--json]" >&2
        exit 2
        ;;
esac

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
results="$build/bench-results"

programs=$(awk 'NF { print $2 }' <<<"$measures" | sort -u)

{
    "$root/scripts/install-deps.sh"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUOTARIUM_BUILD_BENCH=ON
    # shellcheck disable=SC2086  # one target a word
    cmake --build "$build" -j"$(nproc)" --target $programs
} >&2

rm -rf "$results"
mkdir -p "$results"
# The desktop benchmarks (start-up among them) run without a display.
export QT_QPA_PLATFORM=offscreen

for program in $programs; do
    # Only the benchmarks this program's measures name.
    names=$(awk -v p="$program" '$2 == p {
                for (i = 3; i <= NF; ++i) if ($i ~ /^BM_/) print $i }' <<<"$measures" | sort -u)
    filter="^($(paste -sd'|' <<<"$names"))(/|\$)"
    echo "== $program" >&2
    # A program that hangs or fails loses its figures, not the others'.
    timeout 300 "$build/bench/$program" --benchmark_filter="$filter" --benchmark_format=console \
        --benchmark_out="$results/$program.json" --benchmark_out_format=json >&2 ||
        echo "$program failed or ran over five minutes" >&2
done

MEASURES="$measures" GOALS="$goals" python3 - "$results" "$format" <<'PYTHON'
import json
import os
import re
import sys

results, form = sys.argv[1], sys.argv[2]
SUFFIXES = re.compile(r"(/(iterations:\d+|min_time:[\d.]+|repeats:\d+|real_time|manual_time))+$")
MILLISECONDS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


RUNS = {}  # program: {benchmark: its run}


def runs_of(program):
    if program not in RUNS:
        with open(os.path.join(results, program + ".json")) as f:
            RUNS[program] = {
                SUFFIXES.sub("", run["name"]): run
                for run in json.load(f)["benchmarks"]
                if run.get("run_type", "iteration") == "iteration"
            }
    return RUNS[program]


def figure(program, benchmark, field):
    run = runs_of(program).get(benchmark)
    if run is None:
        raise LookupError(f"{program} reported no {benchmark}")
    if run.get("error_occurred"):
        raise LookupError(f"{benchmark}: {run.get('error_message', 'failed')}")
    if field not in run:
        raise LookupError(f"{benchmark} has no {field}")
    value = float(run[field])
    if field in ("cpu_time", "real_time"):
        value *= MILLISECONDS[run["time_unit"]]
    return value


goals = {}
for line in os.environ["GOALS"].strip().splitlines():
    name, goal = line.split(None, 1)
    goals[name] = goal

figures = []
missing = []
for line in os.environ["MEASURES"].strip().splitlines():
    words = line.split()
    name, program = words[0], words[1]
    try:
        value = figure(program, words[2], words[3])
        if len(words) == 7 and words[4] == "÷":
            value /= figure(program, words[5], words[6])
        figures.append((name, value))
    except (LookupError, OSError, ValueError, ZeroDivisionError) as error:
        print(f"{name}: {error}", file=sys.stderr)
        missing.append(name)
        figures.append((name, None))


def rounded(value):
    return float(f"{value:.4g}")


values = dict(figures)
if form == "json":
    for name, value in figures:
        if value is not None:
            print(json.dumps({"measure": name, "value": rounded(value)}))
else:
    print(f"{'measure':<18} {'figure':>10}  goal")
    for name, value in figures:
        shown = "missing" if value is None else f"{rounded(value):g}"
        goal = goals.get(name, "")
        # A load's goal is a multiple of its read: show the multiple, and the
        # floor's beside it.
        prefix = name.split("_")[0] + "_"
        read = values.get(name.replace(prefix, "read_")) if prefix in ("load_", "floor_") else None
        if value is not None and read:
            goal += f"  (now {value / read:.2f} x)"
        print(f"{name:<18} {shown:>10}  {goal}")
sys.exit(1 if missing else 0)
PYTHON
