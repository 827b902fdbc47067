#!/usr/bin/env bash
# Installs what the project needs, builds everything with the sanitizers, runs the fuzz targets
# briefly and every test (GUI tests under Xvfb). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
build=${VARNEX_TEST_BUILD:-build-test}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVARNEX_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
# The fuzz targets of fuzz/, built with clang, each run for a short time on seeds written by the
# tools just built and on the kept reproducers (see the README for fuzzing longer).
fuzz=${VARNEX_FUZZ_BUILD:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEX_FUZZ=ON >/dev/null
cmake --build "$fuzz" -j"$(nproc)" --target fuzz-targets
./scripts/make-fuzz-seeds "$build" "$fuzz/fuzz-seeds"
(cd "$fuzz" && ctest --output-on-failure -j"$(nproc)")
cd "$build"
# GUI tests start a display of their own each (scripts/with-own-display). The time-out only catches
# a hung test: every wait inside a test has its own deadline, and the sweeps that kill or fail a
# child at each step of an add or a delete (two minutes here) take over ten on a machine whose
# cores are all busy with other work.
ctest --output-on-failure -j"$(nproc)" --timeout 2400
