// The run series on the whole program: the recording's cadence, each column
// what its header names, the rows exact and in order over a long run, and a
// failure that stops the recording with the run going on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>

#include "files/file_write.h"
#include "files/run_record.h"
#include "tests/files/csv_read.h"
#include "tests/temp_dir.h"

namespace motus {
namespace {

// The 30 values of a row, as the recording takes them from the state.
// A step's row: the run's number in the recording, the kind, then the state.
std::vector<double> rowOf(const State& s, double run = 1) {
    const int k = s.TrajKind;
    return {run, static_cast<double>(k), s.T,      s.Xcur[k], s.Ycur[k], s.Z5,      s.VXcur[k], s.VYcur[k], s.VZ5,      s.FXk[k],  s.FYk[k], s.FZ,
            s.RXk[k], s.RYk[k],  s.Fm[k],   s.Fq[k],   s.Em[k],    s.Eq[k],    s.Ev[k],    s.Ej[k],   s.Ej1[k], s.Ec1[k],
            s.E[k],   s.E0[k],   s.IntRS[k], s.IntR2[k], s.IntMV[k], s.IntTmU[k], s.IntT[k], s.IntTpU[k]};
}

TEST(RunRecording, WritesARowAtEveryPlottedStep) {
    TempDir dir;
    for (CsvStyle style : kStyles) {
        SCOPED_TRACE(style == CsvStyle::SemicolonComma ? ";" : ",");
        Form f;
        int changes = 0;
        f.program.onRecordingChanged = [&] { ++changes; };
        const std::string path = dir.file("series.csv");
        ASSERT_TRUE(f.program.startRecording(path, style));
        EXPECT_TRUE(f.program.recording());
        EXPECT_EQ(changes, 1);
        f.win.setText(Ctl::Text28, "3");
        f.win.select(Ctl::Option4);  // a guide: reactions and their integrals are no zeros
        // The state after each step; the loop plots at steps 3, 6 and 9.
        std::vector<std::vector<double>> states;
        f.win.onEvents = [&](unsigned long long n) {
            states.push_back(rowOf(f.program.experiment.st));
            return n < 10;
        };
        f.program.press(Ctl::Command1);
        ASSERT_EQ(states.size(), 10u);
        EXPECT_TRUE(f.win.messages().empty());

        // Flushed as the run went idle: whole rows on disk, the recording goes on.
        EXPECT_TRUE(f.program.recording());
        const std::string text = readFile(path);
        const std::string header = RunRecord::header(style);
        ASSERT_EQ(text.rfind(header, 0), 0u);
        const Rows rows = parseCsv(text, csvSeparator(style));
        // The header, the start state, the three plotted steps.
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows[0][0], "Прогон");
        EXPECT_EQ(rows[0][1], "Вид траектории");
        EXPECT_EQ(rows[0][2], "T, с");
        EXPECT_EQ(rows[0][3], "X, м");
        EXPECT_EQ(rows[0][24], "Интеграл R * S, Н·м·с");
        EXPECT_EQ(rows[0].back(), "Интеграл T + U, Дж·с");
        EXPECT_EQ(rows[1][0], "1");
        EXPECT_EQ(rows[1][1], "4");
        EXPECT_EQ(rows[1][2], "0");
        const std::size_t plotted[] = {2, 5, 8};
        for (std::size_t r = 0; r < 3; ++r) {
            ASSERT_EQ(rows[r + 2].size(), 30u);
            for (std::size_t c = 0; c < 30; ++c)
                expectSameDouble(parseValue(rows[r + 2][c], style), states[plotted[r]][c], rows[0][c]);
        }
        EXPECT_NE(states[8][24], 0) << "R * S stayed 0: the case shows no reactions";

        // Another run appends to the same series as run 2, from its start
        // state; stopping writes it out.
        f.run(3);
        f.program.stopRecording();
        EXPECT_FALSE(f.program.recording());
        EXPECT_EQ(changes, 2);
        const Rows all = parseCsv(readFile(path), csvSeparator(style));
        ASSERT_EQ(all.size(), 7u);
        EXPECT_EQ(all[5][0], "2");
        EXPECT_EQ(all[5][2], "0");
        EXPECT_EQ(all[6][0], "2");
    }
}

// Files of this process grow to at most `bytes` while it lives: a write past
// it fails as on a full disk (EFBIG, the signal ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

// Each column of the series holds the quantity its header names, looked up
// here by the header's text in a list of our own: two columns swapped in
// the series (header "Eq" over the Em values) fail here, in a step's row or
// in a run's start row. The rows come from a guided run (reactions, the
// contact's spring, quadratic drag) and a free one with the third
// coordinate and linear drag, so that every two columns differ in some row.
TEST(RunRecording, EachColumnHoldsWhatItsHeaderNames) {
    using Value = double (*)(const State&, int k);
    // After a step, and in the start row (the start state in S; none: the
    // cell is empty).
    struct Named {
        Value step, start;
    };
    const auto none = [](const State&, int) { return std::nan(""); };
    const auto zero = [](const State&, int) { return 0.0; };
    const std::map<std::string, Named> named = {
        {"Вид траектории", {[](const State&, int k) { return static_cast<double>(k); },
                            [](const State&, int k) { return static_cast<double>(k); }}},
        {"T, с", {[](const State& s, int) { return s.T; }, zero}},
        {"X, м", {[](const State& s, int k) { return s.Xcur[k]; }, [](const State& s, int k) { return s.S[k]; }}},
        {"Y, м", {[](const State& s, int k) { return s.Ycur[k]; }, [](const State& s, int k) { return s.S[k + 5]; }}},
        {"Z, м", {[](const State& s, int) { return s.Z5; }, zero}},
        {"VX, м/с",
         {[](const State& s, int k) { return s.VXcur[k]; }, [](const State& s, int k) { return s.S[k + 10]; }}},
        {"VY, м/с",
         {[](const State& s, int k) { return s.VYcur[k]; }, [](const State& s, int k) { return s.S[k + 15]; }}},
        {"VZ, м/с", {[](const State& s, int) { return s.VZ5; }, [](const State& s, int) { return s.VZ5; }}},
        {"FX, Н", {[](const State& s, int k) { return s.FXk[k]; }, none}},
        {"FY, Н", {[](const State& s, int k) { return s.FYk[k]; }, none}},
        {"FZ, Н", {[](const State& s, int) { return s.FZ; }, none}},
        {"RX, Н", {[](const State& s, int k) { return s.RXk[k]; }, none}},
        {"RY, Н", {[](const State& s, int k) { return s.RYk[k]; }, none}},
        {"Fm, Н", {[](const State& s, int k) { return s.Fm[k]; }, none}},
        {"Fq, Н", {[](const State& s, int k) { return s.Fq[k]; }, none}},
        {"Em, Дж", {[](const State& s, int k) { return s.Em[k]; }, [](const State& s, int k) { return s.Em0[k]; }}},
        {"Eq, Дж", {[](const State& s, int k) { return s.Eq[k]; }, [](const State& s, int k) { return s.Eq0[k]; }}},
        {"Ev, Дж", {[](const State& s, int k) { return s.Ev[k]; }, [](const State& s, int) { return s.Ev0; }}},
        {"Ej, Дж", {[](const State& s, int k) { return s.Ej[k]; }, zero}},
        {"Ej1, Дж", {[](const State& s, int k) { return s.Ej1[k]; }, zero}},
        {"Ec1, Дж", {[](const State& s, int k) { return s.Ec1[k]; }, [](const State& s, int k) { return s.Ec1[k]; }}},
        {"E, Дж", {[](const State& s, int k) { return s.E[k]; }, [](const State& s, int k) { return s.E0[k]; }}},
        {"E0, Дж", {[](const State& s, int k) { return s.E0[k]; }, [](const State& s, int k) { return s.E0[k]; }}},
        {"Интеграл R * S, Н·м·с", {[](const State& s, int k) { return s.IntRS[k]; }, zero}},
        {"Интеграл R^2, Н²·с/кг", {[](const State& s, int k) { return s.IntR2[k]; }, zero}},
        {"Интеграл m * V, кг·м²/с", {[](const State& s, int k) { return s.IntMV[k]; }, zero}},
        {"Интеграл T -- U, Дж·с", {[](const State& s, int k) { return s.IntTmU[k]; }, zero}},
        {"Интеграл T, Дж·с", {[](const State& s, int k) { return s.IntT[k]; }, zero}},
        {"Интеграл T + U, Дж·с", {[](const State& s, int k) { return s.IntTpU[k]; }, zero}},
    };
    TempDir dir;
    const std::string path = dir.file("named.csv");
    Form f;
    f.win.setChecked(Ctl::Check16, false);
    f.win.setText(Ctl::Text28, "1");  // every step a row
    ASSERT_TRUE(f.program.startRecording(path, CsvStyle::CommaPoint));
    constexpr std::size_t kSteps = 5;
    // Each run's start state, then the state after each of its steps: the
    // rows recorded, in order.
    std::vector<State> states;
    f.program.onRunStarted = [&] { states.push_back(f.program.experiment.st); };
    const auto run = [&] {
        const unsigned long long last = f.win.eventCount() + kSteps;
        f.win.onEvents = [&, last](unsigned long long n) {
            states.push_back(f.program.experiment.st);
            return n < last;
        };
        f.program.press(Ctl::Command1);
        f.win.onEvents = {};
    };
    f.win.select(Ctl::Option4);
    run();
    f.win.select(Ctl::Option7);
    f.win.setChecked(Ctl::Check1, true);
    f.win.setText(Ctl::Text17, "3");
    f.win.setText(Ctl::Text18, "0,5");
    run();
    f.program.stopRecording();
    EXPECT_TRUE(f.win.messages().empty());

    const Rows rows = parseCsv(readFile(path), ',');
    ASSERT_EQ(states.size(), 2 * (1 + kSteps));
    ASSERT_EQ(rows.size(), 1 + states.size());
    const std::vector<std::string>& header = rows[0];
    ASSERT_EQ(header.size(), 1 + named.size());
    EXPECT_EQ(header[0], "Прогон");
    std::vector<Named> columns;
    for (std::size_t c = 1; c < header.size(); ++c) {
        const auto at = named.find(header[c]);
        ASSERT_NE(at, named.end()) << "a column no quantity is named for: " << header[c];
        columns.push_back(at->second);
    }
    std::vector<std::vector<std::string>> stepCells;
    for (std::size_t r = 0; r < states.size(); ++r) {
        const std::vector<std::string>& row = rows[r + 1];
        ASSERT_EQ(row.size(), header.size());
        const std::size_t run = r / (1 + kSteps);
        const bool start = r % (1 + kSteps) == 0;
        EXPECT_EQ(row[0], std::to_string(run + 1));
        const State& s = states[r];
        for (std::size_t c = 1; c < row.size(); ++c) {
            const double want = (start ? columns[c - 1].start : columns[c - 1].step)(s, s.TrajKind);
            const std::string what = "row " + std::to_string(r + 1) + ", " + header[c];
            if (std::isnan(want))
                EXPECT_EQ(row[c], "") << what;
            else
                expectSameDouble(parseValue(row[c], CsvStyle::CommaPoint), want, what);
        }
        if (!start) stepCells.push_back(row);
    }
    // The case tells every two columns apart in a step's row, so that a swap
    // shows.
    for (std::size_t a = 1; a < header.size(); ++a)
        for (std::size_t b = a + 1; b < header.size(); ++b) {
            bool differ = false;
            for (const auto& cells : stepCells) differ = differ || cells[a] != cells[b];
            EXPECT_TRUE(differ) << header[a] << " and " << header[b] << " are alike in every row";
        }
}

// Each run begins with the row of its start state, numbered with the run;
// the values checked against the defaults by hand: the body at (Xn, Yn) =
// (-9, 0) with (VX, VY) = (13,025, 2), so Ev = m1 (VX² + VY²) / 2 =
// 86,8253125 J, the balance E = E0 = Ev + Em + Eq + Ec1, no integral yet,
// and no forces, which belong to a step's evaluations.
TEST(RunRecording, EachRunStartsWithItsStartStateAndItsNumber) {
    TempDir dir;
    const std::string path = dir.file("two.csv");
    Form f;
    ASSERT_TRUE(f.program.startRecording(path, CsvStyle::CommaPoint));
    f.run(2);
    f.win.select(Ctl::Option1);
    f.run(2);
    f.program.stopRecording();
    const Rows rows = parseCsv(readFile(path), ',');
    ASSERT_EQ(rows.size(), 7u);
    const std::vector<std::string> kind = {"", "5", "5", "5", "1", "1", "1"};
    const std::vector<std::string> run = {"", "1", "1", "1", "2", "2", "2"};
    for (std::size_t r = 1; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r][0], run[r]) << r;
        EXPECT_EQ(rows[r][1], kind[r]) << r;
    }
    const auto& start = rows[1];
    const auto column = [&](const std::string& name) {
        const auto at = std::find(rows[0].begin(), rows[0].end(), name);
        EXPECT_NE(at, rows[0].end()) << name;
        return start[static_cast<std::size_t>(at - rows[0].begin())];
    };
    EXPECT_EQ(column("T, с"), "0");
    EXPECT_EQ(column("X, м"), "-9");
    EXPECT_EQ(column("Y, м"), "0");
    EXPECT_EQ(column("VX, м/с"), "13.025");
    EXPECT_EQ(column("VY, м/с"), "2");
    // m1 V0² / 2 with V0 the rounded square root: within a rounding.
    EXPECT_DOUBLE_EQ(std::stod(column("Ev, Дж")), 86.8253125);
    for (const char* force : {"FX, Н", "FY, Н", "FZ, Н", "RX, Н", "RY, Н", "Fm, Н", "Fq, Н"})
        EXPECT_EQ(column(force), "") << force;
    const double e0 = std::stod(column("E0, Дж"));
    EXPECT_EQ(column("E, Дж"), column("E0, Дж"));
    EXPECT_DOUBLE_EQ(std::stod(column("Ev, Дж")) + std::stod(column("Em, Дж")) + std::stod(column("Eq, Дж")) +
                         std::stod(column("Ec1, Дж")),
                     e0);
    for (const char* integral : {"Интеграл R * S, Н·м·с", "Интеграл T -- U, Дж·с", "Интеграл T + U, Дж·с"})
        EXPECT_EQ(column(integral), "0") << integral;
    // The second run, on the straight guide, starts pressed into it: off
    // (Xn, Yn) by its preload, at T = 0 again.
    EXPECT_EQ(rows[4][2], "0");
}

// A recording begun during a run counts that run as its first; the next
// start is the second.
TEST(RunRecording, ARecordingBegunDuringARunNumbersTheNextStartTwo) {
    TempDir dir;
    const std::string path = dir.file("mid.csv");
    Form f;
    f.win.onEvents = [&](unsigned long long n) {
        if (n == 1) {
            EXPECT_TRUE(f.program.startRecording(path, CsvStyle::CommaPoint));
        }
        return n < 3;
    };
    f.program.press(Ctl::Command1);
    f.run(1);
    f.program.stopRecording();
    const Rows rows = parseCsv(readFile(path), ',');
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_NE(rows[1][2], "0");
    EXPECT_EQ(rows[3][0], "2");
    EXPECT_EQ(rows[3][2], "0");
    EXPECT_EQ(rows[4][0], "2");
}

TEST(RunRecording, AWriteFailureStopsTheRecordingOnceAndTheRunGoesOn) {
    // Every step recorded, long enough for the buffer to be written out
    // during the run; the file may not grow past 100 000 bytes, and the
    // 64 KiB buffer's second write fails.
    TempDir dir;
    const std::string path = dir.file("full.csv");
    const auto finalTime = [&](bool record, std::vector<std::string>* messages, int* changes) {
        Form f;
        f.win.setChecked(Ctl::Check16, false);
        f.program.onRecordingChanged = [&] { ++*changes; };
        std::optional<FileSizeLimit> limit;
        if (record) {
            EXPECT_TRUE(f.program.startRecording(path, CsvStyle::CommaPoint));
            limit.emplace(100000);
        }
        f.run(3000);
        *messages = f.win.messages();
        EXPECT_FALSE(f.program.recording());
        return f.program.experiment.st.T;
    };
    std::vector<std::string> plain, recorded;
    int plainChanges = 0, changes = 0;
    const double without = finalTime(false, &plain, &plainChanges);
    const double with = finalTime(true, &recorded, &changes);
    EXPECT_TRUE(plain.empty());
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0], "Запись хода расчёта в файл «" + path + "» остановлена: файл слишком велик");
    EXPECT_EQ(changes, 2);
    expectSameDouble(with, without, "T");
    // Cut back to its last whole write: the header and whole rows.
    const std::string kept = readFile(path);
    EXPECT_LE(kept.size(), 100000u);
    EXPECT_EQ(kept.substr(kept.size() - 2), "\r\n");
}

TEST(RunRecording, AFlushLeavesEveryRowSoFarOnDiskDuringARun) {
    // Every step a row, the buffer going out many times over the run; a
    // flush during the run (as a pause brings) leaves the header and every
    // row appended so far, each whole.
    TempDir dir;
    const std::string path = dir.file("long.csv");
    Form f;
    f.win.setChecked(Ctl::Check16, false);
    ASSERT_TRUE(f.program.startRecording(path, CsvStyle::SemicolonComma));
    f.win.onEvents = [&](unsigned long long n) {
        if (n % 250 == 0) {
            f.program.flushRecording();
            const std::string now = readFile(path);
            EXPECT_EQ(parseCsv(now, ';').size(), n + 2) << "at step " << n;
        }
        return n < 1000;
    };
    f.program.press(Ctl::Command1);
    EXPECT_TRUE(f.win.messages().empty());
    EXPECT_EQ(parseCsv(readFile(path), ';').size(), 1002u);
}

// The rows of a series file in the semicolon style after the start state's,
// each number read back; the file must end on a whole row.
using SeriesRow = std::array<double, 30>;
std::vector<SeriesRow> readSeries(const std::string& path) {
    const std::string text = readFile(path);
    const std::string header = RunRecord::header(CsvStyle::SemicolonComma);
    EXPECT_EQ(text.rfind(header, 0), 0u) << "no header";
    std::vector<SeriesRow> rows;
    std::size_t at = text.find("\r\n", header.size()) + 2;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the file ends inside a row: " << text.substr(at, 80);
            break;
        }
        SeriesRow row{};
        std::size_t c = 0;
        for (std::size_t f = at; f <= end; ++c) {
            const std::size_t sep = std::min(text.find(';', f), end);
            std::string t = text.substr(f, sep - f);
            std::replace(t.begin(), t.end(), ',', '.');
            double v = 0;
            const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
            if (c >= 30 || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
                ADD_FAILURE() << "row " << rows.size() + 1 << ": " << text.substr(at, end - at);
                return rows;
            }
            row[c] = v;
            f = sep + 1;
        }
        if (c != 30) ADD_FAILURE() << "row " << rows.size() + 1 << " has " << c << " fields";
        rows.push_back(row);
        at = end + 2;
    }
    return rows;
}

// Every step a row (NC0 = 1) over n steps; the state after each step, which
// is the row recorded at it.
std::vector<SeriesRow> runRecorded(Form& f, unsigned long long n) {
    f.win.setChecked(Ctl::Check16, false);
    f.win.setText(Ctl::Text28, "1");
    std::vector<SeriesRow> states;
    states.reserve(n);
    f.win.onEvents = [&](unsigned long long k) {
        const std::vector<double> r = rowOf(f.program.experiment.st);
        std::copy(r.begin(), r.end(), states.emplace_back().begin());
        return k < n;
    };
    f.program.press(Ctl::Command1);
    f.win.onEvents = {};
    return states;
}

void expectSameRows(const std::vector<SeriesRow>& got, const std::vector<SeriesRow>& want) {
    ASSERT_LE(got.size(), want.size());
    for (std::size_t r = 0; r < got.size(); ++r) {
        if (std::memcmp(got[r].data(), want[r].data(), sizeof got[r]) != 0) {
            for (std::size_t c = 0; c < 30; ++c)
                expectSameDouble(got[r][c], want[r][c], "row " + std::to_string(r + 1) + ", column " + std::to_string(c));
            return;
        }
    }
}

TEST(RunRecording, ALongRunHasEveryRowInOrderAndExact) {
    // The ring and the text buffer go round many times over.
    TempDir dir;
    const std::string path = dir.file("long.csv");
    Form f;
    ASSERT_TRUE(f.program.startRecording(path, CsvStyle::SemicolonComma));
    const auto states = runRecorded(f, 200'000);
    ASSERT_EQ(states.size(), 200'000u);
    EXPECT_TRUE(f.win.messages().empty());
    EXPECT_TRUE(f.program.recording());
    const auto rows = readSeries(path);
    ASSERT_EQ(rows.size(), states.size());
    expectSameRows(rows, states);
}

TEST(RunRecording, AFailureWithRowsQueuedLeavesTheRowsBeforeItWhole) {
    // The file may not grow past 100 000 bytes: the writer fails partway
    // through a write while the run has rows waiting in the ring. The file
    // is cut back to the rows written whole, the run goes on to its end.
    TempDir dir;
    const std::string path = dir.file("limited.csv");
    Form f;
    int changes = 0;
    f.program.onRecordingChanged = [&] { ++changes; };
    ASSERT_TRUE(f.program.startRecording(path, CsvStyle::SemicolonComma));
    std::optional<FileSizeLimit> limit(100'000);
    const auto states = runRecorded(f, 20'000);
    limit.reset();

    EXPECT_EQ(states.size(), 20'000u);
    EXPECT_FALSE(f.program.recording());
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(f.win.messages().size(), 1u);
    EXPECT_EQ(f.win.messages()[0], recordStoppedMessage(path, systemErrorText(EFBIG)));
    const auto rows = readSeries(path);
    EXPECT_GT(rows.size(), 100u);
    EXPECT_LE(std::filesystem::file_size(path), 100'000u);
    expectSameRows(rows, states);
}

TEST(RunRecording, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    // A named pipe with no reader would hold open() until one came, and one
    // with a reader would take the series away; a device or a folder keeps
    // no series either. Each is refused at once with one message.
    TempDir dir;
    const std::string pipe = dir.file("pipe.csv"), readPipe = dir.file("read.csv");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(readPipe.c_str(), 0600), 0);
    const int reader = ::open(readPipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::symlink("pipe.csv", dir.file("to-pipe.csv").c_str()), 0);
    const struct {
        std::string path, reason;
    } cases[] = {
        {pipe, std::string(kReasonNotRegular)},
        {readPipe, std::string(kReasonNotRegular)},
        {dir.file("to-pipe.csv"), std::string(kReasonNotRegular)},
        {"/dev/null", std::string(kReasonNotRegular)},
        {dir.path(), "это папка, а не файл"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Form f;
        EXPECT_FALSE(f.program.startRecording(c.path, CsvStyle::CommaPoint));
        EXPECT_FALSE(f.program.recording());
        ASSERT_EQ(f.win.messages().size(), 1u);
        EXPECT_EQ(f.win.messages()[0], recordStartFailedMessage(c.path, c.reason));
    }
    ::close(reader);
    struct stat st {};
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(RunRecording, NothingIsWrittenOverTheSeriesBeingRecorded) {
    // The recording goes to series.csv; an export, a save or another
    // recording to it, by its name, a link or a second hard link, is refused
    // with one message, and the series goes on whole.
    TempDir dir;
    const std::string path = dir.file("series.csv");
    Form f;
    f.win.setChecked(Ctl::Check16, false);
    ASSERT_TRUE(f.program.startRecording(path, CsvStyle::SemicolonComma));
    f.run(4);
    ASSERT_EQ(::symlink("series.csv", dir.file("link.csv").c_str()), 0);
    ASSERT_EQ(::link(path.c_str(), dir.file("hard.csv").c_str()), 0);
    for (const std::string name : {"series.csv", "link.csv", "hard.csv"}) {
        SCOPED_TRACE(name);
        const std::string other = dir.file(name);
        f.win.clearMessages();
        EXPECT_FALSE(f.program.exportResults(other, CsvStyle::SemicolonComma));
        EXPECT_FALSE(f.program.saveExperiment(other));
        EXPECT_FALSE(f.program.startRecording(other, CsvStyle::CommaPoint));
        EXPECT_TRUE(f.program.recording());
        EXPECT_EQ(f.win.messages(), (std::vector<std::string>{writeFailedMessage(other, kReasonRecordingThere),
                                                              writeFailedMessage(other, kReasonRecordingThere),
                                                              recordStartFailedMessage(other, kReasonRecordingThere)}));
    }
    f.run(3);
    f.program.stopRecording();
    // The header, the start row of each of the two runs and a row for each
    // of the seven steps.
    EXPECT_EQ(parseCsv(readFile(path), ';').size(), 10u);
    // Once the recording is off, the name is free again.
    f.win.clearMessages();
    EXPECT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    EXPECT_TRUE(f.win.messages().empty());
}

TEST(RunRecording, AFileThatCannotBeCreatedIsRefused) {
    TempDir dir;
    Form f;
    int changes = 0;
    f.program.onRecordingChanged = [&] { ++changes; };
    const std::string path = dir.file("missing/series.csv");
    EXPECT_FALSE(f.program.startRecording(path, CsvStyle::SemicolonComma));
    EXPECT_FALSE(f.program.recording());
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(f.win.messages().size(), 1u);
    EXPECT_EQ(f.win.messages()[0], recordStartFailedMessage(path, "нет такого файла или папки"));
}

}  // namespace
}  // namespace motus
