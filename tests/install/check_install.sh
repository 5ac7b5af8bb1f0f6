#!/usr/bin/env bash
# Installs the built program into a scratch prefix and builds the Debian
# package, and checks that both hold the program and its command line
# motus2-sim, a valid desktop entry and an icon in their standard places,
# with the type of experiment files and its icon.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
files="share/applications/motus2.desktop share/icons/hicolor/scalable/apps/motus2.svg \
share/mime/packages/motus2.xml share/icons/hicolor/scalable/mimetypes/application-x-motus2-experiment.svg"
for f in bin/motus2 bin/motus2-sim $files; do
    [ -e "$scratch/prefix/$f" ] || { echo "install: $f is missing"; exit 1; }
done
[ -x "$scratch/prefix/bin/motus2" ] || { echo "install: bin/motus2 is not executable"; exit 1; }
# The installed command line answers without a build tree beside it.
version=$(sed -n 's/^project(Motus2 VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ "$("$scratch/prefix/bin/motus2-sim" --version)" = "motus2-sim $version" ] \
    || { echo "install: motus2-sim --version does not say $version"; exit 1; }
"$scratch/prefix/bin/motus2-sim" --help | grep -q '^  motus2-sim grid EXPERIMENT' \
    || { echo "install: motus2-sim --help names no grid"; exit 1; }
desktop-file-validate "$scratch/prefix/share/applications/motus2.desktop"
grep -qx 'MimeType=application/x-motus2-experiment;' "$scratch/prefix/share/applications/motus2.desktop" \
    || { echo "install: the desktop entry names no experiment type"; exit 1; }
grep -qx 'Exec=motus2 %f' "$scratch/prefix/share/applications/motus2.desktop" \
    || { echo "install: the desktop entry passes no file"; exit 1; }
if command -v xmllint >/dev/null; then
    xmllint --noout "$scratch/prefix/share/mime/packages/motus2.xml" \
        "$scratch/prefix/share/icons/hicolor/scalable/mimetypes/application-x-motus2-experiment.svg"
fi
# The type compiles into a MIME database with its glob and its magic.
if command -v update-mime-database >/dev/null; then
    update-mime-database "$scratch/prefix/share/mime"
    grep -q ':application/x-motus2-experiment:\*\.motus2$' "$scratch/prefix/share/mime/globs2" \
        || { echo "install: the MIME database has no glob for experiments"; exit 1; }
    grep -aq 'Motus2 experiment' "$scratch/prefix/share/mime/magic" \
        || { echo "install: the MIME database has no magic for experiments"; exit 1; }
fi

(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/*.deb)
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/motus2 ./usr/bin/motus2-sim $(sed 's|share/|./usr/share/|g' <<<"$files"); do
    grep -q " $f\$" <<<"$contents" || { echo "package: $f is missing"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "package: no Qt dependency"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q qt6-translations-l10n || { echo "package: no dependency on Qt's translations"; exit 1; }
echo "install and package: ok"
