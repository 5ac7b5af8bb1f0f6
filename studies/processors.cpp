/*
 * Counts the processors a pool may use: one overload reads the system and the environment, the
 * other decides from those values alone.
 */
#include "studies/processors.h"

#include <sched.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace motus {

unsigned usableProcessors(unsigned inMask, unsigned hardware, const char* slurm) {
    unsigned n = inMask > 0 ? inMask : hardware;
    if (slurm) {
        unsigned cpus = 0;
        const char* end = slurm + std::strlen(slurm);
        const auto r = std::from_chars(slurm, end, cpus);
        // The whole text must parse: with n = 16, "8" gives 8, while "8x", "0" or "32" leaves 16.
        if (r.ec == std::errc{} && r.ptr == end && cpus > 0 && cpus < n) n = cpus;
    }
    // hardware_concurrency() may return 0 too.
    return n > 0 ? n : 1;
}

unsigned usableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // A failed call counts as 0, an unknown mask.
    const unsigned inMask =
        sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<unsigned>(CPU_COUNT(&set)) : 0;
    return usableProcessors(inMask, std::thread::hardware_concurrency(), std::getenv("SLURM_CPUS_PER_TASK"));
}

}  // namespace motus
