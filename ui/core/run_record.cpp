#include "run_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "ui/core/file_write.h"

namespace motus {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// 28 numbers of at most 24 characters each, their separators and the line end.
constexpr std::size_t kMaxRow = 28 * 25 + 2;

constexpr const char* kColumns[] = {
    "T, с",    "X, м",    "Y, м",    "Z, м",    "VX, м/с", "VY, м/с", "VZ, м/с", "FX, н",   "FY, н",   "FZ, н",
    "RX, н",   "RY, н",   "Fm, н",   "Fq, н",   "Em, Дж",  "Eq, Дж",  "Ev, Дж",  "Ej, Дж",  "Ej1, Дж", "Ec1, Дж",
    "E, Дж",   "E0, Дж",
    "интеграл R * S, н*м*с", "интеграл R^2, н^2*с/кг", "интеграл m * V, Дж*с",
    "интеграл T -- U, Дж*с", "интеграл T, Дж*с",       "интеграл T + U, Дж*с",
};

}  // namespace

std::string recordStartFailedMessage(const std::string& path, std::string_view reason) {
    return "Не удалось начать запись хода расчёта в файл «" + path + "»: " + std::string(reason);
}

std::string recordStoppedMessage(const std::string& path, std::string_view reason) {
    return "Запись хода расчёта в файл «" + path + "» остановлена: " + std::string(reason);
}

RunRecord::RunRecord() = default;

RunRecord::~RunRecord() { close(); }

std::string RunRecord::header(CsvStyle style) {
    std::string h = "\xEF\xBB\xBF";
    for (const char* c : kColumns) {
        if (h.size() > 3) h += csvSeparator(style);
        appendCsvField(h, c, style);
    }
    h += "\r\n";
    return h;
}

std::string RunRecord::open(const std::string& path, CsvStyle style) {
    close();
    // Not written then renamed like the other files: the series grows during
    // the run and is meant to be read at every pause, so it is the file itself.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return systemErrorText(errno);
    if (!buf_) buf_ = std::make_unique<char[]>(kBufferSize);
    fd_ = fd;
    path_ = path;
    style_ = style;
    written_ = 0;
    const std::string h = header(style);
    std::memcpy(buf_.get(), h.data(), h.size());
    used_ = h.size();
    return {};
}

const char* RunRecord::fail(int err) {
    reason_ = systemErrorText(err);
    // Cut a partly written row off, so that the file ends on a whole one; a
    // file that cannot be cut (a device) is left as it is.
    const int cut = ::ftruncate(fd_, written_);
    static_cast<void>(cut);
    ::close(fd_);
    fd_ = -1;
    used_ = 0;
    return reason_.c_str();
}

const char* RunRecord::flush() {
    if (fd_ < 0) return nullptr;
    std::size_t done = 0;
    while (done < used_) {
        const ssize_t n = ::write(fd_, buf_.get() + done, used_ - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    written_ += static_cast<long long>(used_);
    used_ = 0;
    return nullptr;
}

const char* RunRecord::close() {
    if (fd_ < 0) return nullptr;
    if (const char* err = flush()) return err;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        reason_ = systemErrorText(errno);
        return reason_.c_str();
    }
    return nullptr;
}

const char* RunRecord::append(const State& s) {
    if (fd_ < 0) return nullptr;
    if (kBufferSize - used_ < kMaxRow)
        if (const char* err = flush()) return err;
    const int k = s.TrajKind;
    const double values[] = {
        s.T,      s.Xcur[k],  s.Ycur[k],   s.Z5,     s.VXcur[k], s.VYcur[k], s.VZ5,    s.FXk[k],  s.FYk[k],    s.FZ,
        s.RXk[k], s.RYk[k],   s.Fm[k],     s.Fq[k],  s.Em[k],    s.Eq[k],    s.Ev[k],  s.Ej[k],   s.Ej1[k],    s.Ec1[k],
        s.E[k],   s.E0[k],    s.IntRS[k],  s.IntR2[k], s.IntMV[k], s.IntTmU[k], s.IntT[k], s.IntTpU[k],
    };
    static_assert(std::size(values) == std::size(kColumns));
    char* p = buf_.get() + used_;
    char* const end = buf_.get() + kBufferSize;
    const char sep = csvSeparator(style_);
    const bool comma = style_ == CsvStyle::SemicolonComma;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        if (i) *p++ = sep;
        // The shortest text that reads back to the same double: exact like 17
        // digits, and quicker to make and to read.
        char* const start = p;
        p = std::to_chars(p, end, values[i]).ptr;
        if (comma)
            for (char* q = start; q < p; ++q)
                if (*q == '.') *q = ',';
    }
    *p++ = '\r';
    *p++ = '\n';
    used_ = static_cast<std::size_t>(p - buf_.get());
    return nullptr;
}

}  // namespace motus
