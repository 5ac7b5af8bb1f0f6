#!/usr/bin/env bash
# Every include of the project's own headers points to the same room or one
# below it, and only qt/ includes Qt. Prints each include that breaks the
# rule and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A below=(
    [model]=""
    [plots]="model"
    [headless]="plots model"
    [studies]="headless plots model"
    [files]="studies headless plots model"
    [program]="files studies headless plots model"
    [qt]="program files studies plots model"
    [driver]="program files studies headless plots model"
)
status=0
for room in "${!below[@]}"; do
    allowed=" $room ${below[$room]} "
    while IFS=: read -r file line text; do
        target=$(sed -E 's/^#include "([^/"]+)\/.*/\1/' <<<"$text")
        if [[ "$text" != *'/'* ]]; then continue; fi  # a header beside the file
        if [[ "$allowed" != *" $target "* ]]; then
            echo "$file:$line: $room includes $target: $text"
            status=1
        fi
    done < <(grep -n '^#include "' "$room"/*.h "$room"/*.cpp /dev/null | sed -E 's/^([^:]+):([0-9]+):/\1:\2:/')
    if [ "$room" != qt ] && grep -n '^#include <Q' "$room"/*.h "$room"/*.cpp /dev/null; then
        echo "$room includes Qt"
        status=1
    fi
done
exit $status
