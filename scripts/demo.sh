#!/usr/bin/env bash
# The main job on bundled data: sets up and builds Quotarium, creates a watch
# list, updates it from saved ESI quote pages of three trading days, and shows
# the result.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target quotarium-cli >/dev/null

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

echo
"$cli" list "$list"
echo
echo "The watch list is $list; 'quotarium-cli dump $list' prints all of it as JSON."
