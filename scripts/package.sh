#!/usr/bin/env bash
# Installs what is missing, builds Quotarium (optimised, in build/) and makes
# its Debian package there: build/quotarium_<version>_<architecture>.deb.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$build"/quotarium_*.deb
