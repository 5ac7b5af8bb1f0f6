#!/usr/bin/env bash
# The batch verbs of the installed program speak English whatever the
# locale: a reason the core composes (a value that is no number, a file that
# is no experiment, a failed run) reads in English inside the batch's English
# line, on standard error and in the results and merged files. A scenario
# keeps the window's Russian texts.
set -euo pipefail
program=$(realpath "$1")
experiment=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$experiment" exp.motus2
printf 'a;b\n1;2\n' >table.motus2

fail() { echo "language test: $*"; exit 1; }
# Whether a file holds a Cyrillic letter.
cyrillic() { LC_ALL=C.UTF-8 grep -qP '[\x{0400}-\x{04FF}]' "$1"; }

for lang in C ru_RU.UTF-8; do
    rm -rf points && mkdir points
    sim() { env -u LC_ALL -u LC_MESSAGES LANG="$lang" LANGUAGE=ru "$program" "$@"; }
    sim run exp.motus2 --set Text7=1,5 2>err.txt && fail "a bad --set ran"
    [ "$(cat err.txt)" = 'motus2-sim run: --set Text7: the value "1,5" of the field Text7 is no number; a text is written in quotes' ] \
        || fail "LANG=$lang: $(cat err.txt)"
    sim run table.motus2 2>>err.txt && fail "a table ran as an experiment"
    sim grid exp.motus2 Text7=-1400:-1300:3 --set Text9=7000000 --out-dir points --run 2>>err.txt \
        && fail "a failing grid exits 0"
    sim merge points/*.csv --out merged.csv 2>>err.txt && fail "a merge of failed points exits 0"
    sim --help >help.txt
    grep -q 'the run failed: Xn must always be less than Xk' err.txt || fail "LANG=$lang: no English reason: $(cat err.txt)"
    grep -q '^motus2-sim run: Could not open the file "table.motus2": this is not a Motus2 experiment file$' err.txt \
        || fail "LANG=$lang: no English reason for the table: $(cat err.txt)"
    for f in err.txt help.txt points/*.csv merged.csv; do
        if cyrillic "$f"; then fail "LANG=$lang: Russian in $f: $(cat "$f")"; fi
    done
done
echo "language test: run, grid, merge and --help in English under LANG=C and LANG=ru_RU.UTF-8"

# A scenario still shows the window's messages as the Russian window would.
printf 'open table.motus2\n' | "$program" >scenario.txt
grep -qx 'message: Не удалось открыть файл «table.motus2»: это не файл эксперимента Motus2' scenario.txt \
    || fail "the scenario's message is not the Russian one: $(cat scenario.txt)"
echo "language test: a scenario keeps the Russian message"
