// The run series: one CSV row per plotted step of the running kind, written
// through a fixed buffer so that memory stays flat over any length of run
// and the file on disk always ends on a whole row.
//
// Columns: T, X, Y, Z, VX, VY, VZ, FX, FY, FZ, RX, RY, Fm, Fq, Em, Eq, Ev,
// Ej, Ej1, Ec1, E, E0 (what the read-outs show) and the six running integrals
// of the running kind; a header line names each with its unit. UTF-8 with a
// byte-order mark, CRLF line ends.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "model/state.h"
#include "ui/core/results_export.h"

namespace motus {

// "Не удалось начать запись хода расчёта в файл «PATH»: REASON"
std::string recordStartFailedMessage(const std::string& path, std::string_view reason);
// "Запись хода расчёта в файл «PATH» остановлена: REASON"
std::string recordStoppedMessage(const std::string& path, std::string_view reason);

// Writes v with 17 significant digits and the given decimal mark, trailing
// zeros dropped: a text that reads back to the same double. Plain decimals
// from 1E-5 up to 1E+17, exponent form ("1.5e-21") outside. Made by one
// scaling in 64-bit precision, it takes about half the time of the library's
// shortest conversion, which a row at every step of a run cannot afford;
// magnitudes below 1E-38 or from 1E+71 on, where the scaling is not exact
// enough, get the library's shortest text. The text is at most 32 chars; up
// to 48 chars at p may be written.
char* writeExactNumber(char* p, double v, char decimalMark);

// The rows go through a ring of raw numbers to a writer thread that makes
// their text and writes it out: the run only copies the numbers, and the
// texts, which take longer than a step, are made on the other core.
class RunRecord {
public:
    RunRecord();
    ~RunRecord();
    RunRecord(const RunRecord&) = delete;
    RunRecord& operator=(const RunRecord&) = delete;

    // Creates or empties the file, puts the header in the buffer and starts
    // the writer; empty on success, else the reason.
    std::string open(const std::string& path, CsvStyle style);
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // Appends the row of the state after a step; waits only when the writer
    // is a whole ring behind. Allocates nothing. Null on success, else the
    // reason of a failed write (the record is then closed).
    const char* append(const State& st);
    // Returns when every row appended is in the file; the same result as
    // append.
    const char* flush();
    // Flushes and closes; the reason of a failed write, or null.
    const char* close();

    // The header line, for the tests: "T, с;X, м;...".
    static std::string header(CsvStyle style);

    static constexpr std::size_t kColumnCount = 28;

private:
    using Row = std::array<double, kColumnCount>;
    static constexpr std::uint32_t kRingRows = 1024;
    static constexpr std::uint32_t kWakeRows = 64;

    // On the writer thread.
    void writeRows();
    void formatRow(const Row& r);
    bool writeText();
    // On the caller's.
    void wakeWriter();
    void stopWriter();
    const char* shutDown();

    // The last text of each column and the double it stands for.
    struct Cached {
        std::uint64_t bits = 0;
        std::uint8_t length = 0;
        char text[48];
    };

    int fd_ = -1;
    std::string path_;
    CsvStyle style_ = CsvStyle::SemicolonComma;
    std::unique_ptr<Row[]> rows_;
    // Rows appended and rows taken by the writer, counted on (modulo 2^32).
    std::atomic<std::uint32_t> head_{0}, tail_{0};
    std::atomic<std::uint32_t> flushAsked_{0}, flushDone_{0};
    // Bumped to wake the writer.
    std::atomic<std::uint32_t> signal_{0};
    std::atomic<bool> stop_{false}, failed_{false}, writerWaiting_{false}, producerWaiting_{false};
    std::thread writer_;

    // The writer's own.
    std::unique_ptr<char[]> text_;
    std::size_t used_ = 0;
    // The file's length after the last whole write, to cut a partial one off.
    long long written_ = 0;
    // Set before failed_.
    std::string reason_;
    Cached last_[kColumnCount];
};

}  // namespace motus
