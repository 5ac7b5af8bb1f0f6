// A grid of runs: the command line of each point for an engine that runs
// independent tasks (GNU parallel, a job array), the points run here on a
// pool of threads, and the result files joined into one table.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <thread>

#include "model/number_text.h"
#include "driver/batch.h"
#include "files/experiment_file.h"
#include "files/file_write.h"
#include "studies/processors.h"
#include "files/results_export.h"
#include "files/utf8.h"
#include "model/version.h"

namespace motus::batch {

namespace {

// Text containing a comma is refused before parseNumber is asked, so "1,5" yields no value
// whatever that function would make of it.
std::optional<double> bareValue(std::string_view text) {
    if (text.find(',') != std::string_view::npos) return std::nullopt;
    const ParsedNumber p = parseNumber(text);
    if (p.status != ParseStatus::Ok) return std::nullopt;
    return p.value;
}

}  // namespace

// Splits KEY=FROM:TO:N, checks the key, then the two ends, then N, and only then computes the
// values, returning the first fault as text. Text1=0:10:5 gives 0, 2.5, 5, 7.5 and 10. After a
// fault the axis may be partly filled, so the caller must drop it.
std::string parseAxis(std::string_view axisText, Axis& axis) {
    const auto eq = axisText.find('=');
    axis.key.assign(axisText.substr(0, eq));
    const std::string_view range = eq == std::string_view::npos ? std::string_view() : axisText.substr(eq + 1);
    const auto c1 = range.find(':');
    // Without a first colon c2 must become npos directly: c1 + 1 would wrap to 0 and search from
    // the start. The test below then demands exactly two colons, which also catches a text without
    // '=', whose range is empty.
    const auto c2 = c1 == std::string_view::npos ? c1 : range.find(':', c1 + 1);
    if (c2 == std::string_view::npos || range.find(':', c2 + 1) != std::string_view::npos)
        return std::string(axisText) + ": a grid axis is KEY=FROM:TO:N";
    const std::optional<Ctl> c = controlByName(axis.key);
    // The name must belong to a text control that is also listed in kInputs; a control of another
    // kind cannot be an axis, even if its name is known.
    const bool typed = c && info(*c).kind == CtlKind::Text &&
                       std::any_of(std::begin(kInputs), std::end(kInputs), [&](const InputInfo& i) { return i.id == *c; });
    if (!typed) return axis.key + ": a grid axis is a typed field of the experiment file (Text1, Text54, ...)";
    const auto from = bareValue(range.substr(0, c1));
    const auto to = bareValue(range.substr(c1 + 1, c2 - c1 - 1));
    if (!from || !to) return std::string(axisText) + ": FROM and TO are numbers written with a decimal point";
    const std::string_view count = range.substr(c2 + 1);
    unsigned long long n = 0;
    // from_chars stops at the first character that is no digit, so the end pointer must be checked
    // too, or "5x" would pass as 5. A sign, an empty count and an overflowing one are refused as
    // well.
    const auto r = std::from_chars(count.data(), count.data() + count.size(), n);
    if (count.empty() || r.ec != std::errc() || r.ptr != count.data() + count.size() || n < 1 || n > kMaxGridPoints)
        return std::string(axisText) + ": N is a number of points from 1 to " + std::to_string(kMaxGridPoints);
    // Equal ends with several points would repeat one run N times, and a single point between
    // different ends would silently ignore TO.
    if (n > 1 && *from == *to) return std::string(axisText) + ": N points need FROM and TO apart";
    if (n == 1 && *from != *to) return std::string(axisText) + ": one point needs FROM = TO";
    axis.values.clear();
    // The division by n - 1 is reached only from the third point count upwards, so N = 1 never
    // divides by zero. TO - FROM can overflow even when both ends are finite: -1e308:1e308:3 makes
    // the middle value infinite, which the isfinite test refuses.
    for (unsigned long long i = 0; i < n; ++i) {
        // The ends exactly as given; between them evenly spaced.
        const double v = i == 0 ? *from : i + 1 == n ? *to : *from + (*to - *from) * static_cast<double>(i) / static_cast<double>(n - 1);
        // A bare number of the file: the shortest text that reads back to v.
        std::string text = exactText(v, '.');
        // Every value as the run start will read it, not only the first.
        if (!std::isfinite(v)) return std::string(axisText) + ": its value " + text + " is beyond the range of numbers";
        // Fields differ in what they accept: 0:1:3 has the middle value 0.5, which a field of
        // whole numbers refuses although both ends pass. The whole axis fails with the first such
        // value.
        if (std::string e = runValueReason(*c, text); !e.empty()) return std::string(axisText) + ": " + e;
        axis.values.push_back(std::move(text));
    }
    return {};
}

// One pass over the arguments fills g, then the checks that need all of them follow, since options
// may come in any order. The first word without a dash is the experiment and each later one an
// axis, so the file has to be named before the axes. On a fault g stays partly filled.
std::string parseGridOptions(const std::vector<std::string>& args, GridOptions& g) {
    std::vector<std::string> runArgs;
    unsigned long long points = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--set" || a == "--kind" || a == "--format" || a == "--max-steps") {
            if (!hasValue) return a + " needs a value";
            // Option and value are passed on as a pair without being judged here; parseRunOptions
            // decides on them at the end, in the trial command line.
            g.common.push_back(a);
            g.common.push_back(args[++i]);
        } else if (a == "--accuracy") {
            g.common.push_back(a);
        } else if (a == "--out-dir") {
            if (!hasValue || args[i + 1].empty()) return "--out-dir needs a folder";
            g.outDir = args[++i];
        } else if (a == "--files") {
            g.files = true;
        } else if (a == "--resume") {
            g.resume = true;
        } else if (a == "--shard") {
            const std::string v = hasValue ? args[++i] : std::string();
            // A missing value leaves v empty, which has no slash and so ends in the usage message
            // below.
            const auto slash = v.find('/');
            unsigned long long s = 0, n = 0;
            const auto whole = [](std::string_view t, unsigned long long& out) {
                const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
                return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
            };
            // The test for the slash has to come first, because slash + 1 would wrap to 0 without
            // one. "2/4" gives s = 2 and n = 4, while "0/4", "5/4" and "2/4x" are refused.
            if (slash == std::string::npos || !whole(std::string_view(v).substr(0, slash), s) ||
                !whole(std::string_view(v).substr(slash + 1), n) || n < 1 || n > kMaxGridPoints || s < 1 || s > n)
                return "--shard " + v + ": I/N, the I-th of N shares, 1 <= I <= N <= " + std::to_string(kMaxGridPoints);
            g.shard = s;
            g.shards = n;
        } else if (a == "--run") {
            g.run = true;
        } else if (a == "--jobs") {
            unsigned long long n = 0;
            const std::string v = hasValue ? args[++i] : std::string();
            const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 1 || n > 4096)
                return "--jobs " + v + ": a number of threads from 1 to 4096";
            g.jobs = static_cast<unsigned>(n);
        } else if (!a.empty() && a[0] != '-' && g.experiment.empty()) {
            g.experiment = a;
        } else if (!a.empty() && a[0] != '-') {
            Axis axis;
            if (std::string e = parseAxis(a, axis); !e.empty()) return e;
            // Two axes of one key would give each point two --set for the same field.
            for (const Axis& other : g.axes)
                if (other.key == axis.key) return axis.key + ": two axes of one key";
            // Checking after every axis keeps the product from overflowing: both factors are at
            // most a million, so it stays within 10^12.
            points *= axis.values.size();
            if (points > kMaxGridPoints) return "more than " + std::to_string(kMaxGridPoints) + " points";
            g.axes.push_back(std::move(axis));
        } else {
            return a + ": unknown option";
        }
    }
    if (g.experiment.empty()) return "no experiment file";
    if (g.axes.empty()) return "no grid axis KEY=FROM:TO:N";
    if (g.files && g.run) return "--files and --run exclude each other";
    if (g.resume && !g.run) return "--resume goes with --run";
    // The points' options are the run's: checked once here, with the file,
    // before any command is printed.
    RunOptions o;
    // A trial command line for the first point, built like those of gridPoints but without --out.
    // The first values suffice, because parseAxis has already checked each value of every axis by
    // itself.
    runArgs = g.common;
    runArgs.insert(runArgs.begin(), g.experiment);
    for (const Axis& axis : g.axes) {
        runArgs.push_back("--set");
        runArgs.push_back(axis.key + '=' + axis.values.front());
    }
    if (std::string e = parseRunOptions(runArgs, o); !e.empty()) return e;
    // Opens the experiment file and applies the overrides, so that a bad file or --set gives one
    // message here instead of one for each point.
    const Prepared p = prepare(o);
    if (!p.inputs) return p.error;
    return {};
}

// Takes the points from n*(I-1)/N up to, but not including, n*I/N. The end of one share is the
// start of the next, so the shares neither overlap nor leave a gap: 10 points in 3 shares give
// 0-2, 3-5 and 6-9. With more shares than points some are empty. The shard must lie between 1 and
// shards.
std::vector<Point> shardOf(std::vector<Point> points, unsigned long long shard, unsigned long long shards) {
    const unsigned long long n = points.size();
    const auto first = static_cast<std::ptrdiff_t>(n * (shard - 1) / shards);
    const auto last = static_cast<std::ptrdiff_t>(n * shard / shards);
    // The tail goes first: erasing the front would shift the points and make the index last wrong.
    points.erase(points.begin() + last, points.end());
    points.erase(points.begin(), points.begin() + first);
    return points;
}

// Counts through the combinations like an odometer, with one index per axis in at. Files are
// numbered over the grid as given, so cutting the result with shardOf afterwards leaves every
// point its own file name.
std::vector<Point> gridPoints(const GridOptions& g) {
    std::size_t total = 1;
    for (const Axis& a : g.axes) total *= a.values.size();
    bool json = false;
    // The last --format given decides the extension.
    for (std::size_t i = 0; i + 1 < g.common.size(); ++i)
        if (g.common[i] == "--format") json = g.common[i + 1] == "json";
    // At least four digits, more when the total needs them, so that the names sort in grid order:
    // 12 points start at point-0001, 12000 at point-00001. As n never exceeds total, width -
    // number.size() cannot wrap below.
    const std::size_t width = std::max<std::size_t>(4, std::to_string(total).size());
    std::vector<Point> points;
    points.reserve(total);
    std::vector<std::size_t> at(g.axes.size(), 0);
    for (std::size_t n = 1; n <= total; ++n) {
        Point p;
        p.args.push_back(g.experiment);
        p.args.insert(p.args.end(), g.common.begin(), g.common.end());
        for (std::size_t a = 0; a < g.axes.size(); ++a) {
            p.args.push_back("--set");
            p.args.push_back(g.axes[a].key + '=' + g.axes[a].values[at[a]]);
        }
        std::string number = std::to_string(n);
        number.insert(0, width - number.size(), '0');
        p.file = g.outDir + "/point-" + number + (json ? ".json" : ".csv");
        p.args.push_back("--out");
        p.args.push_back(p.file);
        points.push_back(std::move(p));
        // The last axis runs fastest.
        for (std::size_t a = g.axes.size(); a-- > 0;) {
            // An index that still has values ends the carry; one that has run out returns to 0 and
            // moves the axis before it. Axes of 2 and 3 values give (0,0), (0,1), (0,2), (1,0) and
            // so on.
            if (++at[a] < g.axes[a].values.size()) break;
            at[a] = 0;
        }
    }
    return points;
}

std::string shellLine(const std::string& program, const std::vector<std::string>& args) {
    // Words made only of the listed characters stay bare; all others, the empty word included, go
    // into single quotes, where a POSIX shell expands nothing.
    const auto quoted = [](const std::string& w) {
        const bool plain = !w.empty() && std::all_of(w.begin(), w.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   std::string_view("_./=:+-,%@").find(c) != std::string_view::npos;
        });
        if (plain) return w;
        std::string q = "'";
        // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped
        // quote added and the quoting opened again: it's becomes 'it'\''s'.
        for (char c : w) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    std::string line = quoted(program) + " run";
    for (const std::string& a : args) line += ' ' + quoted(a);
    return line;
}

bool wholeResult(const std::string& file, bool& ok) {
    std::string text;
    bool missing = false;
    // Any failure to read, a missing file included, counts as not whole and leaves ok as the
    // caller set it.
    if (!readWholeFile(file, kResultFileMaxBytes, text, missing).empty()) return false;
    return wholeResultText(text, programVersion(), ok);
}

// Threads take points from a shared counter, each writing only the slots of its own point; after
// they have joined, the failures are listed in grid order. Only the folder of the first point is
// probed, which suffices for points of gridPoints, as these share one folder.
int runGrid(const std::vector<Point>& points, unsigned jobs, std::optional<std::time_t> date, std::ostream& err,
            bool resume) {
    // The folder before the first point: one message rather than one per
    // point after computing them all. What a killed run left there goes.
    if (!points.empty()) {
        const std::string& first = points.front().file;
        const std::size_t slash = first.rfind('/');
        // A name without a slash lies in the current folder, and one whose only slash comes first
        // lies in the root, where the substring would be empty.
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : first.substr(0, slash);
        int failure = 0;
        if (const std::string reason = probeFolder(folder, &failure); !reason.empty()) {
            err << said("grid", folder + ": no result file can be written there: " + reason);
            return environmentError(failure) ? kExitEnvironment : kExitBad;
        }
        // Done before the pool starts, while none of this call's threads has a file in progress.
        removeStaleTemporaries(folder);
    }
    if (jobs == 0) jobs = usableProcessors();
    // No more threads than points, but at least one: with no points that thread finds nothing to
    // take and ends.
    jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, std::max<std::size_t>(1, points.size())));
    // The points' estimates share as many run slots as there are threads, so
    // that the grid never runs more runs at once than it was given.
    RunSlots slots(jobs);
    std::vector<int> status(points.size(), kExitDone);
    std::vector<std::string> messages(points.size());
    // Kept as char because the packed bits of vector<bool> share bytes, and threads writing
    // neighbouring points would race.
    std::vector<char> skipped(points.size(), 0);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    // Guards the four counters below and err; the vectors above need no lock, since each index is
    // handed to one thread only.
    std::mutex mutex;
    std::size_t done = 0, failed = 0, shownPercent = 0, run = 0;
    const auto start = std::chrono::steady_clock::now();
    {
        // The jthreads join when this block ends, so the code after it reads the results without a
        // lock.
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < jobs; ++t)
            pool.emplace_back([&] {
                // stop is looked at only between points: runs already under way in other threads
                // finish, and no thread takes a new one after seeing it.
                for (std::size_t i; !stop && (i = next.fetch_add(1)) < points.size();) {
                    bool ok = false;
                    if (resume && wholeResult(points[i].file, ok)) {
                        skipped[i] = 1;
                        // A whole result with a failed status is not run again either; it counts
                        // as failed and affects the exit status as a fresh failure would.
                        status[i] = ok ? kExitDone : kExitRunFailed;
                        if (!ok) messages[i] = said("run", "failed before (its file kept)");
                    } else {
                        std::string out;
                        status[i] = runCommand(points[i].args, out, messages[i], date, &slots);
                        // A full disk fails every point after it alike.
                        if (status[i] == kExitEnvironment) stop = true;
                    }
                    const std::lock_guard lock(mutex);
                    ++done;
                    run += !skipped[i];
                    failed += status[i] != kExitDone;
                    // Whole percents limit the progress to about a hundred lines: with 1000 points
                    // one appears at every tenth, with fewer than 100 at each.
                    const std::size_t percent = done * 100 / points.size();
                    if (percent != shownPercent || done == points.size()) {
                        shownPercent = percent;
                        const double seconds =
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                        err << "grid: " << done << '/' << points.size() << " points, " << failed << " failed";
                        if (run > 0 && seconds > 0) {
                            // Skipped points are left out of the rate, as they take almost no time
                            // and would make the estimate too short. With 100 points, 40 skipped
                            // and 20 run in 10 s, the rate is 2 and the 40 left need 20 s.
                            const double rate = static_cast<double>(run) / seconds;
                            char buf[96];
                            std::snprintf(buf, sizeof buf, rate >= 10 ? ", %.0f points/s, %.0f s left" : ", %.2g points/s, %.0f s left",
                                          rate, static_cast<double>(points.size() - done) / rate);
                            err << buf;
                        }
                        err << '\n' << std::flush;
                    }
                }
            });
    }
    int worst = kExitDone;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (status[i] == kExitDone) continue;
        err << oneLine(points[i].file) << ": exit " << status[i] << ": " << messages[i];
        // The maximum works because the exit codes rise with severity: 0, 1, 2, 75.
        worst = std::max(worst, status[i]);
    }
    // Points never taken still hold kExitDone and are not listed above, so this message is what
    // tells that the grid is incomplete.
    if (stop) {
        err << said("grid", "stopped at the first file that could not be written; run again with --resume when mended");
        worst = kExitEnvironment;
    }
    return worst;
}


namespace {

// What merge read of each file: its row, or why it has none ("missing" for
// a missing file); the header of the first whole result and its file.
struct Read {
    std::optional<Record> header;
    std::string headerFile;
    // rows and why run parallel to the files: at each index either the row is set or why holds the
    // reason.
    std::vector<std::optional<Record>> rows;
    std::vector<std::string> why;
};

// Reads the files into r; empty on success, else the message of a wrong
// command line.
std::string readResults(const std::vector<std::string>& files, Read& r) {
    for (const std::string& file : files) {
        std::string text;
        bool missing = false;
        // Both entries are added before reading, so that a continue below cannot put them out of
        // step with files.
        r.rows.emplace_back();
        r.why.emplace_back();
        if (const std::string reason = readWholeFile(file, kResultFileMaxBytes, text, missing); !reason.empty()) {
            if (missing) {
                r.why.back() = "missing";
                continue;
            }
            // A device, a pipe or a folder among the names is a wrong
            // command line, not a point that failed.
            return file + ": cannot be read as a result file: " + reason;
        }
        std::optional<ResultRecords> result = readResult(text);
        if (!result) {
            // Empty or cut (a run killed while another tool copied it, a full
            // disk): a row saying so, the others merged.
            r.why.back() = text.empty() ? "unreadable: empty" : "unreadable: not a whole result of motus2-sim run";
            continue;
        }
        // The first whole result sets the columns for all later ones, which must have the same
        // names in the same order.
        if (!r.header) {
            r.header = result->names;
            r.headerFile = file;
        }
        if (result->names != *r.header)
            return file + ": its columns differ from those of " + r.headerFile +
                   " (another program version or other options)";
        r.rows.back() = std::move(result->cells);
    }
    return {};
}

}  // namespace

// Reads all the files before building anything, because a missing file at the front needs a row as
// wide as a header found only later. On a wrong command line table is left untouched.
int mergeFiles(const std::vector<std::string>& files, std::string& table, std::string& err,
               const std::vector<std::string>& columns) {
    Read read;
    if (const std::string e = readResults(files, read); !e.empty()) {
        err = said("merge", e);
        return kExitBad;
    }
    // When no file could be read, the table has the status column alone, enough to hold the
    // reasons.
    const Record header = read.header.value_or(Record{"status"});
    const std::size_t statusAt =
        static_cast<std::size_t>(std::find(header.begin(), header.end(), "status") - header.begin());
    // The columns kept, in the order asked; every one by default.
    std::vector<std::size_t> kept;
    for (const std::string& c : columns) {
        const auto at = std::find(header.begin(), header.end(), c);
        if (at == header.end()) {
            err = said("merge", "--columns: no column " + c + " in " + (read.headerFile.empty() ? files.front() : read.headerFile));
            return kExitBad;
        }
        kept.push_back(static_cast<std::size_t>(at - header.begin()));
    }
    if (columns.empty())
        for (std::size_t i = 0; i < header.size(); ++i) kept.push_back(i);
    // Rows are handed over at full width, along with the indexes to keep, so the status can be
    // checked below even when its column was not asked for.
    MergedTable merged(header, std::move(kept));
    int status = kExitDone;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!read.rows[i]) {
            // Every cell stays empty except the status, which carries the reason.
            Record none(header.size());
            none[statusAt] = read.why[i];
            merged.row(files[i], none);
            err += said("merge", files[i] + ": " + read.why[i]);
            status = kExitRunFailed;
            continue;
        }
        merged.row(files[i], *read.rows[i]);
        if ((*read.rows[i])[statusAt] != "ok") {
            err += said("merge", files[i] + ": failed: " + (*read.rows[i])[statusAt]);
            status = kExitRunFailed;
        }
    }
    table = merged.take();
    return status;
}

}  // namespace motus::batch
