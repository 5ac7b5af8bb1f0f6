#!/usr/bin/env bash
# A 40-point grid run three ways — by GNU parallel, by "grid --run" on a pool
# of threads, and one command after the other — merges into byte-identical
# tables. A point made to fail exits 1 for that task alone, GNU parallel's
# --resume-failed reruns only it, and merge names it (and a missing point).
set -euo pipefail
sim=$(realpath "$1")
experiment=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$experiment" exp.motus2
axis=Text7=-1400:-1300:40

fail() { echo "grid test: $*"; exit 1; }

# Each way in a folder of its own, the points in points/ there, so that the
# merged tables name the same files.
grid() { "$sim" grid exp.motus2 "$axis" --out-dir points "$@"; }
merged() { "$sim" merge $(grid --files) --out merged.csv; }

mkdir parallel threads sequential failing
(cd parallel && cp ../exp.motus2 . && mkdir points && grid >commands.txt &&
    parallel --will-cite -j4 --joblog jobs.log <commands.txt && merged)
(cd threads && cp ../exp.motus2 . && mkdir points && grid --run 2>progress.txt && merged)
(cd sequential && cp ../exp.motus2 . && mkdir points && grid >commands.txt && bash commands.txt && merged)
[ "$(wc -l <parallel/commands.txt)" -eq 40 ] || fail "the grid has not 40 points"
[ "$(wc -l <parallel/merged.csv)" -eq 41 ] || fail "the merged table has not 40 rows"
cmp parallel/merged.csv threads/merged.csv || fail "parallel and --run differ"
cmp parallel/merged.csv sequential/merged.csv || fail "parallel and sequential differ"
tail -n 1 threads/progress.txt | grep -q '^grid: 40/40 points, 0 failed, .* points/s, 0 s left$' || fail "no progress of --run"
echo "grid test: 40 points by parallel, --run and sequentially: merged tables identical ($(wc -c <parallel/merged.csv) bytes)"

# Point 7 made to fail: its start point past the end point.
cd failing
cp ../exp.motus2 . && mkdir points
grid >commands.txt
cp commands.txt fixed.txt
sed -i '7s/$/ --set Text9=7000000/' commands.txt
status=0
parallel --will-cite -j4 --joblog jobs.log <commands.txt 2>stderr.txt || status=$?
[ "$status" -eq 1 ] || fail "parallel exits $status with one failed task"
# The job log: Seq is column 1, Exitval column 7, Signal column 8 (a task
# killed by a signal has Exitval 0).
awk -F'\t' 'NR > 1 && ($7 != 0 || $8 != 0) { print $1 ":" $7 ":" $8 }' jobs.log >failed.txt
[ "$(cat failed.txt)" = "7:1:0" ] || fail "failed tasks: $(cat failed.txt)"
grep -q 'the run failed: Xn must always be less than Xk' stderr.txt || fail "no message of the failed run"
echo "grid test: point 7 made to fail: exit 1 for that task only ($(cat failed.txt))"

status=0
"$sim" merge $(grid --files) --out merged.csv 2>merge.txt || status=$?
[ "$status" -eq 1 ] || fail "merge exits $status with a failed point"
grep -qx 'motus2-sim merge: points/point-0007.csv: failed: Xn must always be less than Xk' merge.txt \
    || fail "merge does not name the failed point: $(cat merge.txt)"
[ "$(wc -l <merge.txt)" -eq 1 ] || fail "merge names more than the failed point"
cat merge.txt

# The point mended, --resume-failed reruns it and nothing else.
before=$(wc -l <jobs.log)
parallel --will-cite -j4 --resume-failed --joblog jobs.log <fixed.txt
[ "$(wc -l <jobs.log)" -eq $((before + 1)) ] || fail "--resume-failed ran $(($(wc -l <jobs.log) - before)) tasks"
[ "$(tail -n 1 jobs.log | cut -f1,7)" = "$(printf '7\t0')" ] || fail "--resume-failed did not rerun point 7"
"$sim" merge $(grid --files) --out merged.csv
cmp merged.csv ../sequential/merged.csv || fail "the mended grid differs from the sequential one"
echo "grid test: --resume-failed reran point 7 alone; the merged table is now the sequential one"

rm points/point-0013.csv
status=0
"$sim" merge $(grid --files) >/dev/null 2>merge.txt || status=$?
[ "$status" -eq 1 ] && grep -qx 'motus2-sim merge: points/point-0013.csv: missing' merge.txt \
    || fail "merge does not name the missing point"
cat merge.txt

# A bad command line: one message, exit 2, nothing written.
status=0
"$sim" run exp.motus2 --set Text99=1 --out bad.csv 2>bad.txt || status=$?
[ "$status" -eq 2 ] && [ "$(wc -l <bad.txt)" -eq 1 ] && [ ! -e bad.csv ] || fail "a bad key: exit $status"
cat bad.txt
# Standard output on a full disk: never exit 0, the status says "try again".
for args in "--help" "--version" "grid exp.motus2 $axis" "run exp.motus2" "merge points/point-0001.csv"; do
    status=0
    "$sim" $args >/dev/full 2>full.txt || status=$?
    [ "$status" -eq 75 ] && [ "$(wc -l <full.txt)" -eq 1 ] || fail "$args >/dev/full: exit $status: $(cat full.txt)"
done
echo "grid test: standard output on /dev/full: exit 75 each time"

# A killed task: its point is missing and no temporary file stays behind;
# --resume runs only what is missing.
mkdir killed && cd killed && cp ../exp.motus2 . && mkdir points
timeout -s TERM 0.3 "$sim" grid exp.motus2 Text7=-1400:-1300:400 --out-dir points --run --jobs 2 2>/dev/null || true
[ -z "$(find points -name '.motus2-*')" ] || fail "SIGTERM left temporary files: $(ls -A points)"
"$sim" grid exp.motus2 Text7=-1400:-1300:400 --out-dir points --run --resume 2>/dev/null
"$sim" merge --files-from <("$sim" grid exp.motus2 Text7=-1400:-1300:400 --out-dir points --files) --out merged.csv
mkdir ../fresh && (cd ../fresh && cp ../exp.motus2 . && mkdir points &&
    "$sim" grid exp.motus2 Text7=-1400:-1300:400 --out-dir points --run 2>/dev/null &&
    "$sim" grid exp.motus2 Text7=-1400:-1300:400 --out-dir points --files | "$sim" merge --files-from - --out merged.csv)
cmp merged.csv ../fresh/merged.csv || fail "killed and resumed differs from one run"
echo "grid test: killed by SIGTERM, then --resume: the same table, no temporary file left"
cd ..
echo "grid test: ok"
