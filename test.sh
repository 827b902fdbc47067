#!/usr/bin/env bash
# Installs what the project needs, builds everything with the sanitizers and runs every test
# (GUI tests under Xvfb). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
build=${VARNEX_TEST_BUILD:-build-test}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVARNEX_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$(nproc)" --timeout 600
# Once more without a locale in the environment, as on a stock machine: the display-free tests.
cd tests
for binary in utils_tests medium_tests reports_tests; do
  env -u LANG -u LC_ALL "./$binary" --gtest_brief=1
done
