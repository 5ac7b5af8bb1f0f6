// A step of the run loop allocates nothing: the whole post-step work (energies,
// end test, plotting onto a checking surface, the 43 read-outs, the event
// processing) runs on storage that exists before the run.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "program/program.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Out of line, so that the compiler does not pair a new expression with the
// free() inside and warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace motus {
namespace {

struct Experiment {
    const char* name;
    bool preset;
    Ctl trajectory;
    bool everyTrace;  // else the default trace X only
    bool record;      // the run series written to a file
};

TEST(StepAllocation, ARunningLoopAllocatesNothingPerStep) {
    const Experiment cases[] = {
        {"defaults, free motion", false, Ctl::Option7, true, false},
        {"defaults, straight guide", false, Ctl::Option1, true, false},
        {"defaults, arc guide", false, Ctl::Option4, true, false},
        // The preset's integrals outgrow the oscillogram's default scale, and
        // a failing plot shows its message: only the default trace here.
        {"preset", true, Ctl::Option7, false, false},
        // Every step a row, the buffer written out many times over the run.
        {"defaults, recording", false, Ctl::Option4, true, true},
    };
    char folder[] = "/tmp/motus2-alloc-XXXXXX";
    ASSERT_TRUE(::mkdtemp(folder));
    const std::string series = std::string(folder) + "/series.csv";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWindow win;
        RecordingSurface picture1(RecordingSurface::Keep::CountOnly), picture2(RecordingSurface::Keep::CountOnly);
        Program program(win, picture1, picture2);
        program.load();
        if (c.preset) program.press(Ctl::Command8);
        win.select(c.trajectory);
        win.setChecked(Ctl::Check16, 0);  // run on past the end condition
        // Read-outs live and plotting on every step.
        if (c.everyTrace)
            for (Ctl box : {Ctl::Check18, Ctl::Check19, Ctl::Check20, Ctl::Check2, Ctl::Check3, Ctl::Check8,
                            Ctl::Check9, Ctl::Check10, Ctl::Check11})
                win.setChecked(box, 1);
        win.setText(Ctl::Text28, "1");
        if (c.record) {
            ASSERT_TRUE(program.startRecording(series, CsvStyle::SemicolonComma));
        }

        // Count allocations between the 100th and the 2100th event processing.
        long before = 0, after = 0;
        win.onEvents = [&](unsigned long long n) {
            if (n == 100) before = allocations.load();
            if (n == 2100) {
                after = allocations.load();
                return false;
            }
            return true;
        };
        program.press(Ctl::Command1);
        ASSERT_EQ(win.eventCount(), 2100u) << "the run ended early";
        EXPECT_TRUE(win.messages().empty());
        EXPECT_EQ(after - before, 0);
        EXPECT_GT(picture1.operations(), 2000u);
        if (c.record) {
            program.stopRecording();
            // Over 2000 rows of some 500 bytes: the 64 KiB buffer went out many times.
            EXPECT_GT(std::filesystem::file_size(series), 2000u * 300);
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace motus
