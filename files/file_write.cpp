#include "files/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>
#include <time.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "model/translate.h"

namespace motus {

std::string reasonText(std::string_view reason) {
    // A composed reason may quote a file's NUL byte, which would end a C
    // string there: shown as the symbol for it, and not looked up.
    if (reason.find('\0') == std::string_view::npos) return translated("Files", std::string(reason).c_str());
    std::string shown;
    for (char c : reason) shown += c == '\0' ? std::string("\xE2\x90\x80") : std::string(1, c);
    return shown;
}

std::string systemErrorText(int err) {
    // Every reason a file operation here can meet, in the language of the
    // messages around it; the system's own texts are English.
    switch (err) {
        case ENOENT: return translated("Files", "нет такого файла или папки");
        case EACCES:
        case EPERM: return translated("Files", "нет прав доступа");
        case EISDIR: return translated("Files", "это папка, а не файл");
        case ENOTDIR: return translated("Files", "часть пути не является папкой");
        case ENOSPC: return translated("Files", "диск заполнен");
        case EDQUOT: return translated("Files", "превышена дисковая квота");
        case EROFS: return translated("Files", "файловая система только для чтения");
        case ENAMETOOLONG: return translated("Files", "слишком длинное имя файла");
        case EIO: return translated("Files", "ошибка ввода-вывода");
        case ELOOP: return translated("Files", "слишком много символических ссылок подряд (или ссылка на саму себя)");
        case EEXIST: return translated("Files", "файл уже существует");
        case EBUSY: return translated("Files", "файл или устройство занято");
        case ETXTBSY: return translated("Files", "файл занят выполняемой программой");
        case EFBIG: return translated("Files", "файл слишком велик");
        case EMFILE:
        case ENFILE: return translated("Files", "открыто слишком много файлов");
        case ENOMEM: return translated("Files", "не хватает памяти");
        case EXDEV: return translated("Files", "файл и его временная копия оказались на разных дисках");
        case EMLINK: return translated("Files", "слишком много ссылок на файл");
        case ENXIO:
        case ENODEV: return translated("Files", "нет такого устройства");
        case EAGAIN: return translated("Files", "ресурс временно недоступен");
        case EINTR: return translated("Files", "операция прервана");
        case EINVAL: return translated("Files", "недопустимая операция для этого файла");
        case ESTALE: return translated("Files", "файл на сетевом диске больше недоступен");
        case EOVERFLOW: return translated("Files", "размер файла вне допустимых пределов");
        case EPIPE: return translated("Files", "канал закрыт читающей стороной");
        case ENOTEMPTY: return translated("Files", "папка не пуста");
        case ETIMEDOUT: return translated("Files", "истекло время ожидания");
        case ENOTSUP: return translated("Files", "операция не поддерживается этой файловой системой");
        default: return fill(translated("Files", "системная ошибка %1"), {std::to_string(err)});
    }
}

namespace {

// The umask read without changing it (Linux shows it in /proc since 4.7).
std::optional<mode_t> umaskShown() {
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char buf[4096];
    std::size_t have = 0;
    for (ssize_t n; have < sizeof buf - 1 && (n = ::read(fd, buf + have, sizeof buf - 1 - have)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    const std::string_view text(buf, have);
    const std::size_t at = text.find("\nUmask:");
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t digits = text.find_first_of("01234567", at + 7);
    if (digits == std::string_view::npos) return std::nullopt;
    mode_t mask = 0;
    for (std::size_t i = digits; i < text.size() && text[i] >= '0' && text[i] <= '7'; ++i)
        mask = static_cast<mode_t>(mask * 8 + static_cast<mode_t>(text[i] - '0'));
    return mask & 0777;
}

// Taken while the process starts, before any thread: reading the umask the
// old way sets it, which a thread writing at that moment would see.
mode_t startupUmask() {
    if (const auto m = umaskShown()) return *m;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}
const mode_t kStartupUmask = startupUmask();

// The temporary files of writes in progress, for the signal handler: fixed
// slots, so that the handler reads no memory a writer may free.
struct TemporarySlot {
    std::atomic<bool> used{false};
    char path[4096];
};
constexpr std::size_t kTemporarySlots = 256;
TemporarySlot temporaries[kTemporarySlots];

TemporarySlot* holdTemporary(const std::string& path) {
    if (path.size() >= sizeof TemporarySlot::path) return nullptr;
    for (TemporarySlot& slot : temporaries) {
        bool expected = false;
        // The first byte is set last: the handler skips a slot whose path
        // is still being copied.
        if (slot.used.load(std::memory_order_relaxed)) continue;
        if (!slot.used.compare_exchange_strong(expected, true, std::memory_order_acq_rel)) continue;
        slot.path[0] = '\0';
        std::atomic_signal_fence(std::memory_order_seq_cst);
        std::memcpy(slot.path + 1, path.c_str() + 1, path.size());
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slot.path[0] = path[0];
        return &slot;
    }
    return nullptr;
}

void releaseTemporary(TemporarySlot* slot) {
    if (!slot) return;
    slot->path[0] = '\0';
    slot->used.store(false, std::memory_order_release);
}

// The signal handler and the threads creating temporary files meet here:
// once the handler has said it ends the process, no thread creates another,
// and the handler waits for the creations under way, whose names it then
// finds in their slots. Without it a thread could create a file between the
// handler's pass over the slots and the end.
std::atomic<bool> ending{false};
std::atomic<int> creating{0};

// Creates the temporary file from the name template, its name held for the
// signal handler from before the file exists: mkostemp fills the slot's own
// copy in place. Returns the descriptor, or -1 with errno (EINTR once the
// process is ending); templ becomes the file's name.
int makeTemporary(std::string& templ, TemporarySlot*& held) {
    held = nullptr;
    creating.fetch_add(1);
    if (ending.load()) {
        creating.fetch_sub(1);
        errno = EINTR;
        return -1;
    }
    held = holdTemporary(templ);
    const int fd = ::mkostemp(held ? held->path : templ.data(), O_CLOEXEC);
    const int err = errno;
    creating.fetch_sub(1);
    if (held) templ.assign(held->path);
    if (fd < 0) {
        releaseTemporary(held);
        held = nullptr;
        errno = err;
    }
    return fd;
}

extern "C" void removeTemporariesAndEnd(int sig) {
    ending.store(true);
    // A creation interrupted by this very handler never finishes: the wait
    // is bounded (a second, in steps of a millisecond).
    for (int i = 0; i < 1000 && creating.load() > 0; ++i) {
        const struct timespec ms {0, 1'000'000};
        ::nanosleep(&ms, nullptr);
    }
    for (TemporarySlot& slot : temporaries)
        if (slot.used.load(std::memory_order_acquire) && slot.path[0] != '\0') ::unlink(slot.path);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// ".motus2-HOST-", the start of this host's temporary files' names: a
// folder shared by many hosts holds the files of each apart.
std::string hostPrefix() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    std::string tag(kTemporaryPrefix);
    for (const char* c = host; *c && tag.size() < 40; ++c)
        tag += (std::isalnum(static_cast<unsigned char>(*c)) || *c == '.') ? *c : '_';
    return tag + '-';
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The folder of path, for the temporary file and to make the rename durable.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

unsigned newFileMode() { return 0666 & ~umaskShown().value_or(kStartupUmask); }

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string readWholeFile(const std::string& path, std::uintmax_t max, std::string& text, bool& missing, bool pipes) {
    missing = false;
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        missing = errno == ENOENT;
        return systemErrorText(errno);
    }
    struct stat st {};
    std::string reason;
    const std::string tooLarge = "more than " + std::to_string(max) + " bytes";
    if (::fstat(fd, &st) != 0) reason = systemErrorText(errno);
    else if (S_ISDIR(st.st_mode)) reason = systemErrorText(EISDIR);
    else if (pipes && S_ISFIFO(st.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    else if (!S_ISREG(st.st_mode)) reason = std::string(kReasonNotRegular);
    else if (static_cast<std::uintmax_t>(st.st_size) > max) reason = tooLarge;
    if (reason.empty()) {
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = systemErrorText(errno);
                break;
            }
            if (n == 0) break;
            text.append(buf, static_cast<std::size_t>(n));
            if (text.size() > max) {
                reason = tooLarge;
                break;
            }
        }
    }
    ::close(fd);
    return reason;
}

bool environmentError(int err) {
    switch (err) {
        case EACCES: case EPERM: case ENOSPC: case EDQUOT: case EROFS: case EIO: case EMFILE: case ENFILE:
        case ENOMEM: case EAGAIN: case EINTR: case ESTALE: case ETIMEDOUT: case EBUSY: case ETXTBSY: case EFBIG:
        case EPIPE: return true;
        default: return false;
    }
}

void installRemovalOnSignal() {
    struct sigaction sa {};
    sa.sa_handler = removeTemporariesAndEnd;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

int removeStaleTemporaries(const std::string& folder) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return 0;
    const std::string host = hostPrefix();
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (!name.starts_with(host)) continue;
        const std::string_view rest = name.substr(host.size());
        const std::size_t dash = rest.find('-');
        if (dash == std::string_view::npos || dash == 0 || dash > 9 || rest.size() != dash + 7) continue;
        pid_t pid = 0;
        bool digits = true;
        for (char c : rest.substr(0, dash)) {
            digits = digits && c >= '0' && c <= '9';
            pid = pid * 10 + (c - '0');
        }
        // A process of this host that still runs may be writing it.
        if (!digits || pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        const std::string path = (folder == "/" ? std::string() : folder) + "/" + std::string(name);
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

std::string probeFolder(const std::string& folder, int* errorNumber) {
    int ignored = 0;
    int& failure = errorNumber ? *errorNumber : ignored;
    failure = 0;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return systemErrorText(failure = errno);
    if (!S_ISDIR(st.st_mode)) return systemErrorText(failure = ENOTDIR);
    std::string temp = (folder == "/" ? std::string() : folder) + "/" + hostPrefix() + std::to_string(::getpid()) + "-XXXXXX";
    TemporarySlot* held = nullptr;
    const int fd = makeTemporary(temp, held);
    if (fd < 0) return systemErrorText(failure = errno);
    int err = writeAll(fd, "\n") ? 0 : errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    ::unlink(temp.c_str());
    releaseTemporary(held);
    if (err != 0) return systemErrorText(failure = err);
    return {};
}

std::string writeFileReplacing(const std::string& name, std::string_view content, int* errorNumber) {
    int ignored = 0;
    int& failure = errorNumber ? *errorNumber : ignored;
    failure = 0;
    // Renaming over a link would replace the link and leave the file it
    // names as it was.
    std::string path = name;
    struct stat old {};
    bool exists = ::lstat(path.c_str(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        char* target = ::realpath(name.c_str(), nullptr);
        if (!target) return systemErrorText(failure = errno);
        path = target;
        std::free(target);
        exists = ::stat(path.c_str(), &old) == 0;
    }
    if (exists && S_ISDIR(old.st_mode)) return systemErrorText(failure = EISDIR);
    if (exists && !S_ISREG(old.st_mode)) return std::string(kReasonNotRegular);

    // A short name of its own, hidden, beside the target: the target's name
    // with a suffix would not fit where the name is near the 255-byte limit.
    const std::string folder = folderOf(path);
    std::string temp = (folder == "/" ? std::string() : folder) + "/" + hostPrefix() + std::to_string(::getpid()) +
                       "-XXXXXX";
    TemporarySlot* held = nullptr;
    const int fd = makeTemporary(temp, held);
    if (fd < 0) return systemErrorText(failure = errno);

    const mode_t mode = exists ? old.st_mode & 07777 : static_cast<mode_t>(newFileMode());
    int err = 0;
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, content) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) ::unlink(temp.c_str());
    releaseTemporary(held);
    if (err != 0) return systemErrorText(failure = err);
    // The rename itself reaches the disk with the folder; a failure here
    // leaves a complete file either way.
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace motus
