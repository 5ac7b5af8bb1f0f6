/*
 * Hands out the version text the build defines as MOTUS_VERSION.
 */
#include "model/version.h"

namespace motus {

const char* programVersion() { return MOTUS_VERSION; }

}  // namespace motus
