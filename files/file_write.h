// Writing a file a person keeps so that it is never half-written: the new
// content goes to a temporary file in the same folder, reaches the disk, and
// is renamed over the old file in one step. A failure leaves the old file as
// it was and no temporary file behind.
#pragma once

#include "model/tr_noop.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace motus {

// Empty on success, else the reason in words (see systemErrorText). An
// existing file keeps its permission bits; a new one gets 0666 less the umask.
// A symbolic link is followed: the file it names is replaced, the link stays.
// What is there and is no regular file (a device, a pipe, a folder) is not
// replaced.
// errorNumber, when given, receives the errno of a failed system call (0
// when the reason is no system error), so that a caller can tell a full disk
// from a wrong name.
std::string writeFileReplacing(const std::string& path, std::string_view content, int* errorNumber = nullptr);

// Whether two names are one file (device and inode, through links); false
// when either does not exist.
bool sameFile(const std::string& a, const std::string& b);

// The permission bits a new file gets: 0666 less the umask the process had
// when it started (or has now, read without changing it), so that threads
// writing at once never see, nor leave, a changed umask.
unsigned newFileMode();

// The hidden temporary files of a write in progress are this prefix, the
// host, "-", the process id and "-XXXXXX", beside their target. A write stopped by
// SIGINT or SIGTERM (installRemovalOnSignal) removes its own; a process killed
// outright leaves its file, which removeStaleTemporaries removes later.
inline constexpr std::string_view kTemporaryPrefix = ".motus2-";
// SIGINT and SIGTERM remove the temporary files of writes in progress, then
// end the process as the signal would.
void installRemovalOnSignal();
// Removes from folder the temporary files of this host's processes that are
// gone; returns how many.
int removeStaleTemporaries(const std::string& folder);
// Whether a new file can be written into folder now: a temporary file made,
// written and removed. Empty when it can, else the reason (errorNumber as
// above).
std::string probeFolder(const std::string& folder, int* errorNumber = nullptr);
// The bytes of a regular file of at most max bytes, or with pipes also of a
// named pipe (read whole, waiting for its writer); opened without blocking,
// so that a pipe or a device does not hang the command. Empty on success,
// else the reason; missing tells a name that does not exist.
std::string readWholeFile(const std::string& path, std::uintmax_t max, std::string& text, bool& missing,
                          bool pipes = false);
// Whether a system error is one of the environment (full disk, no rights,
// read-only or failing disk, too many open files), where trying again later
// or elsewhere can help, rather than a wrong name.
bool environmentError(int err);

// A device or a pipe where a file a person keeps was expected.
inline constexpr std::string_view kReasonNotRegular = MOTUS_TR_NOOP("Files", "это не обычный файл (устройство или канал)");

// An export, a recording or a picture named as the open experiment's file.
inline constexpr std::string_view kReasonOpenExperiment =
    MOTUS_TR_NOOP("Files", "это файл открытого эксперимента: он был бы заменён");

// A file's reason in the window's language: the fixed ones are in the
// catalogue, a composed one comes translated already.
std::string reasonText(std::string_view reason);

// The reason of a failed file operation, in Russian for the common ones.
std::string systemErrorText(int err);

}  // namespace motus
