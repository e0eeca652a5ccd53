#!/usr/bin/env bash
# Checks that the names in every C++ source of src/, cli/, gui/, tools/,
# tests/ and bench/, and in the project's headers they include, follow the
# naming rules of .clang-tidy (README.md, "Style"), with Debian's clang-tidy.
# Lists each name that breaks them as file:line:column; status 1 if any.
#   scripts/naming-check.sh            every source
#   scripts/naming-check.sh FILE...    only these sources (and their headers)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Configuring needs every library's headers, as a build does.
"$root/scripts/install-deps.sh"
if ! command -v clang-tidy >/dev/null; then
    "$root/scripts/install-deps.sh" clang-tidy
fi

# The compile commands of a configured build. Nothing needs building: no
# source includes a generated file, and configuring makes the core's include
# links.
build="$root/build-tidy"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

# One compile command per project source (a test's main is in several
# targets), in a database of its own; the list of the sources to check.
folders="src|cli|gui|tools|tests|bench"
database="$build/naming-check"
mkdir -p "$database"
python3 - "$root" "$folders" "$build/compile_commands.json" "$database" <<'EOF'
import json, re, sys
root, folders, commands, database = sys.argv[1:]
inside = re.compile(re.escape(root) + "/(" + folders + ")/")
kept = {}
for command in json.load(open(commands)):
    if inside.match(command["file"]):
        kept.setdefault(command["file"], command)
json.dump(list(kept.values()), open(database + "/compile_commands.json", "w"), indent=1)
open(database + "/sources", "w").write("".join(name + "\n" for name in sorted(kept)))
EOF
if [ $# -gt 0 ]; then
    printf '%s\n' "$(realpath "$@")" >"$database/sources"
fi

# The checks come from .clang-tidy alone: a --checks or --config here would
# also apply to the system headers and make clang-tidy judge (and then hide)
# every name in them, which takes half as long again. Every header below the
# root is the project's: the core's are reached through links in the build
# tree (src/CMakeLists.txt). -w: the compile commands are GCC's, and clang's
# own warnings on them are no part of this check.
escaped_root="$(printf '%s' "$root" | sed 's/[][\.*^$+?(){}|]/\\&/g')"
report="$database/report"
status=0
xargs -a "$database/sources" -P"$(nproc)" -n4 clang-tidy -p "$database" --quiet \
    --header-filter="^$escaped_root/" --warnings-as-errors='*' --extra-arg=-w \
    >"$report" 2>&1 || status=$?

# Each finding once (a header's come with every source that includes it),
# under the file's own path.
mapfile -t findings < <(
    grep -E '^[^ ]*: error: |^error: ' "$report" | while IFS= read -r line; do
        file="${line%%:*}"
        if [ -e "$file" ]; then
            line="$(realpath --relative-to="$root" "$file"):${line#*:}"
        fi
        printf '%s\n' "$line"
    done | sort -u
)
if [ ${#findings[@]} -gt 0 ]; then
    echo "Names that break the rules of .clang-tidy (README.md, \"Style\"):"
    printf '  %s\n' "${findings[@]}"
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "clang-tidy failed:"
    cat "$report"
    exit 1
fi
echo "Naming: $(wc -l <"$database/sources") sources and their headers checked."
