#!/usr/bin/env bash
# Builds the core and its model and persistence tests with Clang, and runs
# those tests, so that the code stays portable between GCC and Clang. The
# whole suite, sanitizers included, is left to scripts/test.sh (GCC).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
if ! command -v clang++ >/dev/null && ! command -v clang++-14 >/dev/null; then
    "$root/scripts/install-deps.sh" clang
fi
compiler="$(command -v clang++ || command -v clang++-14)"

build="$root/build-clang"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="$compiler" -DQUOTARIUM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target quotarium_app model_tests persistence_tests
export QUOTARIUM_TEST_DATA="$root/tests/data"
"$build/tests/model/model_tests" --gtest_brief=1
"$build/tests/persistence/persistence_tests" --gtest_brief=1
