#include "files/run_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "model/readout_table.h"
#include "model/state_layout.h"
#include "files/file_write.h"
#include "model/translate.h"

namespace motus {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// The shortest text of a double is at most 24 characters ("-2.2250738585072014e-308").
constexpr std::size_t kMaxNumber = 24;
constexpr std::size_t kMaxRow = RunRecord::kColumnCount * (kMaxNumber + 1) + 1;
// A waiting writer is woken for this many rows, not for each: a wake-up
// costs more than a row.
constexpr std::uint64_t kWakeRows = 256;

// The state's columns: read-outs of the window, named and valued as they
// are there, each with what the row of a run's start state holds in it.
// That row is the state the run start left, before any step: the body at
// its start point with its start velocity, the energies of the balance with
// E = E0 and no loss yet. The forces of a row are those of a step's last
// evaluation; none has been made, so they stay empty.
struct StateColumn {
    Ctl readout;
    double (*atStart)(const State& s, int k);
};
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
constexpr StateColumn kStateColumns[] = {
    {Ctl::Text60, [](const State& s, int) { return s.T; }},
    {Ctl::Text31, [](const State& s, int k) { return s.S[slot::x(k)]; }},
    {Ctl::Text41, [](const State& s, int k) { return s.S[slot::y(k)]; }},
    {Ctl::Text40, [](const State& s, int) { return s.Z5; }},
    {Ctl::Text32, [](const State& s, int k) { return s.S[slot::vx(k)]; }},
    {Ctl::Text42, [](const State& s, int k) { return s.S[slot::vy(k)]; }},
    {Ctl::Text50, [](const State& s, int) { return s.VZ5; }},
    {Ctl::Text33, [](const State&, int) { return kNone; }},
    {Ctl::Text43, [](const State&, int) { return kNone; }},
    {Ctl::Text25, [](const State&, int) { return kNone; }},
    {Ctl::Text34, [](const State&, int) { return kNone; }},
    {Ctl::Text44, [](const State&, int) { return kNone; }},
    {Ctl::Text35, [](const State&, int) { return kNone; }},
    {Ctl::Text45, [](const State&, int) { return kNone; }},
    {Ctl::Text36, [](const State& s, int k) { return s.Em0[k]; }},
    {Ctl::Text46, [](const State& s, int k) { return s.Eq0[k]; }},
    {Ctl::Text47, [](const State& s, int) { return s.Ev0; }},
    {Ctl::Text48, [](const State&, int) { return 0.0; }},
    {Ctl::Text38, [](const State&, int) { return 0.0; }},
    {Ctl::Text37, [](const State& s, int k) { return s.Ec1[k]; }},
    {Ctl::Text49, [](const State& s, int k) { return s.E0[k]; }},
    {Ctl::Text39, [](const State& s, int k) { return s.E0[k]; }},
};
// Each column's row of the read-out table, looked up here rather than at
// every row. Indices, not pointers: a pointer's comparison is no constant
// expression under the sanitizers' null checks.
constexpr auto kReadoutOfColumn = [] {
    std::array<std::size_t, std::size(kStateColumns)> r{};
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = stateReadoutIndex(kStateColumns[i].readout);
    return r;
}();
static_assert(std::size(kStateColumns) == std::size(kStateReadouts));
static_assert([] {
    for (std::size_t i = 0; i < kReadoutOfColumn.size(); ++i) {
        if (kReadoutOfColumn[i] >= std::size(kStateReadouts)) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kReadoutOfColumn[j] == kReadoutOfColumn[i]) return false;
    }
    return true;
}());
// A step's state cells from their read-outs, one statement a cell so that
// each value is a plain load: this runs at every recorded step.
template <std::size_t... I>
void readoutCells(double* cells, const State& s, int k, std::index_sequence<I...>) {
    ((cells[I] = kStateReadouts[kReadoutOfColumn[I]].value(s, k)), ...);
}
// Then the running integrals, in the results table's order.
constexpr std::size_t kIntegralColumns = [] {
    std::size_t n = 0;
    for (const ResultColumn& c : kResultColumns) n += c.running ? 1 : 0;
    return n;
}();
// Before them, which run of the recording a row belongs to and its kind, so
// that two runs in one file, each starting at T = 0, stay apart.
constexpr std::string_view kRunColumns[] = {"Прогон", "Вид траектории"};

// Writes all of [p, p + n) to fd; 0, else errno.
int writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return 0;
}

}  // namespace

std::string recordStartFailedMessage(const std::string& path, std::string_view reason) {
    return fill(translated("Files", "Не удалось начать запись хода расчёта в файл «%1»: %2"), {path, reasonText(reason)});
}

std::string recordStoppedMessage(const std::string& path, std::string_view reason) {
    return fill(translated("Files", "Запись хода расчёта в файл «%1» остановлена: %2"), {path, reasonText(reason)});
}

RunRecord::RunRecord() = default;

RunRecord::~RunRecord() { close(); }

std::string RunRecord::header(CsvStyle style) {
    static_assert(std::size(kRunColumns) + std::size(kStateColumns) + kIntegralColumns == kColumnCount);
    CsvWriter csv(style);
    const auto column = [&](std::string_view name, std::string_view unit) {
        csv.cell(unit.empty() ? std::string(name) : std::string(name) + ", " + std::string(unit));
    };
    for (std::string_view name : kRunColumns) column(name, {});
    for (const std::size_t r : kReadoutOfColumn) column(kStateReadouts[r].label, kStateReadouts[r].unit);
    for (const ResultColumn& c : kResultColumns)
        if (c.running) column(c.name, c.unit);
    return csv.endRow().take();
}

std::string RunRecord::open(const std::string& path, CsvStyle style) {
    close();
    // Not written then renamed like the other files: the series grows during
    // the run and is meant to be read at every pause, so it is the file itself.
    // Opened without blocking and emptied only once it is known to be a
    // regular file: a named pipe would wait in open for a reader for ever.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return errno == ENXIO ? std::string(kReasonNotRegular) : systemErrorText(errno);
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = -1;
    else if (::ftruncate(fd, 0) != 0)
        err = errno;
    else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        err = errno;
    if (err != 0) {
        ::close(fd);
        return err < 0 ? std::string(kReasonNotRegular) : systemErrorText(err);
    }
    if (!ring_) {
        ring_ = std::make_unique<Row[]>(kRingRows);
        text_ = std::make_unique<char[]>(kBufferSize);
    }
    fd_ = fd;
    path_ = path;
    device_ = static_cast<std::uint64_t>(st.st_dev);
    inode_ = static_cast<std::uint64_t>(st.st_ino);
    style_ = style;
    // The header goes out with the first rows, or at the first flush.
    const std::string h = header(style);
    std::copy(h.begin(), h.end(), text_.get());
    used_ = h.size();
    written_ = 0;
    appended_ = taken_ = flushAsked_ = flushDone_ = 0;
    run_ = 1;
    runHasRows_ = false;
    stop_ = failed_ = false;
    writer_ = std::thread([this] { writeRows(); });
    return {};
}

bool RunRecord::writes(const std::string& path) const {
    if (fd_ < 0) return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_dev) == device_ &&
           static_cast<std::uint64_t>(st.st_ino) == inode_;
}

const char* RunRecord::append(const State& s) {
    // After a step: what the read-outs show (T, the time of the last stage
    // evaluated, is then the step's end), and the running integrals.
    const int k = s.TrajKind;
    Row row;
    std::size_t i = 0;
    row[i++] = run_;
    row[i++] = static_cast<double>(k);
    readoutCells(&row[i], s, k, std::make_index_sequence<kReadoutOfColumn.size()>());
    i += kReadoutOfColumn.size();
    for (const ResultColumn& c : kResultColumns)
        if (c.running) row[i++] = (s.*c.running)[static_cast<std::size_t>(k)];
    return put(row);
}

const char* RunRecord::startRun(const State& s) {
    if (fd_ < 0) return nullptr;
    // The run going when the recording began is its first; each start after
    // rows of it is the next.
    if (runHasRows_) ++run_;
    const int k = s.TrajKind;
    Row row;
    std::size_t i = 0;
    row[i++] = run_;
    row[i++] = static_cast<double>(k);
    for (const StateColumn& c : kStateColumns) row[i++] = c.atStart(s, k);
    // No integral yet.
    while (i < row.size()) row[i++] = 0;
    return put(row);
}

const char* RunRecord::put(const Row& row) {
    if (fd_ < 0) return nullptr;
    std::unique_lock lock(mutex_);
    writerDone_.wait(lock, [this] { return appended_ - taken_ < kRingRows || failed_; });
    if (failed_) {
        lock.unlock();
        return shutDown();
    }
    ring_[appended_ % kRingRows] = row;
    runHasRows_ = true;
    ++appended_;
    if (appended_ - taken_ >= kWakeRows) wakeWriter_.notify_one();
    return nullptr;
}

const char* RunRecord::flush() {
    if (fd_ < 0) return nullptr;
    {
        std::unique_lock lock(mutex_);
        const std::uint64_t ask = ++flushAsked_;
        wakeWriter_.notify_one();
        writerDone_.wait(lock, [this, ask] { return flushDone_ >= ask || failed_; });
        if (!failed_) return nullptr;
    }
    return shutDown();
}

const char* RunRecord::close() {
    if (fd_ < 0) return nullptr;
    if (const char* err = flush()) return err;
    stopWriter();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        reason_ = systemErrorText(errno);
        return reason_.c_str();
    }
    return nullptr;
}

void RunRecord::stopWriter() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wakeWriter_.notify_one();
    writer_.join();
}

const char* RunRecord::shutDown() {
    stopWriter();
    ::close(fd_);
    fd_ = -1;
    return reason_.c_str();
}

void RunRecord::writeRows() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wakeWriter_.wait(lock, [this] { return stop_ || appended_ - taken_ >= kWakeRows || flushAsked_ > flushDone_; });
        if (stop_) return;
        // Every row appended so far, made into text and written outside the
        // lock: the run goes on filling the rest of the ring meanwhile.
        const std::uint64_t from = taken_, to = appended_;
        const std::uint64_t asked = flushAsked_;
        const bool flushing = asked > flushDone_;
        lock.unlock();
        int err = 0;
        for (std::uint64_t i = from; i < to && err == 0; ++i) {
            if (kBufferSize - used_ < kMaxRow) err = writeText();
            if (err == 0) formatRow(ring_[i % kRingRows]);
        }
        if (flushing && err == 0) err = writeText();
        lock.lock();
        taken_ = to;
        if (flushing) flushDone_ = asked;
        if (err != 0) {
            // The run sees it at its next row or flush and closes the record.
            reason_ = systemErrorText(err);
            failed_ = true;
        }
        writerDone_.notify_all();
        if (failed_) return;
    }
}

int RunRecord::writeText() {
    if (const int err = writeAll(fd_, text_.get(), used_)) {
        // Cut a partly written row off, so that the file ends on a whole one;
        // a file that cannot be cut (a device) is left as it is.
        const int cut = ::ftruncate(fd_, written_);
        static_cast<void>(cut);
        return err;
    }
    written_ += static_cast<long long>(used_);
    used_ = 0;
    return 0;
}

void RunRecord::formatRow(const Row& r) {
    const char sep = csvSeparator(style_);
    const bool comma = csvDecimalMark(style_) == ',';
    char* p = text_.get() + used_;
    for (const double v : r) {
        char* const start = p;
        // A value the row does not have is an empty cell.
        if (!std::isnan(v)) p = std::to_chars(p, p + kMaxNumber, v).ptr;
        if (comma) std::replace(start, p, '.', ',');
        *p++ = sep;
    }
    // The last separator gives way to the line end.
    p = std::copy(kCsvLineEnd.begin(), kCsvLineEnd.end(), p - 1);
    used_ = static_cast<std::size_t>(p - text_.get());
}

}  // namespace motus
