#!/usr/bin/env bash
# Reads the program's texts into the translation files (Russian is the
# source): the Qt side's tr() and translate() calls and the texts the core
# marks with MOTUS_TR_NOOP or passes to translated(). Texts no longer in the
# sources are dropped. Then open the .ts in Qt Linguist (or edit it) to
# translate what is marked unfinished.
#   bash scripts/translations.sh            update qt/translations/*.ts
#   bash scripts/translations.sh --check    only say whether an update would change them
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
sources=(model plots studies files program driver qt)
options=(-extensions cpp,h -source-language ru -no-obsolete -locations none -silent
         -tr-function-alias QT_TRANSLATE_NOOP+=MOTUS_TR_NOOP,translate+=translated)
if [ "${1:-}" = "--check" ]; then
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    status=0
    for ts in qt/translations/*.ts; do
        cp "$ts" "$tmp/$(basename "$ts")"
        "$LUPDATE" "${options[@]}" "${sources[@]}" -ts "$tmp/$(basename "$ts")" >/dev/null
        if ! cmp -s "$ts" "$tmp/$(basename "$ts")"; then
            echo "$ts: lupdate would change it (run bash scripts/translations.sh):"
            diff -u "$ts" "$tmp/$(basename "$ts")" | head -40
            status=1
        fi
        if grep -q 'type="unfinished"\|type="vanished"\|type="obsolete"' "$ts"; then
            echo "$ts: texts without a translation:"
            grep -B2 'type="unfinished"\|type="vanished"\|type="obsolete"' "$ts" | grep '<source>' | head -20
            status=1
        fi
    done
    exit $status
fi
for ts in qt/translations/*.ts; do
    "$LUPDATE" "${options[@]}" "${sources[@]}" -ts "$ts"
done
