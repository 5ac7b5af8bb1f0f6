// Arbitrary scenarios of the driver motus2-sim, its own main run in-process
// in a private folder: the scenario lines on any values (the file menu, the
// principles' export, runs interleaved with presses), without a crash or a
// sanitizer's report. Bounded work: at most 20000 events; no family, step
// choice or accuracy estimate is run (each is tens of whole runs, a minute
// under the sanitizers), no file grown, no path outside the folder.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int motus2SimMain(int argc, char** argv);  // driver/motus2_sim.cpp's main, renamed here

namespace {

// Whether a line may run in bounded time and writes only in the folder.
bool bounded(const std::string& line) {
    if (line.find('/') != std::string::npos) return false;
    std::istringstream words(line);
    std::string verb, a, b, c, d;
    words >> verb;
    if (verb == "after") words >> a >> verb;  // "after N ACTION"
    // The estimate's three runs of a whole experiment take seconds here.
    if (verb == "grow" || verb == "accuracy") return false;
    // A family or a step choice runs tens of whole experiments, a minute
    // under the sanitizers: their parsing is reached, their runs only with
    // a count of 0 arcs (refused) or an export.
    if (verb == "choose-step") return false;
    if (verb == "principles") {
        words >> a >> b >> c >> d;
        return a == "export" || d == "0";
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        // Under TMPDIR, which the fuzz script points into its own folder.
        std::string name = (std::filesystem::temp_directory_path() / "motus2-fuzz-driver-XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        return name;
    }();
    // The scenario's files are relative to the working folder; libFuzzer's
    // own names are relative to the one it was started in.
    char* const started = ::getcwd(nullptr, 0);
    if (!started || ::chdir(folder.c_str()) != 0) std::abort();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string scenario;
    int lines = 0;
    for (std::string line; std::getline(in, line) && lines < 40;)
        if (bounded(line)) {
            scenario += line + '\n';
            ++lines;
        }
    {
        std::ofstream f("scenario.scn", std::ios::binary | std::ios::trunc);
        f << scenario;
    }
    // What the driver prints is no concern here.
    std::ostringstream out, err;
    std::streambuf* const o = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const e = std::cerr.rdbuf(err.rdbuf());
    char program[] = "motus2-sim", events[] = "--max-events", cap[] = "20000", file[] = "scenario.scn";
    char* argv[] = {program, events, cap, file, nullptr};
    motus2SimMain(4, argv);
    std::cout.rdbuf(o);
    std::cerr.rdbuf(e);
    if (::chdir(started) != 0) std::abort();
    std::free(started);
    return 0;
}
