// motus2-sim's subcommands and its --help and --version.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>

#include "driver/batch.h"
#include "driver/text_catalogue.h"
#include "files/file_write.h"
#include "files/experiment_file.h"
#include "model/version.h"

namespace motus::batch {

namespace {

// A raw string, so its quotes and line breaks print as typed; batchMain writes it unchanged for
// --help and -h. The option names, accepted values and exit statuses told here are decided in code
// such as parseRunOptions and merge, and nothing ties the two together: a change there has to be
// repeated here by hand.
constexpr const char* kHelp = R"(Usage:
  motus2-sim [--max-events N] [--decimal-point] [SCENARIO]
  motus2-sim run EXPERIMENT.motus2 [--set KEY=VALUE]... [--kind 1|4|5]
             [--accuracy] [--format csv|json] [--max-steps N] [--out FILE]
  motus2-sim grid EXPERIMENT.motus2 KEY=FROM:TO:N [KEY=FROM:TO:N]...
             [run options] [--out-dir DIR] [--shard I/N]
             [--files | --run [--jobs N] [--resume]]
  motus2-sim merge [FILE]... [--files-from LIST|-] [--columns A,B,...]
             [--out FILE]
  motus2-sim --help | --version

Motus2 without a window: computational experiments in point-mass dynamics.

SCENARIO (a file, or standard input) runs a scenario of the driver against a
window without a toolkit and prints what a user would see (README, "The
headless driver").

run   opens the experiment file as "File" > "Open…" does, sets the inputs
      given by --set (KEY and VALUE as in the file: Text7=12.5, Check16=1,
      Frame2=Option4, Text26='"1,5"'), runs it as "Start" does and writes
      one results file: the program's version, every input, the travel time
      and the six integrals of the kind, the 22 read-outs of the state, the
      energy balance E - E0, the crossing of the end condition and the
      number of steps.
      --kind K       the trajectory kind: 1 straight, 4 arc, 5 free (Frame2)
      --accuracy     add the accuracy estimate: the results at Dt, Dt/2 and
                     Dt/4, the observed order and the error of each
      --format F     csv (default: a header line and one row, comma and
                     decimal point) or json (one object)
      --max-steps N  end the run after N steps: with "to Xk, Yk, R2" ticked
                     (Check16 = 1) reaching N is a failure; unticked the run
                     ends there (and needs N)
      --out FILE     the results file, written whole or not at all (default:
                     standard output)
grid  prints one "motus2-sim run" command line per point of the grid, the
      first axis the slowest, each writing DIR/point-NNNN.csv (DIR is
      --out-dir, "." by default), for GNU parallel or a job array to run.
      The run options above are given to every point.
      --files        print the points' result files instead, in order
      --run          run the points here, one thread for each processor
                     this process may use (taskset, a Slurm allocation,
                     no more than SLURM_CPUS_PER_TASK) or --jobs N, progress
                     with rate and time left on standard error; the folder
                     is checked before the first point
      --resume       with --run: skip the points whose result file is whole
      --shard I/N    only the I-th of N equal shares of the points, in order
                     (one Slurm array task or GNU parallel job each)
      Every value of an axis and of --set is checked as the run start reads
      it before anything runs (N = 1 needs FROM = TO; the step Dt above 0).
merge joins result files of run (CSV or JSON) into one table on standard
      output (or --out FILE): a column "file" first, one header, the rows
      in the order of the files; a missing file gives a row with the status
      "missing", an empty or cut one "unreadable: ...".
      --files-from L the names, one a line, from the file L (- standard
                     input): any count, blanks in names
      --columns A,B  only these columns after "file"
No command writes over one of its inputs (the same file by name or link).

Exit status: 0 done; 1 a run failed (its message on standard error and in
the status column) or, for merge, a point is missing, unreadable or failed;
2 a bad command line or file (one message, nothing written; rerunning cannot
help); 75 the environment failed: a full disk, a folder not writable,
standard output not written (rerunning later can help; grid --run --resume
keeps what is done). SIGINT and SIGTERM remove the temporary files first.

Every message is in English whatever the locale (LANG), and so is the
reason of a failed run in the status column of its results file (a file
of an earlier version, as its column "version" tells, may hold it in
Russian); scenarios keep the window's Russian texts. Captions are quoted as
the window in English shows them.

The date (column "date", UTC) is written only when SOURCE_DATE_EPOCH is set,
so that the same input gives the same bytes.
)";

std::string versionLine() { return std::string("motus2-sim ") + programVersion() + '\n'; }

// Standard output written and flushed: a full disk or a closed pipe is a
// failure the scheduler must see, not a short table with exit 0.
bool outputFailed(std::ostream& out, std::ostream& err, const char* command) {
    // The stream itself tells only that it failed, not why, so errno is cleared first: a nonzero
    // value after the flush then belongs to the flush and not to some earlier call.
    errno = 0;
    out.flush();
    // A stream keeps its failed state, so this test also catches a << that failed before the
    // flush.
    if (out) return false;
    // Saved at once, since building the message below may change errno.
    const int e = errno;
    // When an earlier write already failed, flush does nothing and errno stays 0; EIO then stands
    // in, so that the message still has a reason.
    err << said(command, "standard output could not be written: " + systemErrorText(e ? e : EIO));
    return true;
}

// The output that is one of the inputs, or none.
std::optional<std::string> inputAt(const std::string& target, const std::vector<std::string>& inputs) {
    struct stat t {};
    // A target that stat cannot reach, as when it does not exist yet, is taken to match no input.
    if (::stat(target.c_str(), &t) != 0) return std::nullopt;
    for (const std::string& in : inputs) {
        struct stat s {};
        // The pair of device and inode identifies the file itself, so another spelling of the
        // path, a symbolic link or a hard link all match. An input that stat cannot reach is
        // passed over here. The name comes back as the user gave it, for the message.
        if (::stat(in.c_str(), &s) == 0 && s.st_dev == t.st_dev && s.st_ino == t.st_ino) return in;
    }
    return std::nullopt;
}

// Parses the options, lists the points, refuses a point that would land on the experiment, and
// then does one of three things: runs the points through runGrid, prints their result files, or
// prints one command line for each. Both refusals come before any point is run or printed.
int grid(const std::string& program, const std::vector<std::string>& args, std::optional<std::time_t> date,
         std::ostream& out, std::ostream& err) {
    GridOptions g;
    if (std::string e = parseGridOptions(args, g); !e.empty()) {
        err << said("grid", e);
        return kExitBad;
    }
    g.program = program;
    // The grid is laid out whole and then cut to this shard, so a point belongs to the full grid
    // whichever shard handles it. The check and the output below see this shard's points alone.
    const std::vector<Point> points = shardOf(gridPoints(g), g.shard, g.shards);
    // No point may write over the experiment it runs.
    struct stat e {};
    // If stat fails on the experiment, the comparison is skipped and the points go on to the next
    // step.
    if (::stat(g.experiment.c_str(), &e) == 0)
        for (const Point& p : points) {
            struct stat f {};
            if (::stat(p.file.c_str(), &f) == 0 && f.st_dev == e.st_dev && f.st_ino == e.st_ino) {
                err << said("grid", p.file + ": is the experiment file " + g.experiment +
                                        " (the same file); choose another --out-dir");
                return kExitBad;
            }
        }
    // runGrid is not given the output stream; it reports on err, and its result is the exit status
    // as it stands.
    if (g.run) return runGrid(points, g.jobs, date, err, g.resume);
    for (const Point& p : points) {
        out << (g.files ? p.file : shellLine(g.program, p.args)) << '\n';
        // After one failed write the stream refuses the rest too, so a long grid stops here and
        // outputFailed reports it once.
        if (!out) break;
    }
    return outputFailed(out, err, "grid") ? kExitEnvironment : kExitDone;
}

// A list of file names, one a line (LF or CRLF), blank lines skipped.
std::string readList(const std::string& from, std::vector<std::string>& files) {
    std::string text;
    if (from == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        // A list may come through a pipe (a shell's <(...)): read it whole,
        // waiting for its writer; a device or a folder is no list.
        bool missing = false;
        // The largest uintmax_t as the limit means that a list may have any length. A non-empty
        // result is the reason of the failure, returned before any name is added to files.
        if (std::string reason = readWholeFile(from, std::numeric_limits<std::uintmax_t>::max(), text, missing, true);
            !reason.empty())
            return reason;
    }
    // For "a\r\n\r\nb" the line breaks are at 2 and 4: the first pass adds "a", the second finds
    // an empty line and skips it, and the third, with no break left, takes end = 6 and adds "b".
    // pos then becomes 7 and the loop ends.
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // One carriage return at the end is dropped as part of CRLF; blanks stay, as they may
        // belong to the name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) files.push_back(std::move(line));
        pos = end + 1;
    }
    return {};
}

// Reads the arguments from left to right, so names given directly and names from lists keep their
// order on the command line, which is the order passed to mergeFiles. The table is built whole in
// memory before anything is written, so a refusal leaves the output untouched.
int merge(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files, columns, lists;
    std::string target;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--columns") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << said("merge", "--columns needs the names of columns, separated by commas");
                return kExitBad;
            }
            // The increment consumes the value; otherwise the next pass would take it for a file
            // name. A second --columns adds to the first.
            const std::string list = args[++i];
            // The bound is <= so that a trailing comma counts: "A," gives "A" and then, at pos = 2
            // = size, an empty name. For "A,B" the last search finds no comma, min turns that into
            // 3, and pos = 4 ends the loop. Empty names go on to mergeFiles.
            for (std::size_t pos = 0; pos <= list.size();) {
                const std::size_t comma = std::min(list.find(',', pos), list.size());
                columns.push_back(list.substr(pos, comma - pos));
                pos = comma + 1;
            }
        } else if (args[i] == "--out") {
            // An empty name is refused because an empty target means standard output further down.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << said("merge", "--out needs a file name");
                return kExitBad;
            }
            target = args[++i];
        } else if (args[i] == "--files-from") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << said("merge", "--files-from needs a file of names, or - for standard input");
                return kExitBad;
            }
            const std::string from = args[++i];
            // Standard input has no name to compare with the target, so only real list files are
            // remembered for inputAt.
            if (from != "-") lists.push_back(from);
            if (const std::string reason = readList(from, files); !reason.empty()) {
                err << said("merge", "--files-from " + from + ": " + reason);
                return kExitBad;
            }
        } else if (!args[i].empty() && args[i][0] != '-') {
            // A word that begins with '-' counts as an option here. A line of a --files-from list
            // is not tested for this, so such a name can come in that way.
            files.push_back(args[i]);
        } else {
            err << said("merge", args[i] + ": unknown option");
            return kExitBad;
        }
    }
    // Also reached when the lists held nothing but blank lines.
    if (files.empty()) {
        err << said("merge", "no result files");
        return kExitBad;
    }
    if (!target.empty()) {
        // The lists of names are inputs too.
        std::vector<std::string> inputs = files;
        inputs.insert(inputs.end(), lists.begin(), lists.end());
        // Tested before mergeFiles reads anything, so a target that is one of the inputs is
        // refused while that input is still whole.
        if (const auto in = inputAt(target, inputs)) {
            err << said("merge", target + ": is the input " + *in + " (the same file); nothing written");
            return kExitBad;
        }
    }
    std::string table, messages;
    const int status = mergeFiles(files, table, messages, columns);
    // With kExitBad the table is dropped and the messages alone are shown. Any other status, even
    // one that reports failed points, still has its table written below.
    if (status == kExitBad) {
        err << messages;
        return status;
    }
    int failure = 0;
    if (target.empty()) {
        out << table;
        if (outputFailed(out, err, "merge")) return kExitEnvironment;
    } else if (const std::string reason = writeFileReplacing(target, table, &failure); !reason.empty()) {
        err << said("merge", writeFailedMessage(target, reason));
        // failure is filled in by writeFileReplacing; environmentError sorts it into trouble that
        // a later attempt may get past and a target that is simply wrong.
        return environmentError(failure) ? kExitEnvironment : kExitBad;
    }
    // The messages about the points follow a delivered table; if writing it failed, that error is
    // the one reported.
    err << messages;
    return status;
}

}  // namespace

// These are the words that batchMain compares its first argument with, -h included; a new verb has
// to be added in both places.
bool isSubcommand(std::string_view arg) {
    return arg == "run" || arg == "grid" || arg == "merge" || arg == "--help" || arg == "-h" || arg == "--version";
}

// Returns false only for a value that is set but malformed. An unset variable is a success that
// leaves date as it was, which for batchMain means no date column.
bool sourceDateEpoch(std::optional<std::time_t>& date) {
    const char* e = std::getenv("SOURCE_DATE_EPOCH");
    if (!e) return true;
    const std::size_t n = std::strlen(e);
    // Digits only, so a sign, a blank or an empty value is refused. Eighteen digits stay below the
    // limit of a 64-bit long long, about 9.2e18, so strtoll cannot overflow.
    if (n == 0 || n > 18 || std::strspn(e, "0123456789") != n) return false;
    date = static_cast<std::time_t>(std::strtoll(e, nullptr, 10));
    return true;
}

// Help and version are answered first and so do not depend on the environment; then come the
// signal handling, the date and the choice of the verb. With no arguments the verb is empty,
// matches nothing and ends in kExitBad.
int batchMain(const std::string& program, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The batch's own words are English; the core's reasons come in English
    // too, so that no line mixes two languages.
    const EnglishTexts english;
    const std::string verb = args.empty() ? std::string() : args.front();
    if (verb == "--help" || verb == "-h" || verb == "--version") {
        out << (verb == "--version" ? versionLine() : std::string(kHelp));
        return outputFailed(out, err, "") ? kExitEnvironment : kExitDone;
    }
    // Done before any verb can start writing a file.
    installRemovalOnSignal();
    std::optional<std::time_t> date;
    // Checked for every verb that gets this far, so a malformed value stops merge as well,
    // although merge takes no date.
    if (!sourceDateEpoch(date)) {
        err << said("", "SOURCE_DATE_EPOCH is not a number of seconds");
        return kExitBad;
    }
    // With empty args, begin() + 1 would lie beyond end(), hence the 0.
    const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    if (verb == "run") {
        std::string text, messages;
        const int status = runCommand(rest, text, messages, date);
        // Printed whatever the status: a failed run still has its row of results. With --out the
        // text is empty.
        out << text;
        err << messages;
        // A failed standard output outranks the run's own status, since the row did not arrive.
        return outputFailed(out, err, "run") ? kExitEnvironment : status;
    }
    if (verb == "grid") return grid(program, rest, date, out, err);
    if (verb == "merge") return merge(rest, out, err);
    err << said("", verb + ": no such subcommand (run, grid, merge)");
    return kExitBad;
}

}  // namespace motus::batch
