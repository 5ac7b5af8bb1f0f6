// The program's version, as the build names it.
#pragma once

namespace motus {

// "1.0.0": the project's version in CMake.
const char* programVersion();

}  // namespace motus
