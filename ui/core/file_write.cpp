#include "file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "translate.h"

namespace motus {

std::string reasonText(std::string_view reason) { return translated("Files", std::string(reason).c_str()); }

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

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

std::string writeFileReplacing(const std::string& name, std::string_view content) {
    // Renaming over a link would replace the link and leave the file it
    // names as it was.
    std::string path = name;
    struct stat old {};
    bool exists = ::lstat(path.c_str(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        char* target = ::realpath(name.c_str(), nullptr);
        if (!target) return systemErrorText(errno);
        path = target;
        std::free(target);
        exists = ::stat(path.c_str(), &old) == 0;
    }
    if (exists && S_ISDIR(old.st_mode)) return systemErrorText(EISDIR);
    if (exists && !S_ISREG(old.st_mode)) return std::string(kReasonNotRegular);

    // A short name of its own, hidden, beside the target: the target's name
    // with a suffix would not fit where the name is near the 255-byte limit.
    const std::string folder = folderOf(path);
    std::string temp = (folder == "/" ? std::string() : folder) + "/.motus2-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return systemErrorText(errno);

    const mode_t mode = exists ? old.st_mode & 07777 : newFileMode();
    int err = 0;
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, content) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return systemErrorText(err);
    }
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
