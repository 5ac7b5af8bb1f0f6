/*
 * Writes the form's inputs and the settings of principles, variations and lesson as lines of "key
 * = value  # label", and reads such a text back. Reading a file fetches its bytes under a size
 * limit and hands them to parseExperiment, which judges the header, then the encoding, then line
 * after line through a LineReader. The code that reads values throws a LineError, and
 * parseExperiment turns it into a reason with the line's number. After a failure the inputs are
 * not filled in, but the other sections may already hold values from earlier lines.
 */
#include "files/experiment_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "model/number_text.h"
#include "files/csv.h"
#include "files/file_write.h"
#include "model/translate.h"
#include "files/utf8.h"

namespace motus {


namespace {

// The counterpart of the quoted branch in parseValue. Control bytes and bytes that are no UTF-8
// become \x and two hex digits, a line feed for instance \x0A, so that a value stays on one line
// and the file stays the UTF-8 that reading demands.
void appendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        const std::size_t n = utf8Length(text, i);
        if (b == '\\' || b == '"') {
            out += '\\';
            out += static_cast<char>(b);
        } else if (n == 0 || b < 0x20 || b == 0x7F) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        ++i;
    }
    out += '"';
}

// These three tests know ASCII only and do not depend on the locale. Line ends are no blanks here,
// because lines are cut before their content is looked at.
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Thrown by whatever reads a part of a line and caught in parseExperiment, which alone adds the
// line's number to the reason.
struct LineError {
    std::string reason;
};

// One value of a line: quoted (unescaped) or bare, and what follows it.
struct Value {
    // Kept apart from the text because the readers treat the two forms differently: a quoted "1"
    // is no valid switch, while a quoted field text is taken without being a number.
    bool quoted = false;
    std::string text;
};

// Expects the blanks before the value to be gone already. It moves rest past the value and the
// blanks after it, so that on return rest is empty or begins with the comment.
Value parseValue(std::string_view& rest) {
    Value v;
    if (!rest.empty() && rest.front() == '"') {
        v.quoted = true;
        std::size_t i = 1;
        for (;;) {
            if (i >= rest.size()) throw LineError{std::string(kReasonUnterminated)};
            const char c = rest[i];
            if (c == '"') break;
            if (c != '\\') {
                v.text += c;
                ++i;
                continue;
            }
            if (i + 1 >= rest.size()) throw LineError{std::string(kReasonUnterminated)};
            const char e = rest[i + 1];
            if (e == '\\' || e == '"') {
                v.text += e;
                // The bound i + 3 makes sure that both digits lie inside the line. \x41 gives 4 *
                // 16 + 1 = 65, the letter A; any byte can be written so, even one that is no UTF-8
                // by itself.
                i += 2;
            } else if (e == 'x' && i + 3 < rest.size() && hexValue(rest[i + 2]) >= 0 && hexValue(rest[i + 3]) >= 0) {
                v.text += static_cast<char>(hexValue(rest[i + 2]) * 16 + hexValue(rest[i + 3]));
                i += 4;
            } else {
                throw LineError{std::string(kReasonBadEscape)};
            }
        }
        rest.remove_prefix(i + 1);
    } else {
        // A bare value ends at a blank or at #, so "5#note" is the value 5 with a comment, and
        // "key = # note" has no value at all.
        std::size_t i = 0;
        while (i < rest.size() && !isBlank(rest[i]) && rest[i] != '#') ++i;
        if (i == 0) throw LineError{std::string(kReasonNoValue)};
        v.text.assign(rest.substr(0, i));
        rest.remove_prefix(i);
    }
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    // After the value only a comment may stand. "1 2" is refused instead of being read as 1.
    if (!rest.empty() && rest.front() != '#') throw LineError{std::string(kReasonTrailing)};
    return v;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// The number's text with a decimal point, or none when it must be quoted. With a comma as
// separator "1,5" gives "1.5", while "1.5" gives none and so keeps its point through a save. Only
// NotANumber refuses; readInput applies the same test, so what is written bare is also read bare.
std::optional<std::string> bareNumber(std::string_view text, char separator) {
    const char other = separator == ',' ? '.' : ',';
    if (text.find(other) != std::string_view::npos) return std::nullopt;
    if (parseNumber(text).status == ParseStatus::NotANumber) return std::nullopt;
    std::string t(text);
    std::replace(t.begin(), t.end(), separator, '.');
    return t;
}

std::string openFailedMessage(const std::string& path, std::string_view reason) {
    return fill(translated("Files", "Не удалось открыть файл «%1»: %2"), {path, reasonText(reason)});
}

std::string writeFailedMessage(const std::string& path, std::string_view reason) {
    return fill(translated("Files", "Не удалось записать файл «%1»: %2"), {path, reasonText(reason)});
}

// Names the first keys up to a limit and counts the rest: two keys beyond the limit end the
// message with "и ещё 2".
std::string unknownKeysMessage(const std::string& path, const std::vector<std::string>& keys) {
    std::string m = fill(translated("Files", "В файле «%1» пропущены неизвестные ключи: "), {path});
    const std::size_t named = std::min(keys.size(), kUnknownKeysNamed);
    for (std::size_t i = 0; i < named; ++i) {
        if (i) m += ", ";
        m += shortened(keys[i], kMessageTextMax);
    }
    if (keys.size() > named) m += fill(translated("Files", " и ещё %1"), {std::to_string(keys.size() - named)});
    return m;
}

std::string newerVersionReason(std::string_view version) {
    return fill(translated("Files", "файл записан более новой версией программы (формат %1, эта версия читает формат %2)"),
                {version, std::to_string(kExperimentFormatVersion)});
}

std::string lineReason(std::size_t line, std::string_view reason) {
    return fill(translated("Files", "строка %1: %2"), {std::to_string(line), reasonText(reason)});
}

// Both texts come from the file and may be nearly as long as it, so they are shortened before they
// enter the message.
std::string badNumberReason(std::string_view key, std::string_view value) {
    return fill(translated("Files", "значение «%1» поля %2 — не число; текст пишется в кавычках"),
                {shortened(value, kMessageTextMax), shortened(key, kMessageTextMax)});
}

std::string duplicateKeyReason(std::string_view key, std::size_t firstLine) {
    return fill(translated("Files", "ключ %1 уже был в строке %2"), {shortened(key, kMessageTextMax), std::to_string(firstLine)});
}

std::string badCheckReason(std::string_view key) {
    return fill(translated("Files", "значение %1 должно быть 0 или 1"), {shortened(key, kMessageTextMax)});
}

std::string badOptionReason(std::string_view key, std::string_view value) {
    return fill(translated("Files", "в рамке %1 нет варианта «%2»"), {shortened(key, kMessageTextMax), shortened(value, kMessageTextMax)});
}

std::string tooLongReason(std::string_view key) {
    return fill(translated("Files", "текст поля %1 длиннее %2 знаков, больше поле не вмещает"), {key, std::to_string(kFieldTextMax)});
}

std::string outOfRangeReason(std::string_view key, std::string_view range) {
    return fill(translated("Files", "значение %1 должно быть %2"), {shortened(key, kMessageTextMax), range});
}

namespace {

// The keys of the family of the window "Принципы", in the order written.
// The plot's three are written only when they differ from the window's
// default, so that a file of the defaults reads as before.
enum class FamilyKey { Kind, From, To, Count, Tolerance, Quantity, Axis, Relative };
// The order must be that of FamilyKey, since writing uses the enumerator as an index and familyKey
// turns an index back into an enumerator. The labels below follow the same order.
constexpr std::string_view kFamilyKeys[] = {"PrinciplesKind",      "PrinciplesFrom",     "PrinciplesTo",
                                            "PrinciplesCount",     "PrinciplesTolerance", "PrinciplesQuantity",
                                            "PrinciplesAxis",      "PrinciplesRelative"};
constexpr std::string_view kFamilyLabels[] = {"Принципы: сравнение", "Принципы: X4 от, м",    "Принципы: X4 до, м",
                                              "Принципы: дуг",       "Принципы: погрешность", "Принципы: величина",
                                              "Принципы: ось",       "Принципы: относительно свободного пути"};
// Indexed by PrincipleAxis in both directions; a new axis needs its name here and a higher bound
// in readFamily's loop.
constexpr std::string_view kAxisNames[] = {"x4", "apex"};

std::optional<FamilyKey> familyKey(std::string_view key) {
    for (std::size_t i = 0; i < std::size(kFamilyKeys); ++i)
        if (kFamilyKeys[i] == key) return static_cast<FamilyKey>(i);
    return std::nullopt;
}

// The field's text where it reads back to the same double, else 17
// significant digits: opening and saving a file leaves the range as it was.
std::string roundTripText(double v) {
    std::string t = numberToText(v, '.');
    // The short text is tested by reading it back, and the longer one is used only when the value
    // would change.
    const ParsedNumber back = parseNumber(t);
    if (back.status == ParseStatus::Ok && back.value == v) return t;
    return number17(v, '.');
}

void appendFamily(std::string& out, const PrinciplesSetup& f) {
    // The label after # is for people: parseValue stops at it, so labels can be reworded without
    // affecting the reading.
    const auto line = [&out](FamilyKey k, const std::string& value) {
        out += kFamilyKeys[static_cast<std::size_t>(k)];
        out += " = ";
        out += value;
        out += "  # ";
        out += kFamilyLabels[static_cast<std::size_t>(k)];
        out += '\n';
    };
    line(FamilyKey::Kind, principleName(f.principle));
    line(FamilyKey::From, roundTripText(f.x4From));
    line(FamilyKey::To, roundTripText(f.x4To));
    line(FamilyKey::Count, std::to_string(f.count));
    // The tolerance is stored as a power of ten, four digits as "1E-4"; one that toleranceDigits
    // has no answer for is written as 1E-6.
    line(FamilyKey::Tolerance, "1E-" + std::to_string(toleranceDigits(f.tolerance).value_or(6)));
    // A quantity equal to the principle's own is left out even when it was set explicitly, so it
    // reads back as the setup's default.
    if (f.quantity && shownQuantity(f) != principleQuantity(f.principle))
        line(FamilyKey::Quantity, quantityKey(shownQuantity(f)));
    if (f.axis != PrincipleAxis::X4) line(FamilyKey::Axis, std::string(kAxisNames[static_cast<int>(f.axis)]));
    if (f.relative) line(FamilyKey::Relative, "1");
}

// A family value as the file holds it, into the setup; the reason otherwise.
void readFamily(FamilyKey k, std::string_view key, const Value& v, PrinciplesSetup& f) {
    // Words and switches must be bare and match exactly; each of these branches returns or throws,
    // so that only the numeric keys reach the parsing further down.
    if (k == FamilyKey::Kind) {
        if (v.quoted || (v.text != principleName(Principle::SameEnergy) && v.text != principleName(Principle::SameTime)))
            throw LineError{outOfRangeReason(key, translated("Files", "energy или time"))};
        f.principle = v.text == principleName(Principle::SameTime) ? Principle::SameTime : Principle::SameEnergy;
        return;
    }
    if (k == FamilyKey::Quantity) {
        for (int q = 0; q < kQuantityCount; ++q)
            if (!v.quoted && v.text == quantityKey(static_cast<PrincipleQuantity>(q))) {
                f.quantity = q;
                return;
            }
        throw LineError{outOfRangeReason(key, translated("Files", "одним из time, mV, TmU, T, TpU, R2, v0"))};
    }
    if (k == FamilyKey::Axis) {
        for (int a = 0; a < 2; ++a)
            if (!v.quoted && v.text == kAxisNames[a]) {
                f.axis = static_cast<PrincipleAxis>(a);
                return;
            }
        throw LineError{outOfRangeReason(key, translated("Files", "x4 или apex"))};
    }
    if (k == FamilyKey::Relative) {
        if (v.quoted || (v.text != "0" && v.text != "1")) throw LineError{outOfRangeReason(key, translated("Files", "0 или 1"))};
        f.relative = v.text == "1";
        return;
    }
    // The file's numbers have a decimal point whatever separator the window uses, so a comma is
    // refused before parseNumber sees it: "1.5" is read, "1,5" is not.
    const ParsedNumber p = v.quoted || v.text.find(',') != std::string::npos ? ParsedNumber{ParseStatus::NotANumber, 0} : parseNumber(v.text);
    if (p.status != ParseStatus::Ok) throw LineError{badNumberReason(key, v.text)};
    switch (k) {
        case FamilyKey::From: f.x4From = p.value; break;
        case FamilyKey::To: f.x4To = p.value; break;
        case FamilyKey::Count:
            // The negated range test refuses a NaN as well, and it comes before the cast because
            // converting a double outside int's range is undefined. The floor test refuses 2.5 but
            // lets 3.0 through as 3.
            if (!(p.value >= 1 && p.value <= kMaxArcs) || p.value != std::floor(p.value))
                throw LineError{outOfRangeReason(
                    key, fill(translated("Files", "целым от 1 до %1"), {std::to_string(kMaxArcs)}))};
            f.count = static_cast<int>(p.value);
            break;
        case FamilyKey::Tolerance:
            if (!toleranceDigits(p.value))
                throw LineError{outOfRangeReason(key, translated("Files", "одним из 1E-3, 1E-4, …, 1E-9"))};
            // Rebuilt from the number of digits, so that every accepted spelling of one tolerance
            // gives the same double.
            f.tolerance = std::pow(10.0, -*toleranceDigits(p.value));
            break;
        // Handled above and never reached here; they are named so that the switch covers the whole
        // enum without a default.
        case FamilyKey::Kind:
        case FamilyKey::Quantity:
        case FamilyKey::Axis:
        case FamilyKey::Relative: break;
    }
}

}  // namespace

namespace {

enum class LessonKey { Locked, Open, Principles };
// The order must be that of LessonKey, for the same reason as the family's keys.
constexpr std::string_view kLessonKeys[] = {"Lesson", "LessonOpen", "LessonPrinciples"};
constexpr std::string_view kLessonLabels[] = {"Урок: поля закрыты", "Урок: открытые поля",
                                              "Урок: открыть окно «Принципы»"};

std::optional<LessonKey> lessonKey(std::string_view key) {
    for (std::size_t i = 0; i < std::size(kLessonKeys); ++i)
        if (kLessonKeys[i] == key) return static_cast<LessonKey>(i);
    return std::nullopt;
}

void appendLesson(std::string& out, const Lesson& l) {
    // A form that is not locked writes no lesson lines, so its list of open fields and its
    // principles switch are not kept in the file.
    if (!l.locked) return;
    const auto line = [&out](LessonKey k, const std::string& value) {
        out += kLessonKeys[static_cast<std::size_t>(k)];
        out += " = ";
        out += value;
        out += "  # ";
        out += kLessonLabels[static_cast<std::size_t>(k)];
        out += '\n';
    };
    line(LessonKey::Locked, "1");
    std::string names;
    // Names joined by single blanks inside one quoted value, which readLesson splits again at the
    // blanks.
    for (Ctl c : l.open) names += (names.empty() ? "" : " ") + std::string(info(c).name);
    std::string quoted;
    appendQuoted(quoted, names);
    line(LessonKey::Open, quoted);
    line(LessonKey::Principles, l.principles ? "1" : "0");
}

void readLesson(LessonKey k, std::string_view key, const Value& v, Lesson& l) {
    if (k == LessonKey::Open) {
        if (!v.quoted) throw LineError{outOfRangeReason(key, translated("Files", "текстом в кавычках из имён полей"))};
        // The list in the file replaces whatever the lesson held before; an empty text therefore
        // leaves no field open.
        l.open.clear();
        std::string_view rest = v.text;
        while (!rest.empty()) {
            // For "ab cd" the first name ends at 2 and three characters are removed; for the
            // remaining "cd" find gives npos, min makes it 2, and the second min keeps the removal
            // within the text.
            const std::size_t blank = std::min(rest.find(' '), rest.size());
            const std::string_view name = rest.substr(0, blank);
            rest.remove_prefix(std::min(blank + 1, rest.size()));
            // Two blanks in a row give an empty name, which is skipped and not an error.
            if (name.empty()) continue;
            const std::optional<Ctl> c = controlByName(name);
            // A name that is no input refuses the line, while an input named twice is kept once.
            if (!c || !isInput(*c)) throw LineError{outOfRangeReason(key, translated("Files", "текстом в кавычках из имён полей"))};
            if (std::find(l.open.begin(), l.open.end(), *c) == l.open.end()) l.open.push_back(*c);
        }
        return;
    }
    if (v.quoted || (v.text != "0" && v.text != "1")) throw LineError{outOfRangeReason(key, translated("Files", "0 или 1"))};
    (k == LessonKey::Locked ? l.locked : l.principles) = v.text == "1";
}

}  // namespace

namespace {

// The set-up of the window "Вариации истинного пути", after the family's
// keys and each only where it differs from the window's default, so that a
// file of the defaults reads as the versions before.
enum class VariationsKey { Modes, Largest };
// Indexed by VariationsKey, so names, labels and enumerators must stay in one order.
constexpr std::string_view kVariationsKeys[] = {"VariationsModes", "VariationsLargest"};
constexpr std::string_view kVariationsLabels[] = {"Вариации: мод", "Вариации: наибольшее |ε|, м"};

std::optional<VariationsKey> variationsKey(std::string_view key) {
    for (std::size_t i = 0; i < std::size(kVariationsKeys); ++i)
        if (kVariationsKeys[i] == key) return static_cast<VariationsKey>(i);
    return std::nullopt;
}

void appendVariations(std::string& out, const VariationsSetup& v) {
    const auto line = [&out](VariationsKey k, const std::string& value) {
        out += kVariationsKeys[static_cast<std::size_t>(k)];
        out += " = ";
        out += value;
        out += "  # ";
        out += kVariationsLabels[static_cast<std::size_t>(k)];
        out += '\n';
    };
    // A fresh setup gives the default to compare with, so a changed default needs no change here.
    // An unset largest has no line and stays unset when read.
    const VariationsSetup defaults;
    if (v.modes != defaults.modes) line(VariationsKey::Modes, std::to_string(v.modes));
    if (v.largest) line(VariationsKey::Largest, largestEpsText(*v.largest, '.'));
}

void readVariations(VariationsKey k, std::string_view key, const Value& v, VariationsSetup& s) {
    const ParsedNumber p = v.quoted || v.text.find(',') != std::string::npos ? ParsedNumber{ParseStatus::NotANumber, 0} : parseNumber(v.text);
    if (p.status != ParseStatus::Ok) throw LineError{badNumberReason(key, v.text)};
    if (k == VariationsKey::Modes) {
        // As for the count of arcs, the range is tested before the cast, and a fraction is
        // refused.
        if (!(p.value >= 1 && p.value <= kMaxVariationModes) || p.value != std::floor(p.value))
            throw LineError{outOfRangeReason(
                key, fill(translated("Files", "целым от 1 до %1"), {std::to_string(kMaxVariationModes)}))};
        s.modes = static_cast<int>(p.value);
        return;
    }
    // A variation of no size, or of the other sign only, is no range of eps.
    if (!(p.value > 0)) throw LineError{outOfRangeReason(key, translated("Files", "числом больше 0"))};
    s.largest = p.value;
}

}  // namespace

std::string experimentText(const FormInputs& in, const PrinciplesSetup& family, const Lesson& lesson,
                           const VariationsSetup& variations) {
    std::string out;
    out.reserve(2048);
    out += kExperimentFormatName;
    out += ' ';
    out += std::to_string(kExperimentFormatVersion);
    out += '\n';
    for (const InputInfo& i : kInputs) {
        const ControlInfo& c = info(i.id);
        out += c.name;
        out += " = ";
        switch (c.kind) {
            case CtlKind::Text: {
                // A number goes out bare with a point, so the file does not depend on the window's
                // separator. Any other text, an empty or unfinished one too, is quoted and comes
                // back as it was typed.
                const std::string& t = in.texts[index(i.id)];
                if (const auto bare = bareNumber(t, in.separator))
                    out += *bare;
                else
                    appendQuoted(out, t);
                break;
            }
            case CtlKind::Check: out += in.selected[index(i.id)] ? '1' : '0'; break;
            // An input that is neither a text nor a check is a frame of options; the name of its
            // selected option is the value.
            default: out += info(selectedOption(i.id, in)).name; break;
        }
        out += "  # ";
        out += inputLabel(i.id, in);
        out += '\n';
    }
    appendFamily(out, family);
    appendVariations(out, variations);
    appendLesson(out, lesson);
    return out;
}

std::string experimentText(Window& w, const PrinciplesSetup& family, const Lesson& lesson,
                           const VariationsSetup& variations) {
    return experimentText(captureInputs(w), family, lesson, variations);
}

namespace {

// Why the first line is no header of this format and version, or empty.
std::string headerReason(std::string_view first) {
    // The length test demands the name, a blank and at least one more character, so version cannot
    // be empty when its first character is looked at below.
    const std::string_view prefix = kExperimentFormatName;
    if (first.size() <= prefix.size() + 1 || first.substr(0, prefix.size()) != prefix || first[prefix.size()] != ' ')
        return std::string(kReasonNotThisFormat);
    const std::string_view version = first.substr(prefix.size() + 1);
    // Digits only and no leading zero, so that one version has one spelling and can be compared as
    // text; a number of any length then cannot overflow.
    if (!std::all_of(version.begin(), version.end(), isDigit) || version.front() == '0')
        return std::string(kReasonNotThisFormat);
    if (version != std::to_string(kExperimentFormatVersion)) return newerVersionReason(version);
    return {};
}

// The number of the first line holding a byte that is no UTF-8, or 0.
std::size_t firstLineNotUtf8(std::string_view bytes) {
    for (std::size_t i = 0, line = 1; i < bytes.size();) {
        const std::size_t n = utf8Length(bytes, i);
        if (n == 0) return line;
        if (bytes[i] == '\n') ++line;
        i += n;
    }
    return 0;
}

// A key met on this line; the second time it is an error naming the first.
void markSeen(std::size_t& seenAt, std::string_view key, std::size_t lineNo) {
    if (seenAt) throw LineError{duplicateKeyReason(key, seenAt)};
    seenAt = lineNo;
}

// The lines after the header, one at a time, into the inputs and the
// sections; a line that cannot be read throws its LineError.
class LineReader {
public:
    // Inputs start from the defaults and are gathered apart from the result, while the other
    // sections are written straight into r. A key absent from the file thus keeps its default. The
    // reader refers to r, and its map of unknown keys holds views of the file's bytes, so both
    // must outlive it.
    LineReader(ExperimentRead& r, char separator) : r_(r), in_(defaultInputs(separator)), separator_(separator) {}

    void read(std::string_view line, std::size_t lineNo) {
        std::string_view rest = line;
        while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
        if (rest.empty() || rest.front() == '#') return;
        // The first equals sign divides the line; later ones belong to the value, as in Name =
        // "a=b".
        const std::size_t eq = rest.find('=');
        if (eq == std::string_view::npos) throw LineError{std::string(kReasonNoEquals)};
        const std::string_view key = trimBlanks(rest.substr(0, eq));
        if (key.empty() || !isLetter(key.front()) ||
            !std::all_of(key.begin(), key.end(), [](char c) { return isLetter(c) || isDigit(c) || c == '_'; }))
            throw LineError{std::string(kReasonBadKey)};
        rest.remove_prefix(eq + 1);
        while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
        // The value is parsed before the key is looked up, so even a line with an unknown key must
        // be well formed.
        const Value v = parseValue(rest);

        if (const std::optional<LessonKey> k = lessonKey(key)) {
            markSeen(lessonSeenAt_[static_cast<std::size_t>(*k)], key, lineNo);
            readLesson(*k, key, v, r_.lesson);
        } else if (const std::optional<VariationsKey> k = variationsKey(key)) {
            markSeen(variationsSeenAt_[static_cast<std::size_t>(*k)], key, lineNo);
            readVariations(*k, key, v, r_.variations);
        } else if (const std::optional<FamilyKey> k = familyKey(key)) {
            markSeen(familySeenAt_[static_cast<std::size_t>(*k)], key, lineNo);
            readFamily(*k, key, v, r_.principles);
        } else if (const std::optional<Ctl> ctl = controlByName(key); ctl && isInput(*ctl)) {
            markSeen(seenAt_[index(*ctl)], key, lineNo);
            readInput(*ctl, key, v);
        } else {
            // An unknown key is no error and is only collected for the caller, but meeting it
            // twice is one. The name of a control that is no input ends up here too.
            const auto [same, added] = unknownAt_.try_emplace(key, lineNo);
            if (!added) throw LineError{duplicateKeyReason(key, same->second)};
            r_.unknownKeys.emplace_back(key);
        }
    }

    // Gives 0 when the key was not in the file.
    std::size_t familyLine(FamilyKey k) const { return familySeenAt_[static_cast<std::size_t>(k)]; }
    // Moves the inputs out, so it comes after the last line has been read.
    FormInputs take() { return std::move(in_); }

private:
    void readInput(Ctl c, std::string_view key, const Value& v) {
        switch (info(c).kind) {
            // A UTF-8 text has at least as many bytes as UTF-16 units, so the units are counted
            // only when the bytes exceed the limit: 100 Cyrillic letters are 200 bytes but 100
            // units. Quoted and bare texts are both held to it.
            case CtlKind::Text:
                // What the window's field cannot hold is refused rather
                // than cut there without a word.
                if (v.text.size() > kFieldTextMax && utf16Length(v.text) > kFieldTextMax)
                    throw LineError{tooLongReason(key)};
                if (v.quoted) {
                    in_.texts[index(c)] = v.text;
                } else {
                    // The reverse of bareNumber: the file's point becomes the window's separator,
                    // so with a comma "1.5" is put into the field as "1,5".
                    if (v.text.find(',') != std::string::npos || parseNumber(v.text).status == ParseStatus::NotANumber)
                        throw LineError{badNumberReason(key, v.text)};
                    std::string t = v.text;
                    std::replace(t.begin(), t.end(), '.', separator_);
                    in_.texts[index(c)] = std::move(t);
                }
                break;
            case CtlKind::Check:
                if (v.quoted || (v.text != "0" && v.text != "1")) throw LineError{badCheckReason(key)};
                in_.selected[index(c)] = v.text == "1";
                break;
            default: {
                // The value must name an option of this very frame; a valid option of another
                // frame is refused.
                const std::optional<Ctl> option = v.quoted ? std::nullopt : controlByName(v.text);
                if (!option || info(*option).kind != CtlKind::Option || info(*option).frame != c)
                    throw LineError{badOptionReason(key, v.text)};
                // Sets the chosen option and clears the others of the frame, the default one
                // included, so that exactly one stays selected.
                for (const ControlInfo& o : kControls)
                    if (o.kind == CtlKind::Option && o.frame == c) in_.selected[index(o.id)] = o.id == *option;
                break;
            }
        }
    }

    ExperimentRead& r_;
    FormInputs in_;
    char separator_;
    // Each array holds the line where a key was first met, or 0, and serves markSeen; familyLine
    // reads the family's for a message.
    std::array<std::size_t, kControlCount> seenAt_{};
    std::array<std::size_t, std::size(kFamilyKeys)> familySeenAt_{};
    std::array<std::size_t, std::size(kLessonKeys)> lessonSeenAt_{};
    std::array<std::size_t, std::size(kVariationsKeys)> variationsSeenAt_{};
    // Each unknown key with the line it was met on, looked up in constant
    // time: a file of many unknown keys reads in time linear in its size.
    std::unordered_map<std::string_view, std::size_t> unknownAt_;
};

}  // namespace

ExperimentRead parseExperiment(std::string_view bytes, char separator) {
    ExperimentRead r;
    // The limit comes before any other work. It also catches a file that grew while
    // readExperimentFile was reading it.
    if (bytes.size() > kExperimentFileMaxBytes) {
        r.reason = kReasonTooLarge;
        return r;
    }
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());

    // The first line decides the format before anything else is judged.
    const std::size_t firstEnd = bytes.find('\n');
    // With no line end firstEnd is npos and substr takes the whole text. A carriage return is
    // dropped here and on later lines, so CRLF files read like LF ones.
    std::string_view first = bytes.substr(0, firstEnd);
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    if (std::string reason = headerReason(first); !reason.empty()) {
        r.reason = std::move(reason);
        return r;
    }
    // The whole file is UTF-8 before any line is judged.
    if (const std::size_t line = firstLineNotUtf8(bytes)) {
        r.reason = lineReason(line, kReasonNotUtf8);
        return r;
    }

    LineReader reader(r, separator);
    std::size_t lineNo = 1;
    // A file of the header alone skips the loop and gives the defaults.
    std::size_t pos = firstEnd == std::string_view::npos ? bytes.size() : firstEnd + 1;
    while (pos < bytes.size()) {
        ++lineNo;
        // The last line may lack its line end; end is then the size, and pos goes one past it,
        // which ends the loop.
        const std::size_t end = std::min(bytes.find('\n', pos), bytes.size());
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        try {
            reader.read(line, lineNo);
        } catch (const LineError& e) {
            r.reason = lineReason(lineNo, e.reason);
            return r;
        }
    }
    // Arcs between the ends: a range whose width is beyond the numbers
    // would put them at infinities and NaN.
    const PrinciplesSetup& f = r.principles;
    // Each end can be finite while the width is not: from -1e308 to 1e308 it is 2e308, which
    // overflows to infinity. The test waits until every line is read, because the two keys may
    // come in either order.
    if (!std::isfinite(f.x4To - f.x4From)) {
        const std::size_t at = std::max(reader.familyLine(FamilyKey::From), reader.familyLine(FamilyKey::To));
        r.reason = lineReason(at, translated("Files", "разность PrinciplesTo - PrinciplesFrom вне диапазона чисел"));
        return r;
    }
    // Filled in only once every check has passed.
    r.inputs = reader.take();
    return r;
}

ExperimentRead readExperimentFile(const std::string& path, char separator) {
    ExperimentRead r;
    // Not blocking, so that a named pipe does not hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        r.reason = systemErrorText(errno);
        return r;
    }
    struct stat st {};
    std::string bytes;
    int err = 0;
    // Asks about the open descriptor and not the path, so the answer belongs to the file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (S_ISDIR(st.st_mode)) {
        // A directory can be opened for reading, so its error is set by hand to get the system's
        // usual wording.
        err = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        r.reason = kReasonNotRegular;
        return r;
    } else if (static_cast<unsigned long long>(st.st_size) > kExperimentFileMaxBytes) {
        ::close(fd);
        r.reason = kReasonTooLarge;
        return r;
    } else {
        // Room for the file as it stands and one byte more: a file that
        // grew since gets room up to one byte past the limit, which tells
        // it from one that fits.
        bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
        // For a file of 100 bytes the buffer has 101: the first read may bring 100, the next
        // returns 0 and ends the loop. A read may bring less than asked for, so have keeps the
        // running total.
        std::size_t have = 0;
        for (;;) {
            // The buffer fills up only when the file has grown. It is enlarged once to the limit
            // plus one byte; if that fills too, reading stops and parseExperiment refuses the
            // size.
            if (have == bytes.size()) {
                if (bytes.size() > kExperimentFileMaxBytes) break;
                bytes.resize(kExperimentFileMaxBytes + 1);
            }
            const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
            if (n < 0) {
                // A read interrupted by a signal has brought nothing and is repeated.
                if (errno == EINTR) continue;
                // Saved at once, because the close below may change errno.
                err = errno;
                break;
            }
            if (n == 0) break;
            have += static_cast<std::size_t>(n);
        }
        // Cuts off the unused room, which would otherwise reach the parser as zero bytes.
        bytes.resize(have);
    }
    ::close(fd);
    if (err != 0) {
        r.reason = systemErrorText(err);
        return r;
    }
    return parseExperiment(bytes, separator);
}

}  // namespace motus
