#!/usr/bin/env bash
# Installs the built programs into a temporary prefix and checks what a
# desktop needs of them, then builds the Debian package and checks its files
# and dependencies. A checking tool that is missing fails the test.
#   check-install.sh BUILD_FOLDER CMAKE CPACK
set -uo pipefail

build="$(cd "$1" && pwd)"
cmake="$2"
cpack="$3"
id=org.quotarium.Quotarium
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
check() {
    local what="$1"
    shift
    if ! "$@"; then
        fail "$what"
    fi
}

for tool in desktop-file-validate appstreamcli xmllint update-mime-database dpkg-deb gzip; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAILED: $tool is missing (scripts/install-deps.sh installs it)"
        exit 1
    fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/quotarium-packaging-XXXXXX")"
trap 'rm -rf "$work"' EXIT
usr="$work/root/usr"

if ! "$cmake" --install "$build" --prefix "$usr" >"$work/install.log"; then
    cat "$work/install.log"
    echo "FAILED: cmake --install"
    exit 1
fi

for program in quotarium quotarium-cli quotarium-quote-service quotarium-finance-quote; do
    check "bin/$program is installed" test -x "$usr/bin/$program"
done
check "the installed quotarium-cli runs" "$usr/bin/quotarium-cli" --help >/dev/null

check "the desktop entry is valid" \
    desktop-file-validate "$usr/share/applications/$id.desktop"
check "the desktop entry opens watch lists" \
    grep -qx 'MimeType=application/x-quotarium-watchlist;' "$usr/share/applications/$id.desktop"
check "the desktop entry passes files" grep -qx 'Exec=quotarium %F' "$usr/share/applications/$id.desktop"
check "the metainfo is valid" \
    appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml"

mime="$usr/share/mime"
check "the MIME types parse" xmllint --noout "$mime/packages/quotarium.xml"
check "the MIME database takes them" env XDG_DATA_DIRS="$usr/share" update-mime-database "$mime"
for glob in 'application/x-quotarium-watchlist:\*\.qtw' 'application/x-quotarium-stock:\*\.qtk'; do
    check "the MIME database knows $glob" grep -q ":$glob\$" "$mime/globs2"
done

# The PNG icons at the sizes of their folders: width and height are the
# big-endian words at bytes 16 and 20.
for size in 16 24 32 48 64 128 256; do
    png="$usr/share/icons/hicolor/${size}x${size}/apps/quotarium.png"
    if [ ! -f "$png" ]; then
        fail "icon ${size}x${size} is installed"
        continue
    fi
    read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
    width=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))
    height=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
    check "icon ${size}x${size} is ${size} pixels square (it is ${width}x${height})" \
        test "$width" -eq "$size" -a "$height" -eq "$size"
done
svg="$usr/share/icons/hicolor/scalable/apps/quotarium.svg"
check "the scalable icon is an SVG" xmllint --noout "$svg"
check "the scalable icon is drawn" grep -q '<path' "$svg"

tips="$usr/share/quotarium/Quotarium.tips"
check "the tips are installed" test -f "$tips"
check "the tips file counts its tips" \
    test "$(head -n 1 "$tips" | cut -d' ' -f1)" -eq "$(tail -n +2 "$tips" | grep -c '^$')"

man="$usr/share/man/man1/quotarium-cli.1.gz"
check "the manual page is compressed" gzip -t "$man"
check "the manual page names the program" zgrep -q '^\.TH QUOTARIUM-CLI "1"' "$man"
check "the manual page lists the commands" zgrep -q '^\.SS update$' "$man"
check "the desktop program has a manual page" \
    zgrep -q '^\.TH QUOTARIUM "1"' "$usr/share/man/man1/quotarium.1.gz"
check "the guide to the data's safeguards is installed" test -f "$usr/share/doc/quotarium/behaviour.md"

# The package, from the same build.
if ! (cd "$work" && "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" \
    >"$work/cpack.log" 2>&1); then
    cat "$work/cpack.log"
    echo "FAILED: cpack -G DEB"
    exit 1
fi
deb="$(ls "$work"/package/quotarium_*.deb 2>/dev/null | head -n 1)"
if [ -z "$deb" ]; then
    echo "FAILED: no quotarium_*.deb was made"
    exit 1
fi
dpkg-deb --contents "$deb" | awk '{ print $NF }' >"$work/contents"
for file in ./usr/bin/quotarium ./usr/bin/quotarium-cli ./usr/bin/quotarium-quote-service \
    ./usr/bin/quotarium-finance-quote \
    "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
    ./usr/share/mime/packages/quotarium.xml ./usr/share/icons/hicolor/48x48/apps/quotarium.png \
    ./usr/share/icons/hicolor/scalable/apps/quotarium.svg ./usr/share/man/man1/quotarium-cli.1.gz \
    ./usr/share/man/man1/quotarium.1.gz ./usr/share/quotarium/Quotarium.tips; do
    check "the package holds $file" grep -qx -- "$file" "$work/contents"
done
depends="$(dpkg-deb --field "$deb" Depends)"
for library in libqt6widgets6 libqt6network6 libcurl4 libstdc++6; do
    check "the package depends on $library (it depends on: $depends)" \
        grep -q "$library" <<<"$depends"
done

recommends="$(dpkg-deb --field "$deb" Recommends)"
check "the package recommends Finance::Quote (it recommends: $recommends)" \
    grep -q libfinance-quote-perl <<<"$recommends"

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "the install tree and the Debian package are complete"
