#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz, runs the kept
# corpus and the inputs that once found a fault as regression cases, then
# fuzzes each target for a bounded time (MOTUS_FUZZ_SECONDS in all, 60 by
# default) and says how many inputs it tried.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
. scripts/setup.sh
motus_require_packages "${MOTUS_FUZZ_PACKAGES[@]}"

total=${MOTUS_FUZZ_SECONDS:-60}
# Shares of the time, in sixths: the run start is the slowest target and
# has the largest input space; the experiment-file reader's grammar is small
# but its inputs are whole files; the batch command lines put both together.
declare -A share=([number_text]=1 [run_start]=2 [experiment_file]=1 [batch_command]=1 [driver_scenario]=1)
targets=(number_text run_start experiment_file batch_command driver_scenario)

CXX=clang++-14 cmake -S tests/fuzz -B build-fuzz >/dev/null
cmake --build build-fuzz -j"$(nproc)"
mkdir -p build-fuzz/artifacts
# The targets write their scratch files under TMPDIR (a folder per process);
# a folder of this run's own, removed however the run ends.
scratch=$(mktemp -d "$PWD/build-fuzz/tmp.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

for t in "${targets[@]}"; do
    bin=build-fuzz/fuzz_$t
    log=build-fuzz/fuzz_$t.log
    kept=(tests/fuzz/corpus/$t/* tests/fuzz/regressions/$t/*)
    if [ "${#kept[@]}" -gt 0 ] && ! "$bin" "${kept[@]}" >"$log" 2>&1; then
        grep -m 5 -E 'text "|ERROR|runtime error|^Running: ' "$log" || tail -n 20 "$log"
        echo "fuzz_$t: a kept input fails (log in $log)"
        exit 1
    fi
    echo "fuzz_$t: ${#kept[@]} kept inputs pass"

    seconds=$(( total * share[$t] / 6 ))
    work=build-fuzz/corpus-$t
    mkdir -p "$work"
    if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix=build-fuzz/artifacts/$t- "$work" tests/fuzz/corpus/$t >"$log" 2>&1; then
        grep -m 5 -E 'text "|ERROR|runtime error|^  \"|; events' "$log" || tail -n 20 "$log"
        echo "fuzz_$t: found a fault; the input is in build-fuzz/artifacts/ —"
        echo "keep it in tests/fuzz/regressions/$t/ with the fix"
        exit 1
    fi
    runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 inputs tried in \2 s/p' "$log")
    echo "fuzz_$t: ${runs:-no summary} without a fault"
done
