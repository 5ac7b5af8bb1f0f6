// How many processors a pool of runs may use: the affinity mask, cut down
// by SLURM_CPUS_PER_TASK where that is a smaller positive count.
#include "studies/processors.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace motus {
namespace {

TEST(Processors, MaskAndSlurmCount) {
    struct Case {
        unsigned mask, hardware;
        const char* slurm;
        unsigned usable;
    };
    const Case cases[] = {
        {1, 16, nullptr, 1},   // taskset -c 0
        {8, 16, nullptr, 8},
        {0, 16, nullptr, 16},  // no mask known: the hardware
        {0, 0, nullptr, 1},    // nothing known: one
        {8, 16, "4", 4},
        {8, 16, "12", 8},      // more than the mask: the mask
        {1, 16, "4", 1},
        {8, 16, "0", 8},       // no count: ignored
        {8, 16, "", 8},
        {8, 16, "4x", 8},
        {8, 16, "-2", 8},
        {8, 16, " 4", 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(usableProcessors(c.mask, c.hardware, c.slurm), c.usable)
            << c.mask << " " << c.hardware << " " << (c.slurm ? c.slurm : "unset");
}

// The process's own count never exceeds its mask.
TEST(Processors, WithinTheAffinityMask) {
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    EXPECT_GE(usableProcessors(), 1u);
    EXPECT_LE(usableProcessors(), static_cast<unsigned>(CPU_COUNT(&set)));
}

}  // namespace
}  // namespace motus
