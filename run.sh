#!/usr/bin/env bash
# Installs what the project needs, builds the program and its tools (in build/), prepares the demo
# installation in demo/ (signed installation data, cache folder, images, font description, medium keys
# and a demo medium in demo/medium), adds the demo medium to it once, and starts the program there.
# What is already done is skipped: the configure step once build/ has its cache, the build when no
# file of the source tree changed since the last one, so a second run starts the program at once.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
build=${VARNEX_RUN_BUILD:-build}
programs=(varnex_archiwum tools/sign-caps tools/make-medium tools/add-medium tools/make-report)
# Taken when the last successful build started, so that a file saved during a build counts as changed.
stamp="$build/.run-sh-built"

# True when the last build is missing or older than some file of the source tree (build folders,
# the demo installation and the repository's own data aside: scripts/newer-source-file).
needs_build() {
  [ -f "$stamp" ] || return 0
  for program in "${programs[@]}"; do
    [ -x "$build/$program" ] || return 0
  done
  ./scripts/newer-source-file . "$stamp" "$build" >/dev/null
}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEX_TESTS=OFF >/dev/null
  rm -f "$stamp"
fi
if needs_build; then
  touch "$stamp.next"
  cmake --build "$build" -j"$(nproc)" --target "${programs[@]##*/}"
  mv "$stamp.next" "$stamp"
fi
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
