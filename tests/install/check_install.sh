#!/usr/bin/env bash
# Installs the built program into a scratch prefix and builds the Debian
# package, and checks that both hold the program, a valid desktop entry and
# an icon in their standard places.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for f in bin/motus2 share/applications/motus2.desktop share/icons/hicolor/scalable/apps/motus2.svg; do
    [ -e "$scratch/prefix/$f" ] || { echo "install: $f is missing"; exit 1; }
done
[ -x "$scratch/prefix/bin/motus2" ] || { echo "install: bin/motus2 is not executable"; exit 1; }
desktop-file-validate "$scratch/prefix/share/applications/motus2.desktop"

(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/*.deb)
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/motus2 ./usr/share/applications/motus2.desktop ./usr/share/icons/hicolor/scalable/apps/motus2.svg; do
    grep -q " $f\$" <<<"$contents" || { echo "package: $f is missing"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "package: no Qt dependency"; exit 1; }
echo "install and package: ok"
