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

// A grid's value as a bare number of the file: the shortest text that reads
// back to the same double, with a decimal point.
std::string valueText(double v) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::optional<double> bareValue(std::string_view text) {
    if (text.find(',') != std::string_view::npos) return std::nullopt;
    const ParsedNumber p = parseNumber(text);
    if (p.status != ParseStatus::Ok) return std::nullopt;
    return p.value;
}

}  // namespace

std::string parseAxis(std::string_view axisText, Axis& axis) {
    const auto eq = axisText.find('=');
    axis.key.assign(axisText.substr(0, eq));
    const std::string_view range = eq == std::string_view::npos ? std::string_view() : axisText.substr(eq + 1);
    const auto c1 = range.find(':');
    const auto c2 = c1 == std::string_view::npos ? c1 : range.find(':', c1 + 1);
    if (c2 == std::string_view::npos || range.find(':', c2 + 1) != std::string_view::npos)
        return std::string(axisText) + ": a grid axis is KEY=FROM:TO:N";
    const std::optional<Ctl> c = controlByName(axis.key);
    const bool typed = c && info(*c).kind == CtlKind::Text &&
                       std::any_of(std::begin(kInputs), std::end(kInputs), [&](const InputInfo& i) { return i.id == *c; });
    if (!typed) return axis.key + ": a grid axis is a typed field of the experiment file (Text1, Text54, ...)";
    const auto from = bareValue(range.substr(0, c1));
    const auto to = bareValue(range.substr(c1 + 1, c2 - c1 - 1));
    if (!from || !to) return std::string(axisText) + ": FROM and TO are numbers written with a decimal point";
    const std::string_view count = range.substr(c2 + 1);
    unsigned long long n = 0;
    const auto r = std::from_chars(count.data(), count.data() + count.size(), n);
    if (count.empty() || r.ec != std::errc() || r.ptr != count.data() + count.size() || n < 1 || n > kMaxGridPoints)
        return std::string(axisText) + ": N is a number of points from 1 to " + std::to_string(kMaxGridPoints);
    if (n > 1 && *from == *to) return std::string(axisText) + ": N points need FROM and TO apart";
    if (n == 1 && *from != *to) return std::string(axisText) + ": one point needs FROM = TO";
    axis.values.clear();
    for (unsigned long long i = 0; i < n; ++i) {
        // The ends exactly as given; between them evenly spaced.
        const double v = i == 0 ? *from : i + 1 == n ? *to : *from + (*to - *from) * static_cast<double>(i) / static_cast<double>(n - 1);
        std::string text = valueText(v);
        // Every value as the run start will read it, not only the first.
        if (!std::isfinite(v)) return std::string(axisText) + ": its value " + text + " is beyond the range of numbers";
        if (std::string e = runValueReason(*c, text); !e.empty()) return std::string(axisText) + ": " + e;
        axis.values.push_back(std::move(text));
    }
    return {};
}

std::string parseGridOptions(const std::vector<std::string>& args, GridOptions& g) {
    std::vector<std::string> runArgs;
    unsigned long long points = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--set" || a == "--kind" || a == "--format" || a == "--max-steps") {
            if (!hasValue) return a + " needs a value";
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
            const auto slash = v.find('/');
            unsigned long long s = 0, n = 0;
            const auto whole = [](std::string_view t, unsigned long long& out) {
                const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
                return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
            };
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
            for (const Axis& other : g.axes)
                if (other.key == axis.key) return axis.key + ": two axes of one key";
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
    runArgs = g.common;
    runArgs.insert(runArgs.begin(), g.experiment);
    for (const Axis& axis : g.axes) {
        runArgs.push_back("--set");
        runArgs.push_back(axis.key + '=' + axis.values.front());
    }
    if (std::string e = parseRunOptions(runArgs, o); !e.empty()) return e;
    const Prepared p = prepare(o);
    if (!p.inputs) return p.error;
    return {};
}

std::vector<Point> shardOf(std::vector<Point> points, unsigned long long shard, unsigned long long shards) {
    const unsigned long long n = points.size();
    const auto first = static_cast<std::ptrdiff_t>(n * (shard - 1) / shards);
    const auto last = static_cast<std::ptrdiff_t>(n * shard / shards);
    points.erase(points.begin() + last, points.end());
    points.erase(points.begin(), points.begin() + first);
    return points;
}

std::vector<Point> gridPoints(const GridOptions& g) {
    std::size_t total = 1;
    for (const Axis& a : g.axes) total *= a.values.size();
    bool json = false;
    for (std::size_t i = 0; i + 1 < g.common.size(); ++i)
        if (g.common[i] == "--format") json = g.common[i + 1] == "json";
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
            if (++at[a] < g.axes[a].values.size()) break;
            at[a] = 0;
        }
    }
    return points;
}

std::string shellLine(const std::string& program, const std::vector<std::string>& args) {
    const auto quoted = [](const std::string& w) {
        const bool plain = !w.empty() && std::all_of(w.begin(), w.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   std::string_view("_./=:+-,%@").find(c) != std::string_view::npos;
        });
        if (plain) return w;
        std::string q = "'";
        for (char c : w) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    std::string line = quoted(program) + " run";
    for (const std::string& a : args) line += ' ' + quoted(a);
    return line;
}

namespace {

using Record = std::vector<std::string>;

// RFC 4180 records, LF or CRLF line ends; none when the text is no CSV.
std::optional<std::vector<Record>> csvRecords(std::string_view text) {
    std::vector<Record> records;
    Record record;
    std::string field;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
                if (i + 1 < text.size() && std::string_view(",\r\n").find(text[i + 1]) == std::string_view::npos)
                    return std::nullopt;
            }
            continue;
        }
        any = true;
        if (c == '"') {
            if (!field.empty()) return std::nullopt;
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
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
    if (quoted) return std::nullopt;
    if (any) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
}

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

// A file name as a cell of the table: a byte that is no UTF-8 as U+FFFD, so
// that the table stays a UTF-8 text.
std::string nameCell(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t n = utf8Length(name, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(name.substr(i, n));
            i += n;
        }
    }
    return out;
}

// The status cell of a JSON result: "status": "..." as jsonText writes it.
std::optional<std::string> jsonStatus(std::string_view text) {
    const std::string_view key = "\n  \"status\": \"";
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t end = text.find("\",\n", at + key.size());
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(text.substr(at + key.size(), end - at - key.size()));
}

}  // namespace

bool wholeResult(const std::string& file, bool& ok) {
    std::string text;
    bool missing = false;
    if (!readWholeFile(file, kResultFileMaxBytes, text, missing).empty()) return false;
    const std::string version = programVersion();
    if (text.starts_with("{\n")) {
        // A JSON result: one object, its version first, its status second.
        const auto status = jsonStatus(text);
        ok = status && *status == "ok";
        return text.ends_with("\n}\n") && text.starts_with("{\n  \"version\": \"" + version + "\",\n") && status;
    }
    const auto records = csvRecords(text);
    if (!records || records->size() != 2 || (*records)[0].size() != (*records)[1].size() ||
        (*records)[0].empty() || (*records)[0][0] != "version" || (*records)[1][0] != version || !text.ends_with('\n'))
        return false;
    const auto& h = (*records)[0];
    const auto at = std::find(h.begin(), h.end(), "status");
    if (at == h.end()) return false;
    ok = (*records)[1][static_cast<std::size_t>(at - h.begin())] == "ok";
    return true;
}

int runGrid(const std::vector<Point>& points, unsigned jobs, std::optional<std::time_t> date, std::ostream& err,
            bool resume) {
    // The folder before the first point: one message rather than one per
    // point after computing them all. What a killed run left there goes.
    if (!points.empty()) {
        const std::string& first = points.front().file;
        const std::size_t slash = first.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : first.substr(0, slash);
        int failure = 0;
        if (const std::string reason = probeFolder(folder, &failure); !reason.empty()) {
            err << said("grid", folder + ": no result file can be written there: " + reason);
            return environmentError(failure) ? kExitEnvironment : kExitBad;
        }
        removeStaleTemporaries(folder);
    }
    if (jobs == 0) jobs = usableProcessors();
    jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, std::max<std::size_t>(1, points.size())));
    // The points' estimates share as many run slots as there are threads, so
    // that the grid never runs more runs at once than it was given.
    RunSlots slots(jobs);
    std::vector<int> status(points.size(), kExitDone);
    std::vector<std::string> messages(points.size());
    std::vector<char> skipped(points.size(), 0);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::size_t done = 0, failed = 0, shownPercent = 0, run = 0;
    const auto start = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < jobs; ++t)
            pool.emplace_back([&] {
                for (std::size_t i; !stop && (i = next.fetch_add(1)) < points.size();) {
                    bool ok = false;
                    if (resume && wholeResult(points[i].file, ok)) {
                        skipped[i] = 1;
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
                    const std::size_t percent = done * 100 / points.size();
                    if (percent != shownPercent || done == points.size()) {
                        shownPercent = percent;
                        const double seconds =
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                        err << "grid: " << done << '/' << points.size() << " points, " << failed << " failed";
                        if (run > 0 && seconds > 0) {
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
        worst = std::max(worst, status[i]);
    }
    if (stop) {
        err << said("grid", "stopped at the first file that could not be written; run again with --resume when mended");
        worst = kExitEnvironment;
    }
    return worst;
}


namespace {

// A result of run --format json: the flat object jsonText writes, as the
// header and the row its CSV would have; none when it is no such object.
std::optional<std::vector<Record>> jsonRecords(std::string_view t) {
    std::size_t i = 0;
    const auto blanks = [&] {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\n' || t[i] == '\r' || t[i] == '\t')) ++i;
    };
    const auto string = [&](std::string& out) {
        if (i >= t.size() || t[i] != '"') return false;
        for (++i; i < t.size() && t[i] != '"'; ++i) {
            if (t[i] != '\\') {
                out += t[i];
                continue;
            }
            if (++i >= t.size()) return false;
            if (t[i] == 'u') {
                unsigned code = 0;
                const auto r = std::from_chars(t.data() + i + 1, t.data() + std::min(t.size(), i + 5), code, 16);
                if (r.ptr != t.data() + i + 5) return false;
                i += 4;
                // Only the code points jsonText escapes: control bytes and bytes that are no UTF-8.
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x100) {
                    out += "\xEF\xBF\xBD";
                } else {
                    return false;
                }
            } else if (t[i] == '"' || t[i] == '\\' || t[i] == '/') {
                out += t[i];
            } else {
                return false;
            }
        }
        if (i >= t.size()) return false;
        ++i;
        return true;
    };
    Record names, cells;
    blanks();
    if (i >= t.size() || t[i++] != '{') return std::nullopt;
    for (blanks(); i < t.size() && t[i] != '}';) {
        std::string name, value;
        if (!string(name)) return std::nullopt;
        blanks();
        if (i >= t.size() || t[i++] != ':') return std::nullopt;
        blanks();
        if (i < t.size() && t[i] == '"') {
            if (!string(value)) return std::nullopt;
            // As the CSV writes a text: a number stays, any other is made safe.
            if (!bareNumber(value, '.')) value = csvSafeText(value);
        } else if (t.substr(i, 4) == "null") {
            i += 4;
        } else {
            const std::size_t end = t.find_first_of(",}\n ", i);
            value = std::string(t.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
            if (value.empty() || !bareNumber(value, '.')) return std::nullopt;
            i += value.size();
        }
        names.push_back(std::move(name));
        cells.push_back(std::move(value));
        blanks();
        if (i < t.size() && t[i] == ',') {
            ++i;
            blanks();
        }
    }
    if (i >= t.size()) return std::nullopt;
    ++i;
    blanks();
    if (i != t.size()) return std::nullopt;
    return std::vector<Record>{std::move(names), std::move(cells)};
}

}  // namespace

int mergeFiles(const std::vector<std::string>& files, std::string& table, std::string& err,
               const std::vector<std::string>& columns) {
    std::optional<Record> header;
    std::string headerFile;
    // Each file's row, or why it has none ("missing" for a missing file).
    std::vector<std::optional<Record>> rows;
    std::vector<std::string> why;
    for (const std::string& file : files) {
        std::string text;
        bool missing = false;
        rows.emplace_back();
        why.emplace_back();
        if (const std::string reason = readWholeFile(file, kResultFileMaxBytes, text, missing); !reason.empty()) {
            if (missing) {
                why.back() = "missing";
                continue;
            }
            // A device, a pipe or a folder among the names is a wrong
            // command line, not a point that failed.
            err = said("merge", file + ": cannot be read as a result file: " + reason);
            return kExitBad;
        }
        const bool json = text.starts_with("{");
        const auto records = json ? jsonRecords(text) : csvRecords(text);
        const bool result = records && records->size() == 2 && !(*records)[0].empty() &&
                            (*records)[0][0] == "version" && (*records)[0].size() == (*records)[1].size() &&
                            std::find((*records)[0].begin(), (*records)[0].end(), "status") != (*records)[0].end();
        if (!result) {
            // Empty or cut (a run killed while another tool copied it, a full
            // disk): a row saying so, the others merged.
            why.back() = text.empty() ? "unreadable: empty" : "unreadable: not a whole result of motus2-sim run";
            continue;
        }
        if (!header) {
            header = (*records)[0];
            headerFile = file;
        }
        if ((*records)[0] != *header) {
            err = said("merge", file + ": its columns differ from those of " + headerFile +
                                    " (another program version or other options)");
            return kExitBad;
        }
        rows.back() = (*records)[1];
    }
    if (!header) header = Record{"status"};
    const std::size_t statusAt =
        static_cast<std::size_t>(std::find(header->begin(), header->end(), "status") - header->begin());
    // The columns kept, in the order asked; every one by default.
    std::vector<std::size_t> kept;
    for (const std::string& c : columns) {
        const auto at = std::find(header->begin(), header->end(), c);
        if (at == header->end()) {
            err = said("merge", "--columns: no column " + c + " in " + (headerFile.empty() ? files.front() : headerFile));
            return kExitBad;
        }
        kept.push_back(static_cast<std::size_t>(at - header->begin()));
    }
    if (columns.empty())
        for (std::size_t i = 0; i < header->size(); ++i) kept.push_back(i);
    const auto chosen = [&](const Record& r) {
        Record out;
        for (std::size_t i : kept) out.push_back(r[i]);
        return out;
    };
    table = "file";
    for (std::size_t i : kept) {
        table += ',';
        appendCsvField(table, (*header)[i], CsvStyle::CommaPoint);
    }
    table += '\n';
    int status = kExitDone;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!rows[i]) {
            Record none(header->size());
            none[statusAt] = why[i];
            appendRecord(table, nameCell(files[i]), chosen(none));
            err += said("merge", files[i] + ": " + why[i]);
            status = kExitRunFailed;
            continue;
        }
        appendRecord(table, nameCell(files[i]), chosen(*rows[i]));
        if ((*rows[i])[statusAt] != "ok") {
            err += said("merge", files[i] + ": failed: " + (*rows[i])[statusAt]);
            status = kExitRunFailed;
        }
    }
    return status;
}

}  // namespace motus::batch
