// Arbitrary command lines of motus2-sim's run, grid and merge over an
// arbitrary experiment file and an arbitrary result file: the exit status is
// 0, 1 or 2; a 2 comes with exactly one message and nothing written; a run
// that ran wrote a result that merges; a merge that joined wrote a table.
// Runs are cut at 200 steps and grids are printed, not run, and only up to
// some thousand points.
#include <fuzzer/FuzzedDataProvider.h>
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

#include "tools/batch.h"

namespace {

namespace fs = std::filesystem;

struct Paths {
    std::string dir, experiment, result, out, outDir, missing;
};

const Paths& paths() {
    static const Paths p = [] {
        const std::string d = (fs::temp_directory_path() / ("motus2-fuzz-batch-" + std::to_string(getpid()))).string();
        fs::create_directories(d);
        return Paths{d, d + "/exp.motus2", d + "/result.csv", d + "/out.csv", d + "/points", d + "/missing.csv"};
    }();
    return p;
}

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
        "json", "csv", "1", "4", "5", "Text7=-1390", "Text7=-1400:-1300:3", "Text54=0.25:0.5:2", "Check16=0",
        "Frame2=Option4", "Text9=7000000", "Text26=\"1,5 м\"", "Text31=1", "-",
    };
    const std::size_t n = std::size(kWords);
    switch (const std::size_t pick = in.ConsumeIntegralInRange<std::size_t>(0, n + 5); pick) {
        case 0: return in.ConsumeRandomLengthString(64);
        default:
            if (pick <= n) return kWords[pick - 1];
            const std::string files[] = {p.experiment, p.result, p.out, p.outDir, p.missing};
            return files[pick - n - 1];
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const Paths& p = paths();
    const char* const verbs[] = {"run", "grid", "merge"};
    const std::string verb = verbs[in.ConsumeIntegralInRange(0, 2)];
    writeBytes(p.experiment, in.ConsumeRandomLengthString(4096));
    writeBytes(p.result, in.ConsumeRandomLengthString(4096));
    std::vector<std::string> args{verb};
    const int count = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < count; ++i) args.push_back(word(in, p));
    // Bounded work: runs end after 200 steps, a grid is only printed.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--run") args[i] = "--files";
        // Files are written only where this process keeps its own.
        if (args[i] == "--out" && i + 1 < args.size()) args[i + 1] = p.out;
    }
    if (verb != "merge") args.insert(args.end(), {"--max-steps", "200"});
    // A grid of more than some thousand points only takes longer to print.
    double points = 1;
    for (const std::string& a : args)
        if (std::count(a.begin(), a.end(), ':') >= 2) points *= std::strtod(a.c_str() + a.rfind(':') + 1, nullptr);
    if (verb == "grid" && !(points <= 10000)) return 0;
    fs::remove(p.out);
    fs::remove_all(p.outDir);

    std::ostringstream out, err;
    const int status = motus::batch::batchMain("motus2-sim", args, out, err);
    const std::string e = err.str();
    if (status < 0 || status > 2) fail("an exit status other than 0, 1, 2", args, e);
    if (status == motus::batch::kExitBad) {
        if (std::count(e.begin(), e.end(), '\n') != 1 || !e.starts_with("motus2-sim")) fail("exit 2 without one message", args, e);
        if (!out.str().empty()) fail("exit 2 with output", args, e);
        if (fs::exists(p.out)) fail("exit 2 with a file written", args, e);
        return 0;
    }
    if (verb == "run") {
        // What the run wrote is a result merge takes, unless it is JSON.
        const std::string text = fs::exists(p.out) ? readBytes(p.out) : out.str();
        if (text.starts_with("{")) return 0;
        writeBytes(p.result, text);
        std::string table, merr;
        if (motus::batch::mergeFiles({p.result}, table, merr) == motus::batch::kExitBad)
            fail("a run's result does not merge", args, merr + "\n" + text);
    }
    if (verb == "merge") {
        const std::string table = fs::exists(p.out) ? readBytes(p.out) : out.str();
        if (!table.starts_with("file,")) fail("a merge without its table", args, e);
    }
    return 0;
}
