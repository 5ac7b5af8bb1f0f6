// A grid of runs: the command line of each point for an engine that runs
// independent tasks (GNU parallel, a job array), the points run here on a
// pool of threads, and the result files joined into one table.
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <mutex>
#include <ostream>
#include <thread>

#include "model/number_text.h"
#include "tools/batch.h"
#include "ui/core/experiment_file.h"
#include "ui/core/results_export.h"

namespace motus::batch {

namespace {

// A grid's value as a bare number of the file: the shortest text that reads
// back to the same double, with a decimal point.
std::string valueText(double v) {
    // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so
    // the buffer cannot run out and r.ec needs no test.
    char buf[40];
    // Without a format to_chars takes the shorter of the fixed and the scientific form: 0.5 stays
    // 0.5, while 100000 becomes 1e+05.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A comma is refused before parseNumber sees the text, so 1,5 fails here whatever marks that
// parser accepts.
std::optional<double> bareValue(std::string_view text) {
    if (text.find(',') != std::string_view::npos) return std::nullopt;
    const ParsedNumber p = parseNumber(text);
    if (p.status != ParseStatus::Ok) return std::nullopt;
    return p.value;
}

}  // namespace

// Returns an empty string on success, else the message. The key is stored before the checks, so
// after a failure the axis is half filled and must be dropped, as parseGridOptions does.
std::string parseAxis(std::string_view axisText, Axis& axis) {
    const auto eq = axisText.find('=');
    axis.key.assign(axisText.substr(0, eq));
    // Without '=' the key is the whole text and the range must be set empty by hand: npos + 1
    // wraps to 0, and substr would hand back the whole text as a range. The empty range then fails
    // the colon test.
    const std::string_view range = eq == std::string_view::npos ? std::string_view() : axisText.substr(eq + 1);
    const auto c1 = range.find(':');
    const auto c2 = c1 == std::string_view::npos ? c1 : range.find(':', c1 + 1);
    // Exactly two colons are required. In 0:10:5 they stand at c1 = 1 and c2 = 4, which cuts the
    // range into 0, 10 and 5.
    if (c2 == std::string_view::npos || range.find(':', c2 + 1) != std::string_view::npos)
        return std::string(axisText) + ": a grid axis is KEY=FROM:TO:N";
    const std::optional<Ctl> c = controlByName(axis.key);
    // Being a text control is not enough: the key must also be in kInputs, the table where
    // applyOverride looks up the key of a --set, or the points could not set it.
    const bool typed = c && info(*c).kind == CtlKind::Text &&
                       std::any_of(std::begin(kInputs), std::end(kInputs), [&](const InputInfo& i) { return i.id == *c; });
    if (!typed) return axis.key + ": a grid axis is a typed field of the experiment file (Text1, Text54, ...)";
    const auto from = bareValue(range.substr(0, c1));
    const auto to = bareValue(range.substr(c1 + 1, c2 - c1 - 1));
    if (!from || !to) return std::string(axisText) + ": FROM and TO are numbers written with a decimal point";
    const std::string_view count = range.substr(c2 + 1);
    unsigned long long n = 0;
    const auto r = std::from_chars(count.data(), count.data() + count.size(), n);
    // The test of r.ptr refuses a tail such as 5x, and from_chars refuses a sign or a number too
    // large for the type. The upper bound limits the memory the values below can take.
    if (count.empty() || r.ec != std::errc() || r.ptr != count.data() + count.size() || n < 1 || n > kMaxGridPoints)
        return std::string(axisText) + ": N is a number of points from 1 to " + std::to_string(kMaxGridPoints);
    // Equal ends would give N copies of one point; a single point may have them equal.
    if (n > 1 && *from == *to) return std::string(axisText) + ": N points need FROM and TO apart";
    axis.values.clear();
    // With N = 1 the first case takes FROM, so the division by n - 1 = 0 is not reached and TO
    // goes unused. 0:10:5 gives 0, 2.5, 5, 7.5 and 10.
    for (unsigned long long i = 0; i < n; ++i) {
        // The ends exactly as given; between them evenly spaced.
        const double v = i == 0 ? *from : i + 1 == n ? *to : *from + (*to - *from) * static_cast<double>(i) / static_cast<double>(n - 1);
        axis.values.push_back(valueText(v));
    }
    return {};
}

// Returns an empty string when g is complete, else one message. The options of a run are collected
// here unread and judged at the end by parseRunOptions and prepare. --out is refused as unknown,
// since gridPoints gives each point its own.
std::string parseGridOptions(const std::vector<std::string>& args, GridOptions& g) {
    std::vector<std::string> runArgs;
    unsigned long long points = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--set" || a == "--kind" || a == "--format" || a == "--max-steps") {
            if (!hasValue) return a + " needs a value";
            g.common.push_back(a);
            // The value is consumed with its option, so a value that begins with '-' is not taken
            // for the next option.
            g.common.push_back(args[++i]);
        } else if (a == "--accuracy") {
            g.common.push_back(a);
        } else if (a == "--out-dir") {
            if (!hasValue || args[i + 1].empty()) return "--out-dir needs a folder";
            g.outDir = args[++i];
        } else if (a == "--files") {
            g.files = true;
        } else if (a == "--run") {
            g.run = true;
        } else if (a == "--jobs") {
            unsigned long long n = 0;
            // A missing value becomes an empty word, which the test below refuses.
            const std::string v = hasValue ? args[++i] : std::string();
            const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 1 || n > 4096)
                return "--jobs " + v + ": a number of threads from 1 to 4096";
            g.jobs = static_cast<unsigned>(n);
        } else if (!a.empty() && a[0] != '-' && g.experiment.empty()) {
            // The first bare word is the experiment and each later one is read as an axis, so the
            // file has to stand before the axes.
            g.experiment = a;
        } else if (!a.empty() && a[0] != '-') {
            Axis axis;
            if (std::string e = parseAxis(a, axis); !e.empty()) return e;
            for (const Axis& other : g.axes)
                if (other.key == axis.key) return axis.key + ": two axes of one key";
            // The product is tested after each axis, and one axis holds at most kMaxGridPoints
            // values, so it cannot pass the square of that limit before it is refused.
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
    // The points' options are the run's: checked once here, with the file,
    // before any command is printed.
    RunOptions o;
    // One sample point, made of the first value of each axis, stands for the grid. It also catches
    // a key that is both an axis and a --set option, because prepare refuses a key given twice.
    // The other values are judged when their own point runs.
    runArgs = g.common;
    runArgs.insert(runArgs.begin(), g.experiment);
    for (const Axis& axis : g.axes) {
        runArgs.push_back("--set");
        runArgs.push_back(axis.key + '=' + axis.values.front());
    }
    if (std::string e = parseRunOptions(runArgs, o); !e.empty()) return e;
    const Prepared p = prepare(o);
    // Empty inputs are the sign of failure; p.error then holds the reason.
    if (!p.inputs) return p.error;
    return {};
}

// Expects options that parseGridOptions has accepted. The vector "at" holds the current value
// index of each axis and is advanced like an odometer: axes of 2 and 3 values give (0,0), (0,1),
// (0,2), (1,0), (1,1), (1,2).
std::vector<Point> gridPoints(const GridOptions& g) {
    std::size_t total = 1;
    for (const Axis& a : g.axes) total *= a.values.size();
    bool json = false;
    // The last --format wins, as in parseRunOptions, so the file's ending agrees with its
    // contents. The word cannot be the value of a --set here, since one without '=' has been
    // refused already.
    for (std::size_t i = 0; i + 1 < g.common.size(); ++i)
        if (g.common[i] == "--format") json = g.common[i + 1] == "json";
    // At least four digits, more for a large grid, so that the names sort in grid order: 12 points
    // start at point-0001, 12000 points at point-00001.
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
        // n does not exceed total, so the number is no longer than width and the subtraction
        // cannot wrap.
        number.insert(0, width - number.size(), '0');
        p.file = g.outDir + "/point-" + number + (json ? ".json" : ".csv");
        p.args.push_back("--out");
        p.args.push_back(p.file);
        points.push_back(std::move(p));
        // The last axis runs fastest.
        for (std::size_t a = g.axes.size(); a-- > 0;) {
            // An index still inside its axis ends the carry; otherwise it returns to 0 and the
            // next slower axis moves. After the last point each index is back at 0 and is not read
            // again.
            if (++at[a] < g.axes[a].values.size()) break;
            at[a] = 0;
        }
    }
    return points;
}

// Builds a line that a POSIX shell splits back into exactly these words.
std::string shellLine(const std::string& program, const std::vector<std::string>& args) {
    const auto quoted = [](const std::string& w) {
        // An empty word needs quotes or the shell would drop it. Characters outside the list,
        // among them spaces, '"', '$', '~' and bytes beyond ASCII, put the whole word in quotes.
        const bool plain = !w.empty() && std::all_of(w.begin(), w.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   std::string_view("_./=:+-,%@").find(c) != std::string_view::npos;
        });
        if (plain) return w;
        std::string q = "'";
        // Nothing can be escaped inside single quotes, so a quote closes the text, adds an escaped
        // quote and opens it again: it's becomes 'it'\''s'.
        for (char c : w) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    std::string line = quoted(program) + " run";
    for (const std::string& a : args) line += ' ' + quoted(a);
    return line;
}

unsigned usableThreads() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts the processors given to this process, not those of the machine. The
    // call fails where the kernel's mask is larger than cpu_set_t, and the fallback then serves;
    // hardware_concurrency may return 0, hence the minimum of 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs the points in this process and returns the largest exit status among them. Progress is
// written while they run; the failures' messages follow at the end, in grid order whatever order
// the points finished in.
int runGrid(const std::vector<Point>& points, unsigned jobs, std::optional<std::time_t> date, std::ostream& err) {
    if (jobs == 0) jobs = usableThreads();
    jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, std::max<std::size_t>(1, points.size())));
    // Both vectors have their full size before a thread starts, and a worker writes only the slots
    // of the index it has claimed, so these writes need no lock.
    std::vector<int> status(points.size(), kExitDone);
    std::vector<std::string> messages(points.size());
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::size_t done = 0, failed = 0, shownPercent = 0;
    {
        // The pool is declared after the data its threads use, and jthread joins on destruction.
        // The end of this block therefore waits for all workers, and the loop below it may read
        // status and messages freely.
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < jobs; ++t)
            pool.emplace_back([&] {
                // fetch_add hands each index to one worker. Each worker stops on its first index
                // past the end.
                for (std::size_t i; (i = next.fetch_add(1)) < points.size();) {
                    // The points of gridPoints carry --out, so their results go to files and this
                    // text stays empty.
                    std::string out;
                    status[i] = runCommand(points[i].args, out, messages[i], date);
                    // The lock guards the counters and the stream, and is taken after the run so
                    // that the runs themselves overlap.
                    const std::lock_guard lock(mutex);
                    ++done;
                    failed += status[i] != kExitDone;
                    const std::size_t percent = done * 100 / points.size();
                    // A line appears when the whole percent changes: at every 10th of 1000 points,
                    // and at most 100 lines for a grid of any size.
                    if (percent != shownPercent || done == points.size()) {
                        shownPercent = percent;
                        err << "grid: " << done << '/' << points.size() << " points, " << failed << " failed\n"
                            << std::flush;
                    }
                }
            });
    }
    int worst = kExitDone;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (status[i] == kExitDone) continue;
        // The messages come from said and end in a line break of their own.
        err << oneLine(points[i].file) << ": exit " << status[i] << ": " << messages[i];
        worst = std::max(worst, status[i]);
    }
    return worst;
}

namespace {

using Record = std::vector<std::string>;

// RFC 4180 records, LF or CRLF line ends; none when the text is no CSV.
std::optional<std::vector<Record>> csvRecords(std::string_view text) {
    std::vector<Record> records;
    Record record;
    std::string field;
    // "any" tells whether something was read since the last record ended: a text without a final
    // line break still yields its last record, and one with it gains no empty record.
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                // A doubled quote inside quotes stands for one quote; the second is skipped.
                field += '"';
                ++i;
            } else {
                quoted = false;
                // After the closing quote there may be a comma, a line end or the end of the text:
                // "a"b is refused.
                if (i + 1 < text.size() && std::string_view(",\r\n").find(text[i + 1]) == std::string_view::npos)
                    return std::nullopt;
            }
            continue;
        }
        any = true;
        if (c == '"') {
            // A quote may open a field but not stand inside an unquoted one: a"b is refused.
            if (!field.empty()) return std::nullopt;
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            // A moved-from string has an unspecified value; clear makes it empty for the next
            // field.
            field.clear();
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r') ++i;
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
            any = false;
        } else {
            field += c;
        }
    }
    // An open quote at the end means the text was cut off.
    if (quoted) return std::nullopt;
    if (any) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
}

// The fields were unquoted by csvRecords, so they are quoted anew where needed.
void appendRecord(std::string& out, const std::string& file, const Record& r) {
    appendCsvField(out, file, CsvStyle::CommaPoint);
    for (const std::string& f : r) {
        out += ',';
        appendCsvField(out, f, CsvStyle::CommaPoint);
    }
    out += '\n';
}

// The most a result file may hold: a row of a few hundred numbers.
constexpr std::uintmax_t kResultFileMaxBytes = 1024 * 1024;

}  // namespace

// Reads all the files first, with rows[i] belonging to files[i] and empty for a missing one, then
// builds the table. On kExitBad err holds one message and the table is untouched; otherwise the
// table is complete even if some points failed.
int mergeFiles(const std::vector<std::string>& files, std::string& table, std::string& err) {
    std::optional<Record> header;
    std::vector<std::optional<Record>> rows;
    for (const std::string& file : files) {
        struct stat st{};
        // ENOENT alone counts as a missing point. After another failure st stays zero, which is no
        // regular file, and the file is reported as unreadable below.
        if (::stat(file.c_str(), &st) != 0 && errno == ENOENT) {
            rows.emplace_back();
            continue;
        }
        std::ifstream f(file, std::ios::binary);
        std::string text;
        if (f && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) <= kResultFileMaxBytes)
            text.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        if (!f || !S_ISREG(st.st_mode)) {
            err = said("merge", file + ": cannot be read as a file");
            return kExitBad;
        }
        // The size is tested again because the file may have grown since stat. One that was too
        // large from the start was not read, and its empty text fails as no result file.
        const auto records = text.size() <= kResultFileMaxBytes ? csvRecords(text) : std::nullopt;
        // A result file has two records of equal length, "version" as its first column and a
        // "status" column somewhere, as runExperiment writes them. The count comes first because
        // the rest index the records.
        const bool result = records && records->size() == 2 && !(*records)[0].empty() &&
                            (*records)[0][0] == "version" && (*records)[0].size() == (*records)[1].size() &&
                            std::find((*records)[0].begin(), (*records)[0].end(), "status") != (*records)[0].end();
        if (!result) {
            err = said("merge", file + ": not a result file of motus2-sim run (CSV)");
            return kExitBad;
        }
        // The first file present sets the columns; the others must have the same names in the same
        // order, or their values would land under wrong headings.
        if (!header) header = (*records)[0];
        if ((*records)[0] != *header) {
            err = said("merge", file + ": its columns differ from those of " + files.front() +
                                    " (another program version or other options)");
            return kExitBad;
        }
        rows.push_back((*records)[1]);
    }
    // When all files are missing the table still has the columns file and status.
    if (!header) header = Record{"status"};
    // "status" is found in each header that gets here, so the index is valid for every row.
    const std::size_t statusAt =
        static_cast<std::size_t>(std::find(header->begin(), header->end(), "status") - header->begin());
    table.clear();
    table = "file";
    for (const std::string& h : *header) {
        table += ',';
        appendCsvField(table, h, CsvStyle::CommaPoint);
    }
    table += '\n';
    int status = kExitDone;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!rows[i]) {
            Record missing(header->size());
            missing[statusAt] = "missing";
            appendRecord(table, files[i], missing);
            err += said("merge", files[i] + ": missing");
            status = kExitRunFailed;
            continue;
        }
        appendRecord(table, files[i], *rows[i]);
        // Any word but "ok" is the message of a failed run. Its row stays in the table and only
        // the exit status changes.
        if ((*rows[i])[statusAt] != "ok") {
            err += said("merge", files[i] + ": failed: " + (*rows[i])[statusAt]);
            status = kExitRunFailed;
        }
    }
    return status;
}

}  // namespace motus::batch
