// One experiment run from the command line: the file read as "Открыть…"
// reads it, the overrides checked by the file's own rules, the run made as
// "Начать" makes it, and the results written as one row.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "headless/headless_window.h"
#include "model/number_text.h"
#include "headless/recording_surface.h"
#include "model/readout_table.h"
#include "model/trajectory_kind.h"
#include "driver/batch.h"
#include "files/experiment_file.h"
#include "files/file_write.h"
#include "studies/batch_point.h"
#include "files/results_export.h"
#include "files/utf8.h"
#include "model/translate.h"
#include "model/version.h"

namespace motus::batch {

namespace {

// The experiment is read as a window with the decimal point would read it;
// the run parses both marks alike, so the results do not depend on it.
constexpr char kSeparator = '.';

// A count of 1 or more, digits only.
bool parseCount(std::string_view word, unsigned long long& out) {
    // At most 18 digits fit an unsigned long long, which is why the result of from_chars needs no
    // check.
    if (word.empty() || word.size() > 18 || !std::all_of(word.begin(), word.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return false;
    std::from_chars(word.data(), word.data() + word.size(), out);
    // Zero is refused, so a maxSteps of 0 can go on meaning "not given" in prepare and
    // runExperiment.
    return out >= 1;
}

// Compares the whole name, case included; a null result means that the key is no input, and the
// caller must test for it.
const InputInfo* inputByKey(std::string_view key) {
    for (const InputInfo& i : kInputs)
        if (info(i.id).name == key) return &i;
    return nullptr;
}

// The row of the results table for a kind.
std::size_t kindRow(int kind) {
    // Kinds other than straight and arc share the last row, 2.
    return isKind(kind, TrajectoryKind::Straight) ? 0 : isKind(kind, TrajectoryKind::Arc) ? 1 : 2;
}

// What the program wrote into an output field, or what it shows.
void output(ResultRow& row, std::string name, Window& w, Ctl c, bool ok) {
    // A failed run still gets the column, with no number in it, so rows of good and failed runs
    // have the same columns.
    if (!ok) return row.number(std::move(name), std::nullopt);
    // The number that was written is preferred to the text on show; the text is used when there is
    // no such number.
    if (const auto v = w.writtenNumber(c)) return row.number(std::move(name), *v);
    row.text(std::move(name), w.currentText(c));
}

}  // namespace

std::string oneLine(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR of a CRLF is dropped and its LF becomes the blank, so "a\r\nb" gives "a b" with
        // one blank; a lone CR or LF gives a blank of its own.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i] == '\n' || text[i] == '\r' ? ' ' : text[i];
    }
    return out;
}

// said("run", "x") gives "motus2-sim run: x" and said("", "x") gives "motus2-sim: x", each with a
// line break. The message passes through oneLine, so one call makes one line.
std::string said(std::string_view command, std::string_view message) {
    return "motus2-sim" + std::string(command.empty() ? "" : " ") + std::string(command) + ": " + oneLine(message) + '\n';
}

// Fills o from left to right and returns the first complaint, or an empty string. After a
// complaint o may be half filled and should not be used. The assignments of --set are only
// collected here; prepare has them checked against the experiment.
std::string parseRunOptions(const std::vector<std::string>& args, RunOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--set" || a == "--kind" || a == "--format" || a == "--max-steps" || a == "--out") {
            if (!hasValue) return a + " needs a value";
            // The next word is the value whatever it looks like, even if it begins with "--".
            const std::string& v = args[++i];
            if (a == "--set") {
                o.sets.push_back(v);
            } else if (a == "--kind") {
                if (v != "1" && v != "4" && v != "5") return "--kind " + v + ": the kind is 1, 4 or 5";
                // A second --kind is refused, while a repeated --format, --max-steps or --out
                // replaces the earlier one.
                if (o.kind) return "--kind given twice";
                // The test above leaves one digit, so '4' - '0' = 4.
                o.kind = v[0] - '0';
            } else if (a == "--format") {
                if (v != "csv" && v != "json") return "--format " + v + ": the format is csv or json";
                o.format = v == "csv" ? Format::Csv : Format::Json;
            } else if (a == "--max-steps") {
                if (!parseCount(v, o.maxSteps)) return "--max-steps " + v + ": not a number of steps";
            } else {
                // An empty o.out means standard output, so an empty name cannot be allowed to pass
                // for it.
                if (v.empty()) return "--out needs a file name";
                o.out = v;
            }
        } else if (a == "--accuracy") {
            o.accuracy = true;
        } else if (!a.empty() && a[0] != '-' && o.experiment.empty()) {
            // The first word without a dash is the experiment; a second one finds the place taken
            // and gets its own message below.
            o.experiment = a;
        } else {
            return a.empty() || a[0] == '-' ? a + ": unknown option" : a + ": only one experiment file";
        }
    }
    if (o.experiment.empty()) return "no experiment file";
    return {};
}

// Tells why the run could not use this text in this field, or returns an empty string. The parse
// depends on the field, and the reason begins with the field's name, so that a caller can put its
// own prefix before it.
std::string runValueReason(Ctl c, std::string_view text) {
    const std::string name(info(c).name);
    // Quotes at most 40 bytes of the value, with "..." when it was longer, so that a huge value
    // cannot swamp the message.
    const std::string shown = "\"" + oneLine(text.substr(0, 40)) + (text.size() > 40 ? "...\"" : "\"");
    // These four fields are read as 16-bit whole numbers, so 1.5 or 40000 is refused here though
    // it would pass as a number below.
    if (c == Ctl::Text21 || c == Ctl::Text22 || c == Ctl::Text23 || c == Ctl::Text28) {
        const ParsedInt p = parseInt16(text);
        if (p.status != ParseStatus::Ok)
            return name + ": " + shown + " is no whole number from -32768 to 32767, which the run reads here";
        return {};
    }
    const ParsedNumber p = parseNumber(text);
    if (p.status == ParseStatus::NotANumber) return name + ": " + shown + " is no number, which the run reads here";
    if (p.status == ParseStatus::Overflow || !std::isfinite(p.value))
        return name + ": " + shown + " is beyond the range of numbers";
    // Only zero is refused for the two scales, so -2 passes; the step below must be positive, so
    // both 0 and -0.1 are refused there.
    if ((c == Ctl::Text3 || c == Ctl::Text29) && p.value == 0) return name + ": the scale is a divisor and cannot be 0";
    if (c == Ctl::Text54 && !(p.value > 0)) return name + ": the step Dt must be above 0";
    return {};
}

// Changes the one input named by the assignment and returns an empty string, or returns the reason
// and leaves the form as it was: every check comes before the first write to in.
std::string applyOverride(FormInputs& in, std::string_view assignment) {
    // The split is at the first '=', so a value may hold further ones: "Text26=a=b" has the key
    // Text26 and the value "a=b".
    const auto eq = assignment.find('=');
    // Without an '=' eq is npos and the key becomes the whole word, which the message below then
    // quotes.
    const std::string key(assignment.substr(0, eq));
    if (eq == std::string_view::npos) return "--set " + key + ": no '=' between the key and the value";
    const InputInfo* input = inputByKey(key);
    if (!input)
        return "--set " + key + ": no such input; the keys are those of an experiment file (Text1, Check16, Frame2, ...)";
    const std::string_view value = assignment.substr(eq + 1);
    // One line of a file: a line break would make the value a line of its own.
    if (value.find_first_of("\r\n") != std::string_view::npos) return "--set " + key + ": a line break in the value";
    // The value is judged as the reader judges that line of a file.
    std::string file = std::string(kExperimentFormatName) + ' ' + std::to_string(kExperimentFormatVersion) + '\n';
    file += key + " = " + std::string(value) + '\n';
    const ExperimentRead r = parseExperiment(file, in.separator);
    if (!r.inputs) {
        const std::string lineTwo = lineReason(2, "");
        std::string reason = r.reason;
        if (reason.starts_with(lineTwo)) reason.erase(0, lineTwo.size());
        return "--set " + key + ": " + reason;
    }
    // r.inputs is a whole form read from a single assignment, so its other fields say nothing
    // about the user's experiment. Just the field of this key is copied from it.
    const Ctl c = input->id;
    switch (info(c).kind) {
        case CtlKind::Text:
            if (std::string e = runValueReason(c, r.inputs->texts[index(c)]); !e.empty()) return "--set " + e;
            in.texts[index(c)] = r.inputs->texts[index(c)];
            break;
        case CtlKind::Check: in.selected[index(c)] = r.inputs->selected[index(c)]; break;
        default:
            // All options of the frame are copied, not just the chosen one: this clears the option
            // selected before, which would otherwise stay set beside the new one.
            for (const ControlInfo& o : kControls)
                if (o.kind == CtlKind::Option && o.frame == c) in.selected[index(o.id)] = r.inputs->selected[index(o.id)];
            break;
    }
    return {};
}

// Builds the form to run: the experiment, then the overrides, then --kind. p.inputs is set only at
// the end, so an empty one means failure, with the reason in p.error; runCommand relies on this.
Prepared prepare(const RunOptions& o) {
    Prepared p;
    const ExperimentRead r = readExperimentFile(o.experiment, kSeparator);
    if (!r.inputs) {
        p.error = openFailedMessage(o.experiment, r.reason);
        return p;
    }
    FormInputs in = *r.inputs;
    std::vector<std::string> keys;
    for (const std::string& s : o.sets) {
        // The keys are compared before the assignment is checked. A repeated key is an error
        // rather than a silent win for the last one, and the same goes for Frame2 beside --kind,
        // as both choose the kind.
        const std::string key = s.substr(0, s.find('='));
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
            p.error = "--set " + key + ": given twice";
            return p;
        }
        keys.push_back(key);
        if (o.kind && key == "Frame2") {
            p.error = "--set Frame2: the kind is given by --kind too";
            return p;
        }
        if (std::string e = applyOverride(in, s); !e.empty()) {
            p.error = std::move(e);
            return p;
        }
    }
    // Sets the option of the wanted kind and clears those of the others: with 4, the comparison is
    // true for 4 and false for the rest.
    if (o.kind)
        for (int kind : kTrajectoryKinds) in.selected[index(kindOption(kind))] = kind == o.kind;
    // Judged after the overrides, so --set Check16=1 can cure an experiment saved without it, and
    // --set Check16=0 needs --max-steps.
    if (!in.selected[index(Ctl::Check16)] && o.maxSteps == 0) {
        p.error = "Check16 = 0: the run would not end; tick \"" + translated("Form1", "до Xk, Yk, R2") +
                  "\" (--set Check16=1) or give --max-steps N";
        return p;
    }
    // Unknown keys do not stop the run; runCommand prints the warning and goes on.
    if (!r.unknownKeys.empty()) p.warning = unknownKeysMessage(o.experiment, r.unknownKeys);
    p.inputs = std::move(in);
    return p;
}

// Runs the form once, decides whether that counts as a success and lays the outcome out as named
// columns. The order of the calls on row is the order in which the columns are added, and a failed
// run keeps the result columns without values.
ResultRow runExperiment(const FormInputs& in, const RunOptions& o, std::optional<std::time_t> date) {
    const bool toEnd = in.selected[index(Ctl::Check16)];
    // Without --max-steps the accuracy study's cap applies, so a run that misses its end condition
    // still stops. With Check16 off, prepare has made sure that a number of steps was given.
    const unsigned long long cap = o.maxSteps ? o.maxSteps : kAccuracyStepCap;
    const int kind = trajectoryKind(in.selected);

    PointRun run(in, cap);
    HeadlessWindow& win = run.window();
    const bool capped = run.capped();
    const State& st = run.state();
    // k is the index into E and E0 for the energy balance below.
    const int k = st.TrajKind;
    const RunOutcome& outcome = st.lastOutcome;
    // The first message the run showed, as a file of many runs names it.
    std::string message =
        win.messages().empty() ? std::string() : translated("Messages", win.messages().front().c_str());
    // Reaching the cap is a failure only when the end condition was asked for; with Check16 off it
    // is the intended end. A message shown by the run itself comes first, being closer to the
    // cause.
    if (message.empty() && toEnd && capped)
        message = fill(translated("Accuracy", "Достигнут предел %1 шагов"), {std::to_string(cap)});
    const bool ended = outcome.end == RunEnd::EndCondition;
    // Catches a run that stopped with neither a message nor the cap and yet did not meet its end
    // condition.
    if (message.empty() && toEnd && !ended) message = translated("Batch", "расчёт кончился, не дойдя до условия конца");
    // Success is defined by the absence of a message, so a new kind of failure must set message
    // before this line.
    const bool ok = message.empty();
    const unsigned long long steps = outcome.steps;

    std::optional<AccuracyEstimate> estimate;
    // The estimate starts from the form and not from the run above, with the same cap, and is made
    // even if that run failed; it has its own status column.
    if (o.accuracy) estimate = estimateAccuracy(in, {}, {}, cap, o.slots);
    std::optional<double> crossing;
    // A crossing is reported only for a good run that stopped at the end condition; otherwise its
    // column stays without a value.
    if (ok && ended && run.crossing()) crossing = *run.crossing();

    ResultRow row;
    row.ok = ok;
    row.message = message;
    row.text("version", programVersion());
    if (date) {
        std::tm tm{};
        // UTC, so the time zone of the machine does not alter the row: 0 gives
        // 1970-01-01T00:00:00Z.
        gmtime_r(&*date, &tm);
        char buf[32];
        row.text("date", std::string(buf, std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm)));
    }
    row.text("status", ok ? "ok" : oneLine(message));
    row.text("kind", std::to_string(kind));
    // A double holds whole numbers exactly up to 2^53, about 9.0e15.
    row.number("steps", static_cast<double>(steps));
    for (const InputInfo& input : kInputs) {
        const Ctl c = input.id;
        const std::string name(info(c).name);
        switch (info(c).kind) {
            case CtlKind::Text: {
                const std::string& t = in.texts[index(c)];
                // Text that bareNumber can read as a number is written in its form; anything else
                // is written as it stands in the field.
                row.text(name, bareNumber(t, in.separator).value_or(t));
                break;
            }
            case CtlKind::Check: row.text(name, in.selected[index(c)] ? "1" : "0"); break;
            // A frame is written as the name of its selected option, such as Option4, the form
            // that --set takes.
            default: row.text(name, std::string(info(selectedOption(c, in)).name)); break;
        }
    }
    // Each result has one field per kind; kindRow picks the field that belongs to the kind of this
    // run.
    for (int i = 0; i < kResultCount; ++i)
        output(row, std::string("result.") + resultName(static_cast<Result>(i)), win,
               kResultColumns[i].rows[kindRow(kind)], ok);
    for (const StateReadout& r : kStateReadouts) output(row, "readout." + std::string(r.label), win, r.field, ok);
    // The balance needs a good run and an index of at least 1; otherwise the column stays empty.
    row.number("energy.E-E0", ok && k >= 1 ? std::optional<double>(st.E[k] - st.E0[k]) : std::nullopt);
    row.number("crossing", crossing);
    if (estimate) appendAccuracy(row, *estimate);
    return row;
}

void appendAccuracy(ResultRow& row, const AccuracyEstimate& e) {
    // The status is that of the first run in the estimate that failed, with its message, or a
    // general text if it left none.
    std::string status = "ok";
    for (const AccuracyRun& r : e.runs)
        if (!r.ok) {
            status = r.message.empty() ? translated("Batch", "не дошёл до условия конца")
                                       : oneLine(translated("Messages", r.message.c_str()));
            break;
        }
    row.text("accuracy.status", status);
    // The names go with e.runs by position, so the runs must come in this order and there can be
    // no more than three.
    constexpr const char* kRuns[] = {"dt", "dt/2", "dt/4"};
    // Writes one column for each run, such as accuracy.steps.dt/2. value is called only for runs
    // that succeeded. It must return an optional, since the other branch of the conditional is
    // nullopt; that is why the lambdas below wrap plain numbers.
    const auto each = [&](const std::string& name, auto&& value) {
        for (std::size_t r = 0; r < e.runs.size(); ++r)
            row.number(name + '.' + kRuns[r], e.runs[r].ok ? value(e.runs[r]) : std::nullopt);
    };
    each("accuracy.steps", [](const AccuracyRun& r) { return std::optional<double>(static_cast<double>(r.steps)); });
    for (int i = 0; i < kResultCount; ++i) {
        const std::string name = std::string("accuracy.") + resultName(static_cast<Result>(i));
        each(name, [i](const AccuracyRun& r) { return std::optional<double>(r.values[static_cast<std::size_t>(i)]); });
        row.number(name + ".order", e.rows[static_cast<std::size_t>(i)].order);
        row.number(name + ".error", e.rows[static_cast<std::size_t>(i)].error);
    }
    each("accuracy.energy", [](const AccuracyRun& r) { return std::optional<double>(r.energy); });
    each("accuracy.crossing", [](const AccuracyRun& r) { return r.crossing; });
    // The values at the crossing, whether each row converges, the verdict.
    for (int i = 0; i < kResultCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::string name = std::string("accuracy.at-crossing.") + resultName(static_cast<Result>(i));
        // Here a run that succeeded may still have no values at the crossing, and its column is
        // then left empty.
        each(name, [at](const AccuracyRun& r) {
            return r.atCrossing ? std::optional<double>((*r.atCrossing)[at]) : std::nullopt;
        });
        row.number(name + ".order", e.atCrossing[at].order);
        row.number(name + ".error", e.atCrossing[at].error);
    }
    // Both tables go through one loop, and the address of the table tells which prefix its columns
    // get. The verdicts are texts, "1" or "0", after all the numbers.
    for (const auto* rows : {&e.rows, &e.atCrossing})
        for (int i = 0; i < kResultCount; ++i)
            row.text(std::string(rows == &e.atCrossing ? "accuracy.at-crossing." : "accuracy.") +
                         resultName(static_cast<Result>(i)) + ".converges",
                     (*rows)[static_cast<std::size_t>(i)].converges() ? "1" : "0");
    row.text("accuracy.verdict", oneLine(verdictText(e, '.')));
}

// Appends to out and err instead of printing, so the caller decides where the text goes, and
// returns the exit status. slots is handed on to the accuracy estimate.
int runCommand(const std::vector<std::string>& args, std::string& out, std::string& err,
               std::optional<std::time_t> date, RunSlots* slots) {
    RunOptions o;
    o.slots = slots;
    if (std::string e = parseRunOptions(args, o); !e.empty()) {
        err += said("run", e);
        return kExitBad;
    }
    const Prepared p = prepare(o);
    if (!p.inputs) {
        err += said("run", p.error);
        return kExitBad;
    }
    if (!p.warning.empty()) err += said("run", p.warning);
    // Checked before the run and again before the write, in case the name
    // was made a link to the experiment meanwhile.
    const auto overInput = [&] {
        if (o.out.empty() || !sameFile(o.out, o.experiment)) return false;
        err += said("run", o.out + ": is the experiment file " + o.experiment + " (the same file); nothing written");
        return true;
    };
    // Refused before the run, so that no long computation is spent on a result that may not be
    // written.
    if (overInput()) return kExitBad;
    const ResultRow row = runExperiment(*p.inputs, o, date);
    const std::string text = o.format == Format::Csv ? csvText(row) : jsonText(row);
    int failure = 0;
    if (o.out.empty()) {
        out += text;
    } else if (overInput()) {
        return kExitBad;
    } else if (const std::string reason = writeFileReplacing(o.out, text, &failure); !reason.empty()) {
        err += said("run", writeFailedMessage(o.out, reason));
        return environmentError(failure) ? kExitEnvironment : kExitBad;
    }
    // The row of a failed run has been delivered by now, with the reason in its status column. A
    // failed write returns earlier, so its status takes precedence over kExitRunFailed.
    if (!row.ok) {
        err += said("run", o.experiment + ": the run failed: " + row.message);
        return kExitRunFailed;
    }
    return kExitDone;
}

}  // namespace motus::batch
