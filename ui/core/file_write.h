// Writing a file a person keeps so that it is never half-written: the new
// content goes to a temporary file in the same folder, reaches the disk, and
// is renamed over the old file in one step. A failure leaves the old file as
// it was and no temporary file behind.
#pragma once

#include "model/tr_noop.h"

#include <string>
#include <string_view>

namespace motus {

// Empty on success, else the reason in words (see systemErrorText). An
// existing file keeps its permission bits; a new one gets 0666 less the umask.
// A symbolic link is followed: the file it names is replaced, the link stays.
// What is there and is no regular file (a device, a pipe, a folder) is not
// replaced.
std::string writeFileReplacing(const std::string& path, std::string_view content);

// A device or a pipe where a file a person keeps was expected.
inline constexpr std::string_view kReasonNotRegular = MOTUS_TR_NOOP("Files", "это не обычный файл (устройство или канал)");

// A file's reason in the window's language: the fixed ones are in the
// catalogue, a composed one comes translated already.
std::string reasonText(std::string_view reason);

// The reason of a failed file operation, in Russian for the common ones.
std::string systemErrorText(int err);

}  // namespace motus
