#!/usr/bin/env bash
# The Debian package of a build folder, made by scripts/build-deb as scripts/make-package makes it
# but from the build at hand, unpacked into a scratch root with dpkg -x: lintian finds no error, the
# files are where the package puts them, the desktop entry and the AppStream metadata validate, and
# the installed program's first start is run by the GUI test InstalledProgramTest.
# package_test.sh <build folder> <ui_tests program>
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
ui_tests=$2
scratch="$build/package-test"
rm -rf "$scratch"
mkdir -p "$scratch"

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

deb=$(VARNEX_DEB_COMPRESSION=gzip "$source_dir/scripts/build-deb" "$build" "$scratch")
lintian --fail-on error "$deb" 2> >(grep -v 'running with root privileges' >&2) || fail "lintian reports errors"
root="$scratch/root"
dpkg -x "$deb" "$root"

share="$root/usr/share"
for program in varnex-archiwum varnex-archiwum-add-medium varnex-archiwum-delete-medium varnex-archiwum-make-report; do
  [ -x "$root/usr/bin/$program" ] || fail "no program /usr/bin/$program"
  [ -f "$share/man/man1/$program.1.gz" ] || fail "no manual page for $program"
done
for file in applications/pl.varnex.archiwum.desktop metainfo/pl.varnex.archiwum.metainfo.xml \
  varnex-archiwum/installation/luximr.xml varnex-archiwum/installation/art/calculator.png \
  varnex-archiwum/demo/caps.jz varnex-archiwum/demo/caps.sign varnex-archiwum/demo/medium-keys.pem \
  varnex-archiwum/demo/medium/varnex.dat doc/varnex-archiwum/copyright doc/varnex-archiwum/changelog.gz; do
  [ -f "$share/$file" ] || fail "no file /usr/share/$file"
done
for size in 16 32 48 64 128 256; do
  [ -f "$share/icons/hicolor/${size}x${size}/apps/varnex-archiwum.png" ] || fail "no ${size}x${size} icon"
done
if find "$root" -name '*private*' | grep .; then fail "a private key is in the package"; fi

desktop="$share/applications/pl.varnex.archiwum.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=varnex-archiwum' "$desktop" || fail "the desktop entry does not start /usr/bin/varnex-archiwum"
grep -qx 'Icon=varnex-archiwum' "$desktop" || fail "the desktop entry names another icon"
appstreamcli validate --no-net "$share/metainfo/pl.varnex.archiwum.metainfo.xml" || fail "appstreamcli validate"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libwxgtk3.2-1 libwxgtk-webview3.2-1 libwxsqlite3-3.2-0 libmbedcrypto7 libzint fonts-dejavu-core; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

VARNEX_INSTALLED_ROOT="$root" "$source_dir/scripts/with-own-display" "$ui_tests" \
  --gtest_filter='InstalledProgramTest.*' || fail "InstalledProgramTest"

if [ "$failures" -ne 0 ]; then
  echo "package test: $failures failed" >&2
  exit 1
fi
echo "package test: passed"
