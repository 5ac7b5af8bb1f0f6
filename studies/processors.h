// How many processors this process may keep busy: every pool of runs (the
// accuracy estimate, the step choice, the principles family, the batch grid)
// is sized by it, so that no pool runs more threads than it is given.
#pragma once

namespace motus {

// The processors of the affinity mask (taskset, a cgroup or Slurm binding),
// else every hardware thread; fewer where SLURM_CPUS_PER_TASK is set to a
// smaller positive count. At least 1.
unsigned usableProcessors();

// The same from its two sources: the processors of the mask (0 when it is
// unknown, then hardware instead) and the text of SLURM_CPUS_PER_TASK
// (null when unset; a text that is no positive count is ignored).
unsigned usableProcessors(unsigned inMask, unsigned hardware, const char* slurmCpusPerTask);

}  // namespace motus
