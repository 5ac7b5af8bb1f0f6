// The batch command line of motus2-sim: one experiment file in, one results
// file out, the same bytes for the same input, so that GNU parallel or a job
// array can run thousands of variants.
//
//   run EXPERIMENT [--set KEY=VALUE]... [--kind 1|4|5] [--accuracy]
//       [--format csv|json] [--max-steps N] [--out FILE]
//   grid EXPERIMENT KEY=FROM:TO:N... [run options] [--out-dir DIR]
//       [--shard I/N] [--files | --run [--jobs N] [--resume]]
//   merge FILE... [--files-from FILE|-] [--out FILE]
//
// Exit status: 0 done, 1 a run failed (its message on standard error and in
// the status column), 2 a bad command line or file (one message, nothing
// written; rerunning cannot help), 75 the environment (a full disk, a folder
// not writable, standard output failing; rerunning later can help); killed
// by a signal, the process ends by that signal after removing its
// temporary files.
#pragma once

#include <ctime>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/batch_table.h"
#include "studies/accuracy.h"

namespace motus::batch {

inline constexpr int kExitDone = 0;
inline constexpr int kExitRunFailed = 1;
inline constexpr int kExitBad = 2;
// EX_TEMPFAIL of sysexits.h: a scheduler may try again.
inline constexpr int kExitEnvironment = 75;

enum class Format { Csv, Json };

struct RunOptions {
    std::string experiment;
    std::vector<std::string> sets;  // "KEY=VALUE", as given
    int kind = 0;                   // 1, 4 or 5; 0: the file's
    bool accuracy = false;
    Format format = Format::Csv;
    unsigned long long maxSteps = 0;  // 0: not given
    std::string out;                  // empty: standard output
    // The slots the estimate's runs share with other points' (a grid's);
    // none: the estimate's own, as many as the processors.
    RunSlots* slots = nullptr;
};

// The run subcommand's arguments (after "run"); empty on success, else the
// message.
std::string parseRunOptions(const std::vector<std::string>& args, RunOptions& o);

// Sets one input from "KEY=VALUE", KEY and VALUE as in an experiment file,
// the value one the run start can read (runValueReason); empty on success,
// else the message naming the key.
std::string applyOverride(FormInputs& in, std::string_view assignment);

// Why the run start could not read this text of a typed field, or empty: it
// reads each as a number, the powers of ten and NC0 as whole numbers from
// -32768 to 32767, the scales M and Mx as divisors, the step Dt above 0.
std::string runValueReason(Ctl field, std::string_view text);

// The experiment file read and the overrides applied, or the message.
struct Prepared {
    std::optional<FormInputs> inputs;
    std::string error;
    std::string warning;  // the file's unknown keys, skipped
};
Prepared prepare(const RunOptions& o);

// Runs the experiment as "Начать" would on the form holding these inputs,
// with the accuracy estimate when asked; date is written when given.
ResultRow runExperiment(const FormInputs& in, const RunOptions& o, std::optional<std::time_t> date);

// The columns of the accuracy estimate, appended to the row.
void appendAccuracy(ResultRow& row, const AccuracyEstimate& e);

// The whole run subcommand; writes the results file (or standard output)
// and the messages. Returns the exit status.
int runCommand(const std::vector<std::string>& args, std::string& out, std::string& err,
               std::optional<std::time_t> date, RunSlots* slots = nullptr);

// A grid's axis: KEY=FROM:TO:N, N values from FROM to TO, evenly spaced.
struct Axis {
    std::string key;
    std::vector<std::string> values;  // as bare numbers of the file
};
std::string parseAxis(std::string_view axisText, Axis& axis);
// The most points a grid may have.
inline constexpr unsigned long long kMaxGridPoints = 1'000'000;

struct GridOptions {
    std::string program;             // what the command lines start with
    std::vector<std::string> common;  // run options every point gets
    std::string experiment;
    std::vector<Axis> axes;
    std::string outDir = ".";
    bool files = false;  // print the result files' names instead
    bool run = false;    // run the points here
    unsigned jobs = 0;   // threads for run; 0: usableProcessors()
    bool resume = false;  // skip the points whose result file is whole
    unsigned long long shard = 1, shards = 1;  // --shard I/N: the I-th of N shares
};
std::string parseGridOptions(const std::vector<std::string>& args, GridOptions& g);

// The points of the grid in order, the first axis the slowest: each the
// run subcommand's arguments (after "run") and its result file.
struct Point {
    std::vector<std::string> args;
    std::string file;
};
std::vector<Point> gridPoints(const GridOptions& g);
// The points of shard I of N: the I-th of N shares in order, as equal as
// whole points allow.
std::vector<Point> shardOf(std::vector<Point> points, unsigned long long shard, unsigned long long shards);
// A command line for a POSIX shell.
std::string shellLine(const std::string& program, const std::vector<std::string>& args);

// Whether a result file is whole: one written by this version of run, a
// header and a row (CSV) or one object (JSON); ok tells its status.
bool wholeResult(const std::string& file, bool& ok);

// Runs the points on `jobs` threads (0: usableProcessors()), the runs of
// their estimates in as many shared slots; progress and every failed point on
// err. The folder of the first point is checked first. With resume a point
// whose result file is whole is not run again. Returns the exit status: 0
// when every point ran, 1 when one failed, 2 when one could not start, 75
// when a file could not be written for a reason of the environment.
int runGrid(const std::vector<Point>& points, unsigned jobs, std::optional<std::time_t> date, std::ostream& err,
            bool resume = false);

// Joins result files (CSV or JSON) into one table, a column "file" first:
// one header, the rows in the order given, only the columns named (all when
// none); a missing file gives a row with the status "missing", an empty or
// cut one a row with the status "unreadable: ...". Those and the failed
// points are named in err. Returns the exit status: 0 all done, 1 a point
// missing, unreadable or failed, 2 a name that is no file (a folder, a pipe,
// a device), a result whose columns differ from the first's, or a column
// that is none.
int mergeFiles(const std::vector<std::string>& files, std::string& table, std::string& err,
               const std::vector<std::string>& columns = {});

// Whether motus2-sim's first argument names a subcommand (run, grid, merge)
// or asks for --help or --version; anything else is the scenario driver's.
bool isSubcommand(std::string_view arg);
// The whole command line after the program's name (program: as it was
// called, for the grid's command lines); the exit status.
int batchMain(const std::string& program, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// A message as one line for standard error: its line breaks (a message
// box's, or in a file name) as blanks.
std::string oneLine(std::string_view text);
// "motus2-sim COMMAND: MESSAGE" and a line end, the message on one line.
std::string said(std::string_view command, std::string_view message);

// SOURCE_DATE_EPOCH, when set: false when it is no number of seconds.
bool sourceDateEpoch(std::optional<std::time_t>& date);

}  // namespace motus::batch
