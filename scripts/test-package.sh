#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a scratch root and runs what it
# installed: the command-line tool, and the GUI offscreen on its demo radio for a few seconds.
#   scripts/test-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null)
deb=$(ls "$work"/pkg/corvane_*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6core6 libqt6widgets6 libqt6serialport6 qt6-qpa-plugins; do
  grep -q "$need" <<<"$depends" || { echo "Depends lacks $need: $depends"; exit 1; }
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/corvane usr/bin/corvane-cli usr/bin/corvane-radio-sim \
         usr/share/applications/corvane.desktop \
         usr/share/icons/hicolor/scalable/apps/corvane.svg \
         usr/share/metainfo/com.corvane.Programmer.metainfo.xml \
         usr/share/man/man1/corvane.1.gz \
         usr/share/man/man1/corvane-cli.1.gz \
         usr/share/man/man1/corvane-radio-sim.1.gz \
         usr/share/doc/corvane/copyright \
         usr/share/doc/corvane/changelog.Debian.gz; do
  [ -e "$root/$f" ] || { echo "missing in package: $f"; exit 1; }
done

"$root/usr/bin/corvane-cli" --version | grep -q '^corvane-cli ' || { echo "corvane-cli --version failed"; exit 1; }

# Help and version need no display.
for opt in --help --version; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/corvane" "$opt" >"$work/out.txt" 2>&1 ||
    { echo "corvane $opt without a display failed:"; cat "$work/out.txt"; exit 1; }
done
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/corvane" --help | grep -q -- '--port' ||
  { echo "corvane --help does not describe --port"; exit 1; }

# The GUI must still be running when the time is up (timeout's status 124).
set +e
QT_QPA_PLATFORM=offscreen timeout 4 "$root/usr/bin/corvane" --demo --all-editors >"$work/gui.log" 2>&1
status=$?
set -e
if [ "$status" -ne 124 ]; then
  echo "the installed GUI ended early with status $status:"; cat "$work/gui.log"; exit 1
fi

# Debian's package checks: any error or warning fails (informational tags are fine; the
# overrides the package ships carry their reasons).
if command -v lintian >/dev/null; then
  lintian --fail-on none "$deb" >"$work/lintian.txt" 2>"$work/lintian.err" ||
    { echo "lintian did not run:"; cat "$work/lintian.err" "$work/lintian.txt"; exit 1; }
  if grep -q '^[EW]: ' "$work/lintian.txt"; then
    echo "lintian reports errors or warnings:"; cat "$work/lintian.txt"; exit 1
  fi
else
  echo "note: lintian is not installed, the package was not checked with it"
fi

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/com.corvane.Programmer.metainfo.xml"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/corvane.desktop"
fi
echo "package ok"
