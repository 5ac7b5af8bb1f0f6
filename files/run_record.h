// The run series: one CSV row per plotted step of the running kind, written
// through a fixed buffer so that memory stays flat over any length of run
// and the file on disk always ends on a whole row.
//
// Columns: the run's number in the recording and its trajectory kind, then
// T, X, Y, Z, VX, VY, VZ, FX, FY, FZ, RX, RY, Fm, Fq, Em, Eq, Ev,
// Ej, Ej1, Ec1, E, E0 (what the read-outs show) and the six running integrals
// of the running kind; a header line names each with its unit. UTF-8 with a
// byte-order mark, CRLF line ends, every number the shortest text that reads
// back to the same double.
#pragma once

#include "model/tr_noop.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "model/state.h"
#include "files/results_export.h"

namespace motus {

// "Не удалось начать запись хода расчёта в файл «PATH»: REASON"
std::string recordStartFailedMessage(const std::string& path, std::string_view reason);
// A file the run series is being written into now.
inline constexpr std::string_view kReasonRecordingThere =
    MOTUS_TR_NOOP("Files", "в этот файл сейчас идёт запись хода расчёта; остановите её или выберите другое имя");
// "Запись хода расчёта в файл «PATH» остановлена: REASON"
std::string recordStoppedMessage(const std::string& path, std::string_view reason);

// The run only copies a row's numbers into a ring; a writer thread makes
// their texts, which take longer than a step, and writes them out.
class RunRecord {
public:
    RunRecord();
    ~RunRecord();
    RunRecord(const RunRecord&) = delete;
    RunRecord& operator=(const RunRecord&) = delete;

    // Creates or empties the file, puts the header in the buffer and starts
    // the writer; empty on success, else the reason. What is no regular file
    // (a pipe, a device, a folder) is refused without waiting on it.
    std::string open(const std::string& path, CsvStyle style);
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    // Whether the name (through links, hard ones included) is the file the
    // record is writing now.
    bool writes(const std::string& path) const;

    // Appends the row of the state after a step; waits only when the ring is
    // full. Allocates nothing. Null on success, else the reason of a failed
    // write (the record is then closed).
    const char* append(const State& st);
    // At a run start: the next run's number (unless the recording has no row
    // yet) and the row of its start state at T = 0.
    const char* startRun(const State& st);
    // Returns when every row appended is in the file; the same result as
    // append.
    const char* flush();
    // Flushes and closes; the reason of a failed write, or null.
    const char* close();

    // The header line, for the tests: "T, с;X, м;...".
    static std::string header(CsvStyle style);

    static constexpr std::size_t kColumnCount = 30;

private:
    using Row = std::array<double, kColumnCount>;
    static constexpr std::uint64_t kRingRows = 4096;

    const char* put(const Row& row);

    // The run the rows belong to, from 1; whether it has rows in the file.
    double run_ = 1;
    bool runHasRows_ = false;

    // On the writer thread.
    void writeRows();
    void formatRow(const Row& r);
    // 0, else errno.
    int writeText();
    // After a failure: the writer stopped, the file closed.
    const char* shutDown();
    void stopWriter();

    int fd_ = -1;
    std::string path_;
    std::uint64_t device_ = 0, inode_ = 0;
    CsvStyle style_ = CsvStyle::SemicolonComma;
    std::unique_ptr<Row[]> ring_;

    std::mutex mutex_;
    std::condition_variable wakeWriter_, writerDone_;
    // Rows appended and rows taken from the ring by the writer, flushes
    // asked for and done; counted on from the open.
    std::uint64_t appended_ = 0, taken_ = 0, flushAsked_ = 0, flushDone_ = 0;
    bool stop_ = false, failed_ = false;
    std::string reason_;
    std::thread writer_;

    // The writer's own.
    std::unique_ptr<char[]> text_;
    std::size_t used_ = 0;
    // The file's length after the last whole write, to cut a partial one off.
    long long written_ = 0;
};

}  // namespace motus
