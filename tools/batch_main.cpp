// motus2-sim's subcommands and its --help and --version.
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "tools/batch.h"
#include "ui/core/file_write.h"
#include "ui/core/experiment_file.h"
#include "ui/core/version.h"

namespace motus::batch {

namespace {

// The text is printed as it stands, line breaks and indents included. Its options must be kept in
// step with parseRunOptions, parseGridOptions and merge, which do the actual parsing.
constexpr const char* kHelp = R"(Usage:
  motus2-sim [--max-events N] [--decimal-point] [SCENARIO]
  motus2-sim run EXPERIMENT.motus2 [--set KEY=VALUE]... [--kind 1|4|5]
             [--accuracy] [--format csv|json] [--max-steps N] [--out FILE]
  motus2-sim grid EXPERIMENT.motus2 KEY=FROM:TO:N [KEY=FROM:TO:N]...
             [run options] [--out-dir DIR] [--files | --run [--jobs N]]
  motus2-sim merge FILE... [--out FILE]
  motus2-sim --help | --version

Motus2 without a window: computational experiments in point-mass dynamics.

SCENARIO (a file, or standard input) runs a scenario of the driver against a
window without a toolkit and prints what a user would see (README, "The
headless driver").

run   opens the experiment file as "Файл" > "Открыть…" does, sets the inputs
      given by --set (KEY and VALUE as in the file: Text7=12.5, Check16=1,
      Frame2=Option4, Text26='"1,5 м"'), runs it as "Начать" does and writes
      one results file: the program's version, every input, the travel time
      and the six integrals of the kind, the 22 read-outs of the state, the
      energy balance E - E0, the crossing of the end condition and the
      number of steps.
      --kind K       the trajectory kind: 1 straight, 4 arc, 5 free (Frame2)
      --accuracy     add the accuracy estimate: the results at Dt, Dt/2 and
                     Dt/4, the observed order and the error of each
      --format F     csv (default: a header line and one row, comma and
                     decimal point) or json (one object)
      --max-steps N  end the run after N steps: with "до Xk, Yk, R2" ticked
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
                     this process may use (taskset, a Slurm allocation) or
                     --jobs N, progress on standard error
merge joins result files of run into one table on standard output (or
      --out FILE): a column "file" first, one header, the rows in the order
      of the files; a missing file gives a row with the status "missing".

Exit status: 0 done; 1 a run failed (its message on standard error and in
the status column) or, for merge, a point is missing or failed; 2 a bad
command line or file (one message, nothing written).

The date (column "date", UTC) is written only when SOURCE_DATE_EPOCH is set,
so that the same input gives the same bytes.
)";

std::string versionLine() { return std::string("motus2-sim ") + programVersion() + '\n'; }

// Checks the whole command before anything is printed, then either runs the points in this process
// or lists them. The program's name matters only for the list, since --run calls runCommand
// directly.
int grid(const std::string& program, const std::vector<std::string>& args, std::optional<std::time_t> date,
         std::ostream& out, std::ostream& err) {
    GridOptions g;
    if (std::string e = parseGridOptions(args, g); !e.empty()) {
        err << said("grid", e);
        return kExitBad;
    }
    g.program = program;
    const std::vector<Point> points = gridPoints(g);
    if (g.run) return runGrid(points, g.jobs, date, err);
    // One line per point in grid order. File names are printed bare, while a command line is
    // quoted for the shell.
    for (const Point& p : points) out << (g.files ? p.file : shellLine(g.program, p.args)) << '\n';
    return kExitDone;
}

// Joins the files named and writes the table to out or to the --out file; of several --out the
// last counts. Bad arguments or a bad input file end the command before either is written.
int merge(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    std::string target;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << said("merge", "--out needs a file name");
                return kExitBad;
            }
            target = args[++i];
        } else if (!args[i].empty() && args[i][0] != '-') {
            files.push_back(args[i]);
        } else {
            err << said("merge", args[i] + ": unknown option");
            return kExitBad;
        }
    }
    if (files.empty()) {
        err << said("merge", "no result files");
        return kExitBad;
    }
    std::string table, messages;
    const int status = mergeFiles(files, table, messages);
    // kExitBad means there is no table. With kExitRunFailed there is one, with rows for the
    // missing and failed points, so the code goes on to write it.
    if (status == kExitBad) {
        err << messages;
        return status;
    }
    if (target.empty()) {
        out << table;
    } else if (const std::string reason = writeFileReplacing(target, table); !reason.empty()) {
        // When the table cannot be written this message replaces those about single points.
        err << said("merge", writeFailedMessage(target, reason));
        return kExitBad;
    }
    // Missing and failed points are reported once the table is out, and the exit status still
    // tells of them.
    err << messages;
    return status;
}

}  // namespace

// These are the words batchMain acts on. Keep the two in step, because batchMain answers any other
// word with its "no such subcommand" message.
bool isSubcommand(std::string_view arg) {
    return arg == "run" || arg == "grid" || arg == "merge" || arg == "--help" || arg == "-h" || arg == "--version";
}

// Returns false only for a malformed value. With the variable unset it succeeds and leaves date as
// it was, which is empty in batchMain, so the results get no date column.
bool sourceDateEpoch(std::optional<std::time_t>& date) {
    const char* e = std::getenv("SOURCE_DATE_EPOCH");
    if (!e) return true;
    const std::size_t n = std::strlen(e);
    // A variable set to nothing is refused, not taken as unset. strspn admits digits alone, so no
    // sign or space passes, and 18 digits stay below the limit of a 64-bit integer, about 9.2e18,
    // so strtoll cannot overflow.
    if (n == 0 || n > 18 || std::strspn(e, "0123456789") != n) return false;
    date = static_cast<std::time_t>(std::strtoll(e, nullptr, 10));
    return true;
}

// Results go to out, messages to err, and the return value is the exit status of the process.
// --help and --version are answered before the environment is looked at, so they work with a
// malformed SOURCE_DATE_EPOCH too.
int batchMain(const std::string& program, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Without arguments the verb is empty, matches nothing and ends in the error at the bottom.
    const std::string verb = args.empty() ? std::string() : args.front();
    if (verb == "--help" || verb == "-h") {
        out << kHelp;
        return kExitDone;
    }
    if (verb == "--version") {
        out << versionLine();
        return kExitDone;
    }
    std::optional<std::time_t> date;
    // Tested once for all subcommands, before any work, even for merge, which does not use the
    // date.
    if (!sourceDateEpoch(date)) {
        err << said("", "SOURCE_DATE_EPOCH is not a number of seconds");
        return kExitBad;
    }
    // The offset is 0 for an empty list, since begin() + 1 would then lie past the end.
    const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    if (verb == "run") {
        std::string text, messages;
        const int status = runCommand(rest, text, messages, date);
        // The text can hold a row even when the status is a failure, because a failed run is
        // written with its message in the status column. With --out it is empty.
        out << text;
        err << messages;
        return status;
    }
    if (verb == "grid") return grid(program, rest, date, out, err);
    if (verb == "merge") return merge(rest, out, err);
    err << said("", verb + ": no such subcommand (run, grid, merge)");
    return kExitBad;
}

}  // namespace motus::batch
