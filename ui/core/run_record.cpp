#include "run_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "ui/core/file_write.h"

namespace motus {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// 28 numbers of at most 32 characters each, their separators and the line
// end, and the 48 characters the last number's copy may touch.
constexpr std::size_t kMaxRow = 28 * 33 + 2 + 48;

// The powers of ten a long double holds exactly (5^27 < 2^64).
constexpr long double kPow10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                  1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
constexpr long long kLow = 10'000'000'000'000'000LL, kHigh = 100'000'000'000'000'000LL;

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

[[gnu::always_inline]] inline std::uint64_t pair(std::uint32_t r) {
    std::uint16_t two;
    std::memcpy(&two, kPairs + 2 * r, 2);
    return two;
}

// The 8 digits of n < 1E8 as the bytes of a word, the first digit in the
// lowest byte (the order a little-endian store writes them).
[[gnu::always_inline]] inline std::uint64_t digits8(std::uint32_t n) {
    const std::uint32_t hi = n / 10000, lo = n % 10000;
    return pair(hi / 100) | pair(hi % 100) << 16 | pair(lo / 100) << 32 | pair(lo % 100) << 48;
}

// The 17 digits of m, 1E16 <= m < 1E17: the first, then two words of eight.
// They stay in registers up to the stores into the text: a text loaded back
// from small stores would wait for them.
struct Digits {
    char first;
    std::uint64_t w1, w2;
};
Digits digits17(std::uint64_t m) {
    const std::uint64_t top = m / 100'000'000;  // 9 digits
    return {static_cast<char>('0' + top / 100'000'000), digits8(static_cast<std::uint32_t>(top % 100'000'000)),
            digits8(static_cast<std::uint32_t>(m % 100'000'000))};
}

void store8(char* p, std::uint64_t w) { std::memcpy(p, &w, 8); }

// x rounded to the nearest integer, 0 <= x < 2^62. With the x87's 64-bit
// mantissa, adding 2^63 rounds x to an integer and leaves it as the low bits
// of that mantissa: no library call and no change of the rounding mode.
long long roundToInteger(long double x) {
    if constexpr (std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10) {
        const long double y = x + 0x1p63L;
        std::uint64_t mantissa;
        std::memcpy(&mantissa, &y, sizeof mantissa);
        return static_cast<long long>(mantissa - (std::uint64_t{1} << 63));
    } else {
        return std::llrint(x);
    }
}

// The 17-digit mantissa of a at decimal exponent e (a ~ m * 10^(e-16)), when
// the scaling is exact enough: at most two roundings of the product in 64
// bits and one to the integer stay within 0,511 of a unit of the last digit,
// inside the half-gap to the neighbouring doubles (at least 0,555 of it at 17
// digits), so the text reads back to a.
bool mantissa17(double a, int& e, std::uint64_t& m) {
    for (int tries = 0; tries < 3; ++tries) {
        const int s = 16 - e;
        if (s > 54 || s < -54) return false;
        long double x = a;
        if (s > 27)
            x = x * kPow10[27] * kPow10[s - 27];
        else if (s >= 0)
            x *= kPow10[s];
        else if (s >= -27)
            x /= kPow10[-s];
        else
            x = x / kPow10[27] / kPow10[-s - 27];
        const long long r = roundToInteger(x);
        if (r >= kHigh) {
            ++e;
        } else if (r < kLow) {
            --e;
        } else {
            m = static_cast<unsigned long long>(r);
            return true;
        }
    }
    return false;
}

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

char* writeExactNumber(char* p, double v, char decimalMark) {
    // "0", "-0", "inf", "nan": no decimal mark to place.
    if (v == 0 || !std::isfinite(v)) return std::to_chars(p, p + 32, v).ptr;
    const double a = std::fabs(v);
    // The decimal exponent from the binary one (1233 / 4096 ~ log10 2), off
    // by one at most.
    std::uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    int e = ((static_cast<int>(bits >> 52) - 1023) * 1233) >> 12;
    std::uint64_t m = 0;
    if (!mantissa17(a, e, m)) {
        // Beyond what the fast scaling covers: the library's shortest text.
        char* const start = p;
        p = std::to_chars(p, p + 32, v).ptr;
        for (char* q = start; q < p; ++q)
            if (*q == '.') *q = decimalMark;
        return p;
    }
    static_assert(std::endian::native == std::endian::little);
    const Digits d = digits17(m);
    // The digits left after dropping trailing zeros.
    constexpr std::uint64_t kZeros = 0x3030303030303030;
    int n = 1;
    if (d.w2 != kZeros)
        n = 17 - __builtin_clzll(d.w2 ^ kZeros) / 8;
    else if (d.w1 != kZeros)
        n = 9 - __builtin_clzll(d.w1 ^ kZeros) / 8;
    if (v < 0) *p++ = '-';
    if (e >= 0 && e <= 16) {
        // All 17 digits, then the fraction again one place on, behind the mark.
        const int k = e + 1;
        p[0] = d.first;
        store8(p + 1, d.w1);
        store8(p + 9, d.w2);
        if (n <= k) return p + k;
        p[k] = decimalMark;
        if (k >= 9) {
            store8(p + k + 1, d.w2 >> 8 * (k - 9));
        } else {
            store8(p + k + 1, d.w1 >> 8 * (k - 1));
            store8(p + 10, d.w2);
        }
        return p + n + 1;
    }
    if (e < 0 && e >= -5) {
        std::memcpy(p, "0.00000", 8);
        p[1] = decimalMark;
        p += 1 - e;
        p[0] = d.first;
        store8(p + 1, d.w1);
        store8(p + 9, d.w2);
        return p + n;
    }
    {
        p[0] = d.first;
        p[1] = decimalMark;
        store8(p + 2, d.w1);
        store8(p + 10, d.w2);
        p += n > 1 ? n + 1 : 1;
        *p++ = 'e';
        int x = e;
        *p++ = x < 0 ? '-' : '+';
        if (x < 0) x = -x;
        if (x >= 100) *p++ = static_cast<char>('0' + x / 100);
        *p++ = static_cast<char>('0' + x / 10 % 10);
        *p++ = static_cast<char>('0' + x % 10);
    }
    return p;
}

RunRecord::RunRecord() = default;

RunRecord::~RunRecord() { close(); }

std::string RunRecord::header(CsvStyle style) {
    static_assert(std::size(kColumns) == kColumnCount);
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
    if (!text_) {
        text_ = std::make_unique<char[]>(kBufferSize);
        rows_ = std::make_unique<Row[]>(kRingRows);
    }
    fd_ = fd;
    path_ = path;
    style_ = style;
    written_ = 0;
    for (Cached& c : last_) c.length = 0;
    const std::string h = header(style);
    std::memcpy(text_.get(), h.data(), h.size());
    used_ = h.size();
    head_ = tail_ = 0;
    flushAsked_ = flushDone_ = 0;
    stop_ = failed_ = writerWaiting_ = producerWaiting_ = false;
    writer_ = std::thread([this] { writeRows(); });
    return {};
}

void RunRecord::wakeWriter() {
    signal_.fetch_add(1);
    signal_.notify_one();
}

const char* RunRecord::append(const State& s) {
    if (fd_ < 0) return nullptr;
    if (failed_.load(std::memory_order_acquire)) return shutDown();
    const std::uint32_t h = head_.load(std::memory_order_relaxed);
    // A full ring: the writer is behind, wait for a free row.
    while (h - tail_.load(std::memory_order_acquire) == kRingRows) {
        producerWaiting_.store(true);
        const std::uint32_t t = tail_.load();
        if (h - t == kRingRows) tail_.wait(t);
        producerWaiting_.store(false, std::memory_order_relaxed);
        if (failed_.load(std::memory_order_acquire)) return shutDown();
    }
    const int k = s.TrajKind;
    Row& r = rows_[h % kRingRows];
    r = {s.T,      s.Xcur[k], s.Ycur[k], s.Z5,      s.VXcur[k], s.VYcur[k], s.VZ5,      s.FXk[k],  s.FYk[k], s.FZ,
         s.RXk[k], s.RYk[k],  s.Fm[k],   s.Fq[k],   s.Em[k],    s.Eq[k],    s.Ev[k],    s.Ej[k],   s.Ej1[k], s.Ec1[k],
         s.E[k],   s.E0[k],   s.IntRS[k], s.IntR2[k], s.IntMV[k], s.IntTmU[k], s.IntT[k], s.IntTpU[k]};
    head_.store(h + 1);
    // A sleeping writer is woken for a batch of rows, not for each one: a
    // wake-up costs more than a row.
    if (writerWaiting_.load() && h + 1 - tail_.load(std::memory_order_relaxed) >= kWakeRows) wakeWriter();
    return nullptr;
}

const char* RunRecord::flush() {
    if (fd_ < 0) return nullptr;
    if (!failed_.load(std::memory_order_acquire)) {
        const std::uint32_t ask = flushAsked_.fetch_add(1) + 1;
        wakeWriter();
        for (std::uint32_t done; (done = flushDone_.load(std::memory_order_acquire)) != ask;) flushDone_.wait(done);
    }
    if (failed_.load(std::memory_order_acquire)) return shutDown();
    return nullptr;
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
    stop_.store(true);
    wakeWriter();
    writer_.join();
}

const char* RunRecord::shutDown() {
    stopWriter();
    ::close(fd_);
    fd_ = -1;
    return reason_.c_str();
}

bool RunRecord::writeText() {
    std::size_t done = 0;
    while (done < used_) {
        const ssize_t n = ::write(fd_, text_.get() + done, used_ - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason_ = systemErrorText(errno);
            // Cut a partly written row off, so that the file ends on a whole
            // one; a file that cannot be cut (a device) is left as it is.
            const int cut = ::ftruncate(fd_, written_);
            static_cast<void>(cut);
            failed_.store(true, std::memory_order_release);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    written_ += static_cast<long long>(used_);
    used_ = 0;
    return true;
}

void RunRecord::formatRow(const Row& r) {
    // The texts first, each on its own, so that the conversions of a row
    // overlap in the processor; then the copies, which only chain through
    // the lengths. Many columns stand still over a run (E0, or z and the
    // reactions in plane free motion): their text is kept, not made again.
    const char mark = csvDecimalMark(style_);
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        std::uint64_t bits;
        std::memcpy(&bits, &r[i], sizeof bits);
        if (bits != last_[i].bits || last_[i].length == 0) {
            last_[i].bits = bits;
            last_[i].length = static_cast<std::uint8_t>(writeExactNumber(last_[i].text, r[i], mark) - last_[i].text);
        }
    }
    char* p = text_.get() + used_;
    const char sep = csvSeparator(style_);
    for (const Cached& c : last_) {
        std::memcpy(p, c.text, sizeof c.text);
        p += c.length;
        *p++ = sep;
    }
    p[-1] = '\r';
    *p++ = '\n';
    used_ = static_cast<std::size_t>(p - text_.get());
}

void RunRecord::writeRows() {
    for (;;) {
        const std::uint32_t sig = signal_.load();
        const std::uint32_t t = tail_.load(std::memory_order_relaxed);
        const std::uint32_t h = head_.load(std::memory_order_acquire);
        if (t != h) {
            // After a failure the rows are dropped, so that the run never waits.
            if (!failed_.load(std::memory_order_relaxed)) {
                if (kBufferSize - used_ < kMaxRow) writeText();
                if (!failed_.load(std::memory_order_relaxed)) formatRow(rows_[t % kRingRows]);
            }
            tail_.store(t + 1);
            if (producerWaiting_.load()) tail_.notify_one();
            continue;
        }
        const std::uint32_t asked = flushAsked_.load(std::memory_order_acquire);
        if (asked != flushDone_.load(std::memory_order_relaxed)) {
            if (!failed_.load(std::memory_order_relaxed)) writeText();
            flushDone_.store(asked, std::memory_order_release);
            flushDone_.notify_all();
            continue;
        }
        if (stop_.load()) return;
        writerWaiting_.store(true);
        if (head_.load() == h && flushAsked_.load() == asked && !stop_.load()) signal_.wait(sig);
        writerWaiting_.store(false);
    }
}

}  // namespace motus
