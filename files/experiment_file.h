// Experiment files (.motus2): every input of the form as UTF-8 text a person
// can read and diff, read back the same under any locale.
//
// Format, version 1:
//
//   Motus2 experiment 1
//   Text1 = 1  # m1
//   Text7 = 13.025  # VX, м/с
//   Text26 = "1,5 м"  # VX3, м/c
//   Check1 = 0  # + VZ5 только для свободного движения в поле ))var2-
//   Frame3 = Option6  # Поле: сфера
//
// - Line 1 is exactly "Motus2 experiment N", N the format version; a UTF-8
//   byte-order mark before it is allowed. Lines end in LF or CRLF.
// - Every further line is "KEY = VALUE", optionally followed by "# comment".
//   Blank lines and lines whose first non-blank character is '#' are
//   skipped; blanks around the key, '=' and the value are allowed.
// - KEY is a control name of the window (a letter, then letters, digits, '_').
//   The inputs are the typed fields Text1 ... Text17, Text26, Text27, Text24,
//   Text28, Text54, Text51, every check box (Check*) and every option frame
//   (Frame*). Any other key (Text31, an output, or a name the program does not
//   know) is skipped and named in one message; the file still opens.
// - A text field's VALUE is either a bare number written with a decimal
//   point ("13.025", "-5", "1.5E+300", "-0") or a quoted text "..." kept
//   verbatim, with the escapes \\ (backslash), \" (quote) and \xHH (any byte:
//   control characters and bytes that are no valid UTF-8 are written so).
//   The writer writes a field as a bare number when its text is a number in
//   the window's own form (only the window's decimal separator in it), the
//   separator replaced by '.'; any other text (empty, letters, "1.5" typed in
//   a window with the decimal comma) is quoted. The reader shows a bare
//   number with the window's separator and a quoted text as it stands.
// - A check box's VALUE is 0 or 1; an option frame's VALUE is the name of
//   its selected option.
// - The writer writes every input once, one a line, in the order of the
//   control table, each followed by "  # " and the field's label on the
//   window. An input missing from a file takes the window's default, so a
//   file always defines the whole experiment.
// - Then the family of the window "Принципы": PrinciplesKind (energy or
//   time), PrinciplesFrom and PrinciplesTo (X4 of the first and the last
//   arc, m, bare numbers), PrinciplesCount (a whole number from 1 to 200)
//   and PrinciplesTolerance (1E-3 ... 1E-9); then, only where they differ
//   from the window's defaults, the plot's PrinciplesQuantity (time, mV,
//   TmU, T, TpU, R2 or v0; without it the comparison's own), PrinciplesAxis
//   (x4 or apex) and PrinciplesRelative (0 or 1). A reader that does not know
//   them skips them as unknown keys; missing, they take the window's
//   defaults.
// - Then the set-up of the window "Вариации истинного пути", only where it
//   differs from the window's defaults: VariationsModes (the modes n = 1 ...
//   N, a whole number from 1 to 50; without it 5) and VariationsLargest (the
//   largest |eps|, m, a bare number > 0 with the digits that read back to
//   the same value; without it 1 % of the start-end distance). An older
//   reader skips them as unknown keys.
// - Last, in a lesson only: Lesson = 1, LessonOpen (a quoted text of the
//   names of the inputs left open, separated by blanks; "" for none) and
//   LessonPrinciples (0 or 1: open the window "Принципы"). An older reader
//   skips them as unknown keys and opens the experiment unlocked.
//
// Refused, with one message naming the file and the reason (and the line,
// for a malformed one), without changing the form: a file that cannot be
// read, that is larger than 1 MiB, is not UTF-8, does not start with the
// format's line, has a newer version, or holds a malformed line (no '=', a
// bad key, a bad value, an unterminated quote, a bad escape, text after the
// value, a key given twice, a check value other than 0 or 1, an option name
// not of that frame, a text longer than a field holds, a family value or a
// variations' value out of its range).
#pragma once

#include "model/tr_noop.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/controls.h"
#include "model/window.h"
#include "files/file_write.h"
#include "model/form_inputs.h"
#include "studies/principles.h"
#include "studies/variations.h"

namespace motus {

inline constexpr std::string_view kExperimentFormatName = "Motus2 experiment";
inline constexpr int kExperimentFormatVersion = 1;
inline constexpr std::size_t kExperimentFileMaxBytes = 1024 * 1024;
// The most a text field of the window holds, in UTF-16 units; a file's text
// longer than this is refused.
inline constexpr std::size_t kFieldTextMax = 32767;
// A message names at most this many unknown keys, and says how many more.
inline constexpr std::size_t kUnknownKeysNamed = 5;
// A key or value quoted in a message is cut to this many characters.
inline constexpr std::size_t kMessageTextMax = 40;

// A field's text with a decimal point when it is a number in the form of a
// window with this separator (no other decimal mark in it); none otherwise.
std::optional<std::string> bareNumber(std::string_view text, char separator);

// Messages and their reasons.
// "Не удалось открыть файл «PATH»: REASON"
std::string openFailedMessage(const std::string& path, std::string_view reason);
// "Не удалось записать файл «PATH»: REASON"
std::string writeFailedMessage(const std::string& path, std::string_view reason);
// "В файле «PATH» пропущены неизвестные ключи: K1, K2", the first five and
// " и ещё N" for the rest.
std::string unknownKeysMessage(const std::string& path, const std::vector<std::string>& keys);
inline constexpr std::string_view kReasonRunning = MOTUS_TR_NOOP("Files", "идёт расчёт; остановите его и откройте файл снова");
inline constexpr std::string_view kReasonNotThisFormat = MOTUS_TR_NOOP("Files", "это не файл эксперимента Motus2");
inline constexpr std::string_view kReasonTooLarge = MOTUS_TR_NOOP("Files", "файл больше 1 МиБ, это не файл эксперимента");
// "файл записан более новой версией программы (формат N, эта версия читает формат 1)"
std::string newerVersionReason(std::string_view version);
// "строка N: REASON"
std::string lineReason(std::size_t line, std::string_view reason);
inline constexpr std::string_view kReasonNotUtf8 = MOTUS_TR_NOOP("Files", "текст не в кодировке UTF-8");
inline constexpr std::string_view kReasonNoEquals = MOTUS_TR_NOOP("Files", "нет знака «=» между ключом и значением");
inline constexpr std::string_view kReasonBadKey = MOTUS_TR_NOOP("Files", "неверный ключ (ожидается имя вроде Text1)");
inline constexpr std::string_view kReasonNoValue = MOTUS_TR_NOOP("Files", "нет значения");
inline constexpr std::string_view kReasonUnterminated = MOTUS_TR_NOOP("Files", "нет закрывающей кавычки");
inline constexpr std::string_view kReasonBadEscape = MOTUS_TR_NOOP("Files", "неверная последовательность после «\\» (допустимы \\\\, \\\" и \\xHH)");
inline constexpr std::string_view kReasonTrailing = MOTUS_TR_NOOP("Files", "лишний текст после значения");
// "значение «V» поля KEY — не число; текст пишется в кавычках"
std::string badNumberReason(std::string_view key, std::string_view value);
// "ключ KEY уже был в строке M"
std::string duplicateKeyReason(std::string_view key, std::size_t firstLine);
// "значение KEY должно быть 0 или 1"
std::string badCheckReason(std::string_view key);
// "в рамке KEY нет варианта «V»"
std::string badOptionReason(std::string_view key, std::string_view value);
// "текст поля KEY длиннее 32767 знаков, больше поле не вмещает"
std::string tooLongReason(std::string_view key);
// "значение KEY должно быть RANGE"
std::string outOfRangeReason(std::string_view key, std::string_view range);

// A lesson: the experiment as a teacher hands it to a class, its inputs
// read-only but for those left open, the window "Принципы" opened on the
// saved comparison when asked.
struct Lesson {
    bool locked = false;
    std::vector<Ctl> open;   // the inputs left open, in the control table's order
    bool principles = false;  // opens the window "Принципы"
    bool operator==(const Lesson&) const = default;
};

// The file's text for these inputs, this family, lesson and variations'
// set-up, and for the form as it stands (a pending number is turned into
// text, but nothing counts as read by the program).
std::string experimentText(const FormInputs& in, const PrinciplesSetup& family = {}, const Lesson& lesson = {},
                           const VariationsSetup& variations = {});
std::string experimentText(Window& w, const PrinciplesSetup& family = {}, const Lesson& lesson = {},
                           const VariationsSetup& variations = {});

// The outcome of reading: the inputs, or the reason (without the path).
struct ExperimentRead {
    std::optional<FormInputs> inputs;
    PrinciplesSetup principles;  // the family, the window's defaults where the file has none
    Lesson lesson;               // not locked where the file has none
    VariationsSetup variations;  // the window's defaults where the file has none
    std::string reason;
    std::vector<std::string> unknownKeys;  // each once, in the order met
};
// A file's bytes, for a window with this separator.
ExperimentRead parseExperiment(std::string_view bytes, char separator);
ExperimentRead readExperimentFile(const std::string& path, char separator);

}  // namespace motus
