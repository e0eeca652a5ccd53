#!/usr/bin/env bash
# Makes the manual page of quotarium-cli from its own --help, with a COMMANDS
# section from the --help of each of its subcommands, compressed for
# installing.
#   make-man-page.sh QUOTARIUM_CLI VERSION OUTPUT.1.gz
set -euo pipefail

cli="$1"
version="$2"
output="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/quotarium-man-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Text shown as it is: no filling, and no line read as a request.
verbatim() {
    echo ".nf"
    sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
    echo ".fi"
}

{
    echo "[COMMANDS]"
    echo "Each command takes options of its own after its name:"
    "$cli" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && NF { print $1 }' |
        while read -r command; do
            echo ".SS $command"
            "$cli" "$command" --help | verbatim
        done
    echo "[LIVE QUOTES FROM FINANCE::QUOTE]"
    echo "A watch list whose update file is finance-quote:METHOD (for London shares"
    echo "finance-quote:yahoo_json) is updated through the Finance::Quote library"
    echo "(apt install libfinance-quote-perl) by the helper quotarium-finance-quote,"
    echo "installed beside this program; quotarium-finance-quote --methods lists the"
    echo "methods. See file-formats.md in /usr/share/doc/quotarium."
    echo "[SEE ALSO]"
    echo ".BR quotarium (1)"
} >"$work/commands.h2m"

help2man --no-info --no-discard-stderr --version-string="$version" \
    --name="watch lists of London shares, from the command line" \
    --section=1 --include="$work/commands.h2m" --output="$work/quotarium-cli.1" "$cli"
gzip -9 -n -c "$work/quotarium-cli.1" >"$output"
