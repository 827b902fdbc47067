#!/usr/bin/env bash
# Installs what the project needs, builds the program and its tools (in build/), prepares the demo
# installation in demo/ (signed installation data, cache folder, images, font description, medium keys
# and a demo medium in demo/medium), adds the demo medium to it once, and starts the program there.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
build=${VARNEX_RUN_BUILD:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEX_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target varnex_archiwum sign-caps make-medium add-medium
./scripts/prepare-demo "$build" demo
# A new user sees the demo shop's data at once; "Dodaj" still adds further media.
if [ ! -f demo/cache/registry.sq3 ]; then
  "$build/tools/add-medium" --install demo demo/medium
fi

echo "Demo installation: $(pwd)/demo (its medium demo/medium is added)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open the window on. Run the program under Xvfb instead:" >&2
  echo "  cd demo && xvfb-run -a -s '-screen 0 1280x1024x24' ../$build/varnex_archiwum" >&2
  exit 0
fi
cd demo
exec "../$build/varnex_archiwum"
