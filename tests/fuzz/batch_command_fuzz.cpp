// Arbitrary command lines of motus2-sim's run, grid and merge over an
// arbitrary experiment file and an arbitrary result file, in a private folder
// that also holds a link to the experiment, a hard link to it named as a
// grid's first point, a named pipe and a list of files: the exit status is
// 0, 1, 2 or 75; a 2 comes with exactly one message and nothing written; no
// input is ever written over, whatever --out names; no temporary file stays;
// a run that ran wrote a result that merges; a merge that joined wrote a
// table. Runs are cut at 200 steps; grids run here up to 16 points and are
// printed up to some thousand.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/batch.h"

namespace {

namespace fs = std::filesystem;

struct Paths {
    std::string dir, experiment, result, out, outDir, missing, link, hard, fifo, list;
    std::vector<std::string> all() const { return {experiment, result, out, outDir, missing, link, hard, fifo, list, dir}; }
};

const Paths& paths() {
    static const Paths p = [] {
        const std::string d = (fs::temp_directory_path() / ("motus2-fuzz-batch-" + std::to_string(getpid()))).string();
        fs::create_directories(d);
        Paths q{d, d + "/exp.motus2", d + "/result.csv", d + "/out.csv", d + "/points", d + "/missing.csv",
                d + "/link.csv", d + "/point-0001.csv", d + "/fifo", d + "/list.txt"};
        if (::mkfifo(q.fifo.c_str(), 0600) != 0) std::abort();
        return q;
    }();
    return p;
}

// The files whose bytes a command must leave as they were when it takes them
// as inputs: the experiment (by any of its three names) and the result.
struct Snapshot {
    std::string experiment, result;
};

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
    if (!f.flush()) std::abort();
}

std::string readBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

[[noreturn]] void fail(const char* what, const std::vector<std::string>& args, const std::string& err) {
    std::fprintf(stderr, "%s\nargs:", what);
    for (const std::string& a : args) std::fprintf(stderr, " [%s]", a.c_str());
    std::fprintf(stderr, "\nstandard error:\n%s\n", err.c_str());
    std::abort();
}

// The words a command line is made of: the options and values the commands
// know, the files of this process, or any text.
std::string word(FuzzedDataProvider& in, const Paths& p) {
    static const char* const kWords[] = {
        "--set", "--kind", "--accuracy", "--format", "--max-steps", "--out", "--out-dir", "--files", "--jobs",
        "--run", "--resume", "--shard", "--files-from", "1/2", "2/2", "json", "csv", "1", "4", "5", "Text7=-1390",
        "Text7=-1400:-1300:3", "Text54=0.25:0.5:2", "Check16=0", "Frame2=Option4", "Text9=7000000",
        "Text26=\"1,5\"", "Text7=\"abc\"", "Text7=-1e308:1e308:3", "Text54=-0.5", "Text21=0:40000:2", "Text31=1",
        "-",
    };
    const std::size_t n = std::size(kWords);
    const std::vector<std::string> files = p.all();
    switch (const std::size_t pick = in.ConsumeIntegralInRange<std::size_t>(0, n + files.size()); pick) {
        case 0: return in.ConsumeRandomLengthString(64);
        default:
            if (pick <= n) return kWords[pick - 1];
            return files[pick - n - 1];
    }
}


bool isPrivate(const Paths& p, const std::string& name) {
    const std::vector<std::string> files = p.all();
    return std::find(files.begin(), files.end(), name) != files.end();
}

// The names a command reads: the experiment of run and grid, the files of
// merge (those of its list included).
std::vector<std::string> inputsOf(const std::vector<std::string>& args, const Paths& p) {
    std::vector<std::string> in;
    const std::string& verb = args.front();
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool valued = a == "--set" || a == "--kind" || a == "--format" || a == "--max-steps" || a == "--out" ||
                            a == "--out-dir" || a == "--jobs" || a == "--shard" || a == "--files-from";
        // The list is read, and so is what it names: the kept list names the
        // result and the experiment; any other file is a list of its lines.
        if (a == "--files-from" && i + 1 < args.size()) {
            in.push_back(args[i + 1]);
            if (args[i + 1] == p.list) in.insert(in.end(), {p.result, p.experiment});
        }
        if (valued) {
            ++i;
            continue;
        }
        if (a.empty() || a[0] == '-') continue;
        in.push_back(a);
        if (verb != "merge") break;
    }
    return in;
}

std::size_t temporaries(const std::string& dir) {
    std::size_t n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) n += e.path().filename().string().starts_with(".motus2-");
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const Paths& p = paths();
    const char* const verbs[] = {"run", "grid", "merge"};
    const std::string verb = verbs[in.ConsumeIntegralInRange(0, 2)];
    fs::remove(p.out);
    fs::remove_all(p.outDir);
    fs::remove(p.link);
    fs::remove(p.hard);
    writeBytes(p.experiment, in.ConsumeRandomLengthString(4096));
    writeBytes(p.result, in.ConsumeRandomLengthString(4096));
    writeBytes(p.list, p.result + "\n" + p.experiment + "\n");
    fs::create_symlink(p.experiment, p.link);
    fs::create_hard_link(p.experiment, p.hard);
    if (in.ConsumeBool()) fs::create_directory(p.outDir);
    std::vector<std::string> args{verb};
    const int count = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < count; ++i) args.push_back(word(in, p));
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        // Files are written only in this process's folder, over any of them.
        if ((args[i] == "--out" || args[i] == "--out-dir") && !isPrivate(p, args[i + 1])) args[i + 1] = p.out;
        // A list from standard input would wait for the terminal.
        if (args[i] == "--files-from" && !isPrivate(p, args[i + 1])) args[i + 1] = p.list;
    }
    if (verb != "merge") args.insert(args.end(), {"--max-steps", "200"});
    // Bounded work: a grid run here has few points, one printed some thousand.
    double points = 1;
    bool run = false;
    for (const std::string& a : args) {
        if (std::count(a.begin(), a.end(), ':') >= 2) points *= std::strtod(a.c_str() + a.rfind(':') + 1, nullptr);
        run = run || a == "--run";
    }
    if (verb == "grid" && !(points <= (run ? 16 : 10000))) return 0;
    const Snapshot before{readBytes(p.experiment), readBytes(p.result)};
    const std::vector<std::string> inputs = inputsOf(args, p);

    std::ostringstream out, err;
    const int status = motus::batch::batchMain("motus2-sim", args, out, err);
    const std::string e = err.str();
    if (status < 0 || (status > 2 && status != motus::batch::kExitEnvironment))
        fail("an exit status other than 0, 1, 2, 75", args, e);
    // No input written over, by its name, a link or another name of it.
    for (const std::string& name : inputs) {
        const bool experiment = name == p.experiment || name == p.link || name == p.hard;
        if (experiment && readBytes(p.experiment) != before.experiment) fail("the experiment written over", args, e);
        if (name == p.result && readBytes(p.result) != before.result) fail("an input result written over", args, e);
    }
    if (temporaries(p.dir) || temporaries(p.outDir)) fail("a temporary file left", args, e);
    if (status == motus::batch::kExitBad) {
        if (std::count(e.begin(), e.end(), '\n') != 1 || !e.starts_with("motus2-sim")) fail("exit 2 without one message", args, e);
        if (!out.str().empty()) fail("exit 2 with output", args, e);
        if (fs::exists(p.out) || readBytes(p.experiment) != before.experiment || readBytes(p.result) != before.result)
            fail("exit 2 with a file written", args, e);
        return 0;
    }
    std::string outFile;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--out") outFile = args[i + 1];
    if (verb == "run" && status != motus::batch::kExitEnvironment) {
        // What the run wrote, CSV or JSON, is a result merge takes.
        const std::string text = outFile.empty() ? out.str() : readBytes(outFile);
        writeBytes(p.result, text);
        std::string table, merr;
        if (motus::batch::mergeFiles({p.result}, table, merr) == motus::batch::kExitBad)
            fail("a run's result does not merge", args, merr + "\n" + text);
    }
    if (verb == "merge" && status != motus::batch::kExitEnvironment) {
        const std::string table = outFile.empty() ? out.str() : readBytes(outFile);
        if (!table.starts_with("file,")) fail("a merge without its table", args, e);
    }
    return 0;
}
