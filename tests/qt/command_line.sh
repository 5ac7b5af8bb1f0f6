#!/usr/bin/env bash
# The command line where there is no display: --help and --version answer on
# standard output and exit 0; a bad option is named; anything else needs a
# display and says so.
set -uo pipefail
motus2=$1
version=$2
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$motus2" "$@" >"$out" 2>"$err"; }
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail() { echo "$1"; echo "stdout:"; cat "$out"; echo "stderr:"; cat "$err"; exit 1; }

for v in --version -v; do
    run "$v" || fail "$v: exit $?"
    [ "$(cat "$out")" = "motus2 $version" ] || fail "$v: not the version"
    [ ! -s "$err" ] || fail "$v: wrote to standard error"
done
for h in --help -h; do
    run "$h" || fail "$h: exit $?"
    for word in --help --version FILE; do grep -q -- "$word" "$out" || fail "$h: no $word"; done
done
# Qt's own texts and the program's follow the language.
LANGUAGE= LANG=ru_RU.UTF-8 run --help || fail "--help in Russian: exit $?"
grep -q "Использование" "$out" && grep -q "вычислительные эксперименты" "$out" || fail "--help: not Russian under ru_RU"
LANGUAGE=en LANG=en_US.UTF-8 run --help || fail "--help in English: exit $?"
grep -q "Usage" "$out" && grep -q "computational experiments" "$out" || fail "--help: not English under LANGUAGE=en"
LANGUAGE=en LANG=en_US.UTF-8 run --bogus
grep -q "Unknown option" "$err" || fail "--bogus: not English under LANGUAGE=en"
LANGUAGE= LANG=ru_RU.UTF-8 run --bogus
grep -q "Неизвестный параметр" "$err" || fail "--bogus: not Russian under ru_RU"
# Help wins over a mistyped option beside it.
run --no-such-option --help || fail "--help after a bad option: exit $?"
grep -q -- --version "$out" || fail "--help after a bad option: no help"
# A mistyped option is named, not the missing display.
run --bogus
[ $? -eq 2 ] || fail "--bogus: not exit 2"
grep -q -- "bogus" "$err" || fail "--bogus: the option not named"
grep -q "no display" "$err" && fail "--bogus: reported the display instead"
run experiment.motus2
[ $? -eq 2 ] || fail "a file without a display: not exit 2"
grep -q "no display" "$err" || fail "a file without a display: no reason"
echo "command line: ok"
