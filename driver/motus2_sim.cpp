// motus2-sim: runs a scenario against the headless window and prints what a
// user would see. The harness of the scenario tests.
//
//   set CONTROL TEXT     tick CONTROL 0|1     select CONTROL     press CONTROL
//   after N ACTION       limit N              close
//   print CONTROL...     state NAME...        drawing SURFACE      count SURFACE
//   accuracy             choose-step [TOL]    launch-along-guide
//   fit-oscillogram-scale
//   principles energy|time FROM TO N         principles export FILE semicolon|comma
//   variations time|energy [N [EPS]]
//   open FILE            save FILE            export results FILE semicolon|comma
//   record FILE semicolon|comma               record off
//   show FILE [N|N-M]... list DIR             grow FILE BYTES
//
// drawing prints the operations drawn on a plot since the last look at it,
// count only how many there were. accuracy runs the accuracy estimate on the
// form as it stands and prints its step counts, one line per result (values
// at Dt, Dt/2, Dt/4, order, error), the energy drifts and the crossings;
// "-" marks what is empty, a failed run's message is printed once; then the
// largest energy drifts with their scales, the values at the crossing, whether
// each row converges and the verdict. choose-step halves the step until every
// result at the crossing is within the relative tolerance TOL (1E-6 when
// none) and prints "choose-step: DT STEPS" or "choose-step: not reached DT
// REASON", then the estimate of the last level.
// principles energy|time FROM TO N compares the principles on a family of
// N arcs (X4 from FROM to TO), the straight guide and the free path, one
// line a guide; principles export FILE semicolon|comma writes its table.
// variations time|energy [N [EPS]] varies the free path by N modes (5 when
// none) up to EPS metres (1 % of the start-end distance) and prints a line
// a mode with its first and second variations, the kinetic focus and the
// verdict.
// launch-along-guide is "Расчёт" > "Пуск вдоль направляющей" and prints
// what the status bar then says as "status: TEXT"; like a press it may
// follow "after N". fit-oscillogram-scale is "Вид" > "Подобрать масштаб
// осциллограммы" and prints its status the same way. A warning of a run prints "warning: TEXT" when raised.
//
// open, save, export and record are the menu "Файл"; like a press they may
// follow "after N" to act during a run, and a failure prints its message. A
// recording that starts or stops prints "recording: on" or "recording: off",
// as the menu's check mark shows it; what it holds is written out whenever
// a press's run loop has ended with no run left going, as in the window. FILE is the rest of the line (before
// the style), relative to the working directory: the scenario tests run each
// scenario in a fresh empty one, with the fixtures of tests/scenarios/files/
// copied into its files/.
//
// show prints a file as "FILE| line", or only the lines of the ranges given
// as "FILE:N| line": a byte-order mark as <BOM>, a carriage return as <CR>,
// other control bytes as <XX>, and a last line without its line end followed
// by <no newline>. list prints the names in a folder, sorted. grow appends
// line ends to a file until it holds BYTES, for a file too big to open that
// is not kept in the tree.
//
// The date of an export is SOURCE_DATE_EPOCH (seconds since 1970) when that
// is set, so that a scenario's output is the same on every run; else the
// clock.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "headless/headless_window.h"
#include "model/number_text.h"
#include "files/csv.h"
#include "headless/recording_surface.h"
#include "headless/state_fields.h"
#include "driver/batch.h"
#include "driver/principles_verb.h"
#include "driver/variations_verb.h"
#include "studies/accuracy.h"
#include "program/program.h"

namespace {

using motus::Ctl;
using motus::CtlKind;

enum class Op {
    Set, Tick, Select, Press, After, Limit, Close, Print, State, Drawing, Count, Accuracy, ChooseStep,
    Open, Save, Export, Record, RecordOff, Show, List, Grow, Launch, FitScale, Principles, Variations
};

struct Action {
    Op op{};
    Ctl control = Ctl::None;
    std::string text;  // set: the text; tick: "0" or "1"; open, save, export, record: the file
    motus::CsvStyle style = motus::CsvStyle::CommaPoint;  // export, record
};

struct LineRange {
    unsigned long long first = 0, last = 0;
};

struct Line {
    int number = 0;
    Op op{};
    Action action;                  // set, tick, select, press, close; after: the action
    unsigned long long count = 0;   // after, limit
    std::vector<std::string> names; // print, state; show, list, grow: the file
    std::vector<LineRange> ranges;  // show
    double tolerance = 0;           // choose-step
};

struct Scheduled {
    unsigned long long due;
    Action action;
};

bool parseCount(const std::string& word, unsigned long long& out) {
    if (word.empty() || word.size() > 18) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    out = std::stoull(word);
    return out >= 1;
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<Ctl> controlOfKind(const std::string& name, std::initializer_list<CtlKind> kinds) {
    const auto c = motus::controlByName(name);
    if (!c) return std::nullopt;
    for (CtlKind k : kinds)
        if (motus::info(*c).kind == k) return c;
    return std::nullopt;
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Splits "FILE STYLE" into the file and the CSV style.
bool fileAndStyle(const std::string& rest, Action& a) {
    const std::string r = trimmed(rest);
    const auto sp = r.find_last_of(" \t");
    if (sp == std::string::npos) return false;
    const std::string style = r.substr(sp + 1);
    if (style == "semicolon")
        a.style = motus::CsvStyle::SemicolonComma;
    else if (style == "comma")
        a.style = motus::CsvStyle::CommaPoint;
    else
        return false;
    a.text = trimmed(r.substr(0, sp));
    return !a.text.empty();
}

// Parses a set/tick/select/press/close line or a file command into an action.
bool parseAction(const std::string& line, Action& a) {
    const auto sp = line.find(' ');
    const std::string verb = line.substr(0, sp);
    const std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
    const auto w = words(rest);
    if (verb == "open" || verb == "save") {
        a = {verb == "open" ? Op::Open : Op::Save, Ctl::None, trimmed(rest)};
        return !a.text.empty();
    }
    if (verb == "export") {
        a.op = Op::Export;
        return !w.empty() && w[0] == "results" && fileAndStyle(rest.substr(rest.find("results") + 7), a);
    }
    if (verb == "record") {
        if (w.size() == 1 && w[0] == "off") {
            a = {Op::RecordOff, Ctl::None, ""};
            return true;
        }
        a.op = Op::Record;
        return fileAndStyle(rest, a);
    }
    if (verb == "close" || verb == "launch-along-guide" || verb == "fit-oscillogram-scale") {
        a.op = verb == "close" ? Op::Close : verb == "launch-along-guide" ? Op::Launch : Op::FitScale;
        return w.empty();
    }
    if (verb == "set") {
        // The text is everything after one space following the name; it may be empty.
        const auto sp2 = rest.find(' ');
        const std::string name = rest.substr(0, sp2);
        const auto c = controlOfKind(name, {CtlKind::Text});
        if (!c) return false;
        a = {Op::Set, *c, sp2 == std::string::npos ? "" : rest.substr(sp2 + 1)};
        return true;
    }
    if (verb == "tick") {
        if (w.size() != 2 || (w[1] != "0" && w[1] != "1")) return false;
        const auto c = controlOfKind(w[0], {CtlKind::Check});
        if (!c) return false;
        a = {Op::Tick, *c, w[1]};
        return true;
    }
    if (verb == "select" || verb == "press") {
        if (w.size() != 1) return false;
        const bool sel = verb == "select";
        const auto c = controlOfKind(w[0], {sel ? CtlKind::Option : CtlKind::Button});
        if (!c) return false;
        a = {sel ? Op::Select : Op::Press, *c, ""};
        return true;
    }
    return false;
}

// show FILE [N | N-M]...: the ranges of lines are the trailing words that
// read as such.
bool parseShow(const std::string& words, Line& l) {
    l.op = Op::Show;
    std::string rest = trimmed(words);
    std::vector<LineRange> ranges;
    for (;;) {
        const auto last = rest.find_last_of(" \t");
        if (last == std::string::npos) break;
        const std::string word = rest.substr(last + 1);
        const auto dash = word.find('-');
        LineRange r;
        if (!parseCount(word.substr(0, dash), r.first)) break;
        r.last = r.first;
        if (dash != std::string::npos && (!parseCount(word.substr(dash + 1), r.last) || r.last < r.first)) break;
        ranges.insert(ranges.begin(), r);
        rest = trimmed(rest.substr(0, last));
    }
    l.names = {rest};
    l.ranges = std::move(ranges);
    return !rest.empty();
}

// A line of a study (accuracy, choose-step, principles, variations): none
// when the verb is none of them, else whether the line reads.
std::optional<bool> parseStudyLine(const std::string& verb, const std::string& rest, const std::vector<std::string>& w,
                                   Line& l) {
    if (verb == "accuracy") {
        l.op = Op::Accuracy;
        return w.empty();
    }
    if (verb == "choose-step") {
        // choose-step [TOL]: a tolerance from 1E-9 to 1E-3, 1E-6 when none.
        l.op = Op::ChooseStep;
        l.tolerance = motus::kDefaultTolerance;
        if (w.empty()) return true;
        if (w.size() != 1) return false;
        char* end = nullptr;
        l.tolerance = std::strtod(w[0].c_str(), &end);
        return end && *end == 0 && l.tolerance >= 1e-9 && l.tolerance <= 1e-3;
    }
    if (verb == "principles") {
        l.op = Op::Principles;
        l.names = {rest};
        return motus::parsePrinciplesCommand(rest).has_value();
    }
    if (verb == "variations") {
        l.op = Op::Variations;
        l.names = {rest};
        return motus::parseVariationsCommand(rest).has_value();
    }
    return std::nullopt;
}

// A line that looks at the window, the state, a plot or the files (print,
// state, drawing, count, list, show, grow): none when the verb is none of
// them, else whether the line reads.
std::optional<bool> parseLookLine(const std::string& verb, const std::string& rest, const std::vector<std::string>& w,
                                  Line& l, const motus::State& probe) {
    if (verb == "print") {
        l.op = Op::Print;
        for (const auto& n : w)
            if (!controlOfKind(n, {CtlKind::Text, CtlKind::Check, CtlKind::Option})) return false;
        l.names = w;
        return !w.empty();
    }
    if (verb == "state") {
        l.op = Op::State;
        for (const auto& n : w)
            if (!motus::stateValue(probe, n)) return false;
        l.names = w;
        return !w.empty();
    }
    if (verb == "drawing" || verb == "count") {
        l.op = verb == "drawing" ? Op::Drawing : Op::Count;
        l.names = w;
        return w.size() == 1 && (w[0] == "Picture1" || w[0] == "Picture2");
    }
    if (verb == "list") {
        l.op = Op::List;
        l.names = {trimmed(rest)};
        return !l.names[0].empty();
    }
    if (verb == "show") return parseShow(rest, l);
    if (verb == "grow") {
        l.op = Op::Grow;
        const std::string file = trimmed(rest);
        const auto last = file.find_last_of(" \t");
        if (last == std::string::npos || !parseCount(file.substr(last + 1), l.count)) return false;
        l.names = {trimmed(file.substr(0, last))};
        return true;
    }
    return std::nullopt;
}

bool parseLine(const std::string& raw, Line& l, const motus::State& probe) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto sp = line.find(' ');
    const std::string verb = line.substr(0, sp);
    const std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
    const auto w = words(rest);
    if (verb == "after") {
        l.op = Op::After;
        if (w.size() < 2 || !parseCount(w[0], l.count)) return false;
        const auto actionStart = line.find(w[1], line.find(w[0], sp) + w[0].size());
        return parseAction(line.substr(actionStart), l.action);
    }
    if (verb == "limit") {
        l.op = Op::Limit;
        return w.size() == 1 && parseCount(w[0], l.count);
    }
    if (const std::optional<bool> study = parseStudyLine(verb, rest, w, l)) return *study;
    if (const std::optional<bool> look = parseLookLine(verb, rest, w, l, probe)) return *look;
    if (!parseAction(line, l.action)) return false;
    l.op = l.action.op;
    return true;
}

std::string escaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n' || text[i] == '\r') {
            out += "\\n";
            continue;
        }
        out += text[i];
    }
    return out;
}

class Driver {
public:
    Driver(char sep, unsigned long long maxEvents, std::optional<std::time_t> date)
        : win_(sep), program_(win_, picture1_, picture2_), maxEvents_(maxEvents) {
        win_.onMessage = [](std::string_view t) { std::cout << "message: " << escaped(t) << '\n' << std::flush; };
        program_.onWarning = [](std::string_view t) { std::cout << "warning: " << escaped(t) << '\n' << std::flush; };
        win_.onEvents = [this](unsigned long long n) { return events(n); };
        if (date) program_.now = [d = *date] { return d; };
        program_.onRecordingChanged = [this] {
            std::cout << "recording: " << (program_.recording() ? "on" : "off") << '\n' << std::flush;
        };
        program_.load();
    }

    // Returns false when the line cannot be carried out.
    bool run(const Line& l) {
        switch (l.op) {
            case Op::After:
                scheduled_.push_back({win_.eventCount() + l.count, l.action});
                return true;
            case Op::Limit:
                limitAt_ = win_.eventCount() + l.count;
                return true;
            case Op::Print:
                for (const auto& n : l.names) {
                    const Ctl c = *motus::controlByName(n);
                    if (motus::info(c).kind == CtlKind::Text)
                        std::cout << n << '=' << win_.text(c) << '\n';
                    else
                        std::cout << n << '=' << (win_.checked(c) ? 1 : 0) << '\n';
                }
                return true;
            case Op::State:
                for (const auto& n : l.names)
                    std::cout << n << '=' << *motus::stateValue(program_.experiment.st, n) << '\n';
                return true;
            case Op::Drawing:
                for (const auto& op : surface(l.names[0]).take()) std::cout << op << '\n';
                return true;
            case Op::Count:
                std::cout << l.names[0] << ": " << surface(l.names[0]).take().size() << " operations\n";
                return true;
            case Op::Accuracy:
                printAccuracy(motus::estimateAccuracy(motus::captureInputs(win_)));
                return true;
            case Op::ChooseStep: {
                const motus::StepChoice c = motus::chooseStep(motus::captureInputs(win_), l.tolerance);
                if (c.reached)
                    std::cout << "choose-step: " << point17(c.step) << ' ' << c.steps << '\n';
                else
                    std::cout << "choose-step: not reached " << point17(c.step) << ' ' << c.reason << '\n';
                printAccuracy(c.estimate);
                return true;
            }
            case Op::Principles:
                motus::runPrinciplesCommand(*motus::parsePrinciplesCommand(l.names[0]), win_, principles_,
                                            program_.now ? program_.now() : std::time(nullptr), std::cout);
                return true;
            case Op::Variations:
                motus::runVariationsCommand(*motus::parseVariationsCommand(l.names[0]), win_, std::cout);
                return true;
            case Op::Show:
                show(l.names[0], l.ranges);
                return true;
            case Op::List:
                list(l.names[0]);
                return true;
            case Op::Grow:
                return grow(l.names[0], l.count);
            default:
                if (!win_.mainOpen()) return false;
                perform(l.action);
                std::cout << std::flush;
                return true;
        }
    }

private:
    // 17 significant digits and a decimal point; "-" for none.
    static std::string point17(std::optional<double> v) { return v ? motus::number17(*v, '.') : "-"; }

    static void printAccuracy(const motus::AccuracyEstimate& e) {
        std::vector<std::string> shown;
        for (const auto& r : e.runs)
            if (!r.ok && !r.message.empty() && std::find(shown.begin(), shown.end(), r.message) == shown.end()) {
                shown.push_back(r.message);
                std::cout << "message: " << escaped(r.message) << '\n';
            }
        // The warnings of the run at the form's step, as its window run raises them.
        for (const std::string& w : e.runs[0].warnings) std::cout << "warning: " << escaped(w) << '\n';
        const auto each = [&](auto&& value) {
            std::string out;
            for (const auto& r : e.runs) out += ' ' + point17(r.ok ? std::optional<double>(value(r)) : std::nullopt);
            return out;
        };
        std::cout << "accuracy: kind " << e.kind << " steps";
        for (const auto& r : e.runs) std::cout << ' ' << r.steps;
        std::cout << '\n';
        for (int i = 0; i < motus::kResultCount; ++i) {
            const auto& row = e.rows[static_cast<std::size_t>(i)];
            std::cout << "accuracy: " << motus::resultName(static_cast<motus::Result>(i))
                      << each([i](const motus::AccuracyRun& r) { return r.values[static_cast<std::size_t>(i)]; })
                      << ' ' << point17(row.order) << ' ' << point17(row.error) << '\n';
        }
        std::cout << "accuracy: energy" << each([](const motus::AccuracyRun& r) { return r.energy; }) << '\n';
        std::cout << "accuracy: crossing";
        for (const auto& r : e.runs) std::cout << ' ' << point17(r.ok ? r.crossing : std::nullopt);
        std::cout << '\n';
        std::cout << "accuracy: energy-worst" << each([](const motus::AccuracyRun& r) { return r.energyWorst; })
                  << " scale" << each([](const motus::AccuracyRun& r) { return r.energyScale; }) << '\n';
        for (int i = 0; i < motus::kResultCount; ++i) {
            const auto& row = e.atCrossing[static_cast<std::size_t>(i)];
            std::cout << "accuracy: at-crossing " << motus::resultName(static_cast<motus::Result>(i)) << each([i](const motus::AccuracyRun& r) {
                return r.atCrossing ? std::optional<double>((*r.atCrossing)[static_cast<std::size_t>(i)]) : std::nullopt;
            }) << ' ' << point17(row.order) << ' ' << point17(row.error) << '\n';
        }
        for (const auto* rows : {&e.rows, &e.atCrossing})
            for (int i = 0; i < motus::kResultCount; ++i) {
                const auto& row = (*rows)[static_cast<std::size_t>(i)];
                std::cout << "accuracy: status " << (rows == &e.atCrossing ? "at-crossing " : "")
                          << motus::resultName(static_cast<motus::Result>(i)) << ' '
                          << (row.converges() ? "сходится" : "не сходится") << '\n';
            }
        std::cout << "accuracy: verdict " << motus::verdictText(e, '.') << '\n' << std::flush;
    }

    // The file's bytes as they are, line by line, all or the lines of the
    // ranges (then with their numbers); what is not printable shown by name.
    static void show(const std::string& path, const std::vector<LineRange>& ranges) {
        std::ifstream f(path, std::ios::binary);
        if (!f) {
            std::cout << path << (std::filesystem::exists(path) ? ": cannot read\n" : ": no such file\n");
            return;
        }
        const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        unsigned long long number = 1;
        const auto prefix = [&] { return ranges.empty() ? path + "| " : path + ':' + std::to_string(number) + "| "; };
        const auto wanted = [&] {
            if (ranges.empty()) return true;
            for (const LineRange& r : ranges)
                if (number >= r.first && number <= r.last) return true;
            return false;
        };
        std::size_t i = 0;
        std::string line = prefix();
        if (bytes.starts_with(motus::kByteOrderMark)) {
            line += "<BOM>";
            i = motus::kByteOrderMark.size();
        }
        for (; i < bytes.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (c == '\n') {
                if (wanted()) std::cout << line << '\n';
                ++number;
                line = prefix();
            } else if (c == '\r') {
                line += "<CR>";
            } else if (c < 0x20 || c == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "<%02X>", c);
                line += hex;
            } else {
                line += static_cast<char>(c);
            }
        }
        if (line != prefix() && wanted()) std::cout << line << "<no newline>\n";
        std::cout << std::flush;
    }

    static void list(const std::string& dir) {
        std::error_code ec;
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
        if (ec) {
            std::cout << dir << ": cannot list (" << ec.message() << ")\n";
            return;
        }
        std::sort(names.begin(), names.end());
        std::cout << dir << ":";
        for (const auto& n : names) std::cout << ' ' << n;
        std::cout << '\n' << std::flush;
    }

    static bool grow(const std::string& path, unsigned long long bytes) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        if (ec || size > bytes) return false;
        std::ofstream f(path, std::ios::binary | std::ios::app);
        f << std::string(bytes - size, '\n');
        return static_cast<bool>(f.flush());
    }

    motus::RecordingSurface& surface(const std::string& name) { return name == "Picture1" ? picture1_ : picture2_; }

    void perform(const Action& a) {
        switch (a.op) {
            case Op::Set: win_.setText(a.control, a.text); break;
            case Op::Tick: win_.setChecked(a.control, a.text == "1"); break;
            case Op::Select: win_.select(a.control); break;
            case Op::Press: program_.press(a.control); break;
            case Op::Close: win_.closeAll(); break;
            case Op::Open: program_.openExperiment(a.text); break;
            case Op::Save: program_.saveExperiment(a.text); break;
            case Op::Export: program_.exportResults(a.text, a.style); break;
            case Op::Record: program_.startRecording(a.text, a.style); break;
            case Op::RecordOff: program_.stopRecording(); break;
            case Op::Launch: std::cout << "status: " << program_.launchAlongGuide() << '\n'; break;
            case Op::FitScale: std::cout << "status: " << program_.fitOscillogramScale() << '\n'; break;
            default: break;
        }
    }

    bool events(unsigned long long n) {
        // Actions due now, in the order of their lines; a press may run a
        // nested loop whose own processings come first.
        for (std::size_t i = 0; i < scheduled_.size();) {
            if (scheduled_[i].due == n) {
                const Action a = scheduled_[i].action;
                scheduled_.erase(scheduled_.begin() + static_cast<long>(i));
                if (win_.mainOpen()) perform(a);
                i = 0;
                continue;
            }
            ++i;
        }
        if (n >= maxEvents_ && win_.mainOpen()) {
            std::cout << "limit: " << maxEvents_ << " events\n";
            win_.closeAll();
        }
        if (limitAt_ == n) {
            limitAt_ = 0;
            return false;
        }
        return win_.mainOpen();
    }

    motus::HeadlessWindow win_;
    motus::RecordingSurface picture1_, picture2_;
    motus::Program program_;
    unsigned long long maxEvents_;
    std::vector<Scheduled> scheduled_;
    std::optional<motus::PrinciplesResult> principles_;  // the last family
    unsigned long long limitAt_ = 0;
};

int usage() {
    std::cerr << "usage: motus2-sim [--max-events N] [--decimal-point] [SCENARIO]\n";
    return 2;
}

// SOURCE_DATE_EPOCH, the reproducible-builds convention: a fixed date for
// what the program would take from the clock.
bool sourceDate(std::optional<std::time_t>& date) {
    const char* e = std::getenv("SOURCE_DATE_EPOCH");
    if (!e) return true;
    unsigned long long seconds = 0;
    if (std::strcmp(e, "0") != 0 && !parseCount(e, seconds)) return false;
    date = static_cast<std::time_t>(seconds);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && motus::batch::isSubcommand(argv[1]))
        return motus::batch::batchMain(argv[0], std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    unsigned long long maxEvents = 10000000;
    char sep = ',';
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--max-events") == 0 && i + 1 < argc) {
            if (!parseCount(argv[++i], maxEvents)) return usage();
        } else if (std::strcmp(argv[i], "--decimal-point") == 0) {
            sep = '.';
        } else if (argv[i][0] != '-' && !file) {
            file = argv[i];
        } else {
            return usage();
        }
    }
    std::ifstream f;
    if (file) {
        f.open(file);
        if (!f) {
            std::cerr << "motus2-sim: cannot read " << file << '\n';
            return 2;
        }
    }
    std::istream& in = file ? static_cast<std::istream&>(f) : std::cin;

    // Read and check the whole scenario before any of it runs.
    const motus::State probe;
    std::vector<Line> lines;
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const auto first = raw.find_first_not_of(" \t\r");
        if (first == std::string::npos || raw[first] == '#') continue;
        Line l;
        l.number = number;
        if (!parseLine(raw, l, probe)) {
            std::cerr << "motus2-sim: line " << number << ": cannot read: " << raw << '\n';
            return 2;
        }
        lines.push_back(std::move(l));
    }

    std::optional<std::time_t> date;
    if (!sourceDate(date)) {
        std::cerr << "motus2-sim: SOURCE_DATE_EPOCH is not a number of seconds\n";
        return 2;
    }
    Driver driver(sep, maxEvents, date);
    for (const Line& l : lines) {
        if (!driver.run(l)) {
            std::cerr << "motus2-sim: line " << l.number << ": "
                      << (l.op == Op::Grow ? "cannot grow the file" : "the main window is closed") << '\n';
            return 2;
        }
    }
    std::cout << std::flush;
    return 0;
}
