#!/usr/bin/env bash
# Checks that every C++ source follows .clang-format (Debian's clang-format).
#   scripts/format-check.sh         lists the files that differ; status 1 if any
#   scripts/format-check.sh --fix   formats them in place
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if ! command -v clang-format >/dev/null; then
    "$root/scripts/install-deps.sh" clang-format
fi
cd "$root"
mapfile -t files < <(git ls-files '*.h' '*.cpp')

if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi

differing=()
for file in "${files[@]}"; do
    if ! clang-format "$file" | cmp -s - "$file"; then
        differing+=("$file")
    fi
done
if [ ${#differing[@]} -gt 0 ]; then
    echo "Not formatted as .clang-format asks (scripts/format-check.sh --fix):"
    printf '  %s\n' "${differing[@]}"
    exit 1
fi
echo "Formatting: ${#files[@]} files checked."
