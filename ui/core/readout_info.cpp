/*
 * Finds, for a control of the main window, the quantity and unit it shows, from two constant
 * tables: the single read-outs, and a grid of result columns by kind of run. A lookup tries the
 * read-outs first, then the grid, and gives nothing when neither holds the control. The tables
 * keep Russian text: readoutQuantity hands out views of storage that lasts as long as the program,
 * while translatedQuantity translates at each call and returns strings of its own.
 */
#include "readout_info.h"

#include "translate.h"

#include <string>

namespace motus {

namespace {

// The order counts: stateReadouts() hands the table out as it stands, and the results CSV writes
// one line per entry in that order. No control occurs twice here or again in kResults, so a
// control has at most one meaning. "Quantities" is the context under which translatedQuantity
// later looks the texts up.
constexpr Readout kState[] = {
    {Ctl::Text31, "X", MOTUS_TR_NOOP("Quantities", "Координата X"), MOTUS_TR_NOOP("Quantities", "м")},
    {Ctl::Text41, "Y", MOTUS_TR_NOOP("Quantities", "Координата Y"), MOTUS_TR_NOOP("Quantities", "м")},
    {Ctl::Text40, "Z", MOTUS_TR_NOOP("Quantities", "Координата Z"), MOTUS_TR_NOOP("Quantities", "м")},
    {Ctl::Text32, "VX", MOTUS_TR_NOOP("Quantities", "Скорость VX"), MOTUS_TR_NOOP("Quantities", "м/с")},
    {Ctl::Text42, "VY", MOTUS_TR_NOOP("Quantities", "Скорость VY"), MOTUS_TR_NOOP("Quantities", "м/с")},
    {Ctl::Text50, "VZ", MOTUS_TR_NOOP("Quantities", "Скорость VZ"), MOTUS_TR_NOOP("Quantities", "м/с")},
    {Ctl::Text33, "FX", MOTUS_TR_NOOP("Quantities", "Сила поля FX"), MOTUS_TR_NOOP("Quantities", "Н")},
    {Ctl::Text43, "FY", MOTUS_TR_NOOP("Quantities", "Сила поля FY"), MOTUS_TR_NOOP("Quantities", "Н")},
    {Ctl::Text25, "FZ", MOTUS_TR_NOOP("Quantities", "Сила поля FZ"), MOTUS_TR_NOOP("Quantities", "Н")},
    {Ctl::Text34, "RX", MOTUS_TR_NOOP("Quantities", "Реакция направляющей RX"), MOTUS_TR_NOOP("Quantities", "Н")},
    {Ctl::Text44, "RY", MOTUS_TR_NOOP("Quantities", "Реакция направляющей RY"), MOTUS_TR_NOOP("Quantities", "Н")},
    {Ctl::Text38, "Ej1", MOTUS_TR_NOOP("Quantities", "Потери на сопротивление Kj1 (квадратичное) Ej1"), MOTUS_TR_NOOP("Quantities", "Дж")},
    {Ctl::Text35, "Fm", MOTUS_TR_NOOP("Quantities", "Сила тяготения Fm"), MOTUS_TR_NOOP("Quantities", "Н")},
    {Ctl::Text45, "Fq", MOTUS_TR_NOOP("Quantities", "Электрическая сила Fq"), MOTUS_TR_NOOP("Quantities", "Н")},
    {Ctl::Text37, "Ec1", MOTUS_TR_NOOP("Quantities", "Энергия пружины C1 Ec1"), MOTUS_TR_NOOP("Quantities", "Дж")},
    {Ctl::Text36, "Em", MOTUS_TR_NOOP("Quantities", "Потенциальная энергия тяготения Em"), MOTUS_TR_NOOP("Quantities", "Дж")},
    {Ctl::Text46, "Eq", MOTUS_TR_NOOP("Quantities", "Потенциальная энергия электрического поля Eq"), MOTUS_TR_NOOP("Quantities", "Дж")},
    {Ctl::Text47, "Ev", MOTUS_TR_NOOP("Quantities", "Кинетическая энергия Ev"), MOTUS_TR_NOOP("Quantities", "Дж")},
    {Ctl::Text39, "E0", MOTUS_TR_NOOP("Quantities", "Начальная полная энергия E0"), MOTUS_TR_NOOP("Quantities", "Дж")},
    {Ctl::Text48, "Ej", MOTUS_TR_NOOP("Quantities", "Потери на трение Kj Ej"), MOTUS_TR_NOOP("Quantities", "Дж")},
    {Ctl::Text49, "E", MOTUS_TR_NOOP("Quantities", "Полная энергия E"), MOTUS_TR_NOOP("Quantities", "Дж")},
    {Ctl::Text60, "T", MOTUS_TR_NOOP("Quantities", "Время T"), MOTUS_TR_NOOP("Quantities", "с")},
};

// The three controls of a column stand for the kinds 1, 4 and 5, in the same order as kKinds and
// kResultRows. Position alone links them, so reordering one list without the others would put a
// cell under the wrong kind.
constexpr ResultColumn kResults[] = {
    {"Time", MOTUS_TR_NOOP("Quantities", "Время движения"), MOTUS_TR_NOOP("Quantities", "с"), {Ctl::Text61, Ctl::Text64, Ctl::Text65}},
    {"R * S", MOTUS_TR_NOOP("Quantities", "Интеграл R * S"), MOTUS_TR_NOOP("Quantities", "Н·м·с"), {Ctl::Text86, Ctl::Text89, Ctl::Text90}},
    {"R^2", MOTUS_TR_NOOP("Quantities", "Интеграл R^2"), MOTUS_TR_NOOP("Quantities", "Н²·с/кг"), {Ctl::Text91, Ctl::Text94, Ctl::Text95}},
    {"m * V", MOTUS_TR_NOOP("Quantities", "Интеграл m * V"), MOTUS_TR_NOOP("Quantities", "кг·м²/с"), {Ctl::Text66, Ctl::Text69, Ctl::Text70}},
    {"T -- U", MOTUS_TR_NOOP("Quantities", "Интеграл T -- U"), MOTUS_TR_NOOP("Quantities", "Дж·с"), {Ctl::Text71, Ctl::Text74, Ctl::Text75}},
    {"T", MOTUS_TR_NOOP("Quantities", "Интеграл T"), MOTUS_TR_NOOP("Quantities", "Дж·с"), {Ctl::Text76, Ctl::Text79, Ctl::Text80}},
    {"T + U", MOTUS_TR_NOOP("Quantities", "Интеграл T + U"), MOTUS_TR_NOOP("Quantities", "Дж·с"), {Ctl::Text81, Ctl::Text84, Ctl::Text85}},
};

// Each ending begins with a space because it is appended directly to a column's name, here and in
// its translated form.
constexpr std::string_view kKinds[] = {MOTUS_TR_NOOP("Quantities", " по траектории 1 (прямая)"), MOTUS_TR_NOOP("Quantities", " по траектории 4 (дуга)"),
                                       MOTUS_TR_NOOP("Quantities", " по траектории 5 (свободное)")};

// The result cells' names, made once and kept for the string views.
const std::array<std::string, std::size(kResults) * 3>& resultNames() {
    // Quantity holds only views, so the joined names need an owner that outlives every caller. The
    // array is filled on the first call and is constant afterwards, which keeps those views valid.
    static const auto names = [] {
        std::array<std::string, std::size(kResults) * 3> n;
        // Names lie column by column, three to a column: column 2 (R^2) with row 1 (kind 4) lands
        // at 2 * 3 + 1 = 7. readoutQuantity uses the same formula to find them again.
        for (std::size_t c = 0; c < std::size(kResults); ++c)
            for (std::size_t r = 0; r < 3; ++r) n[c * 3 + r] = std::string(kResults[c].name) + std::string(kKinds[r]);
        return n;
    }();
    return names;
}

}  // namespace

std::span<const Readout> stateReadouts() { return kState; }

// The pointer leads into the constant table, so it stays valid and the caller owns nothing; null
// means the control is no state read-out.
const Readout* stateReadout(Ctl field) {
    for (const Readout& r : kState)
        if (r.field == field) return &r;
    return nullptr;
}

std::span<const ResultColumn> resultColumns() { return kResults; }

std::optional<Quantity> readoutQuantity(Ctl c) {
    if (const Readout* r = stateReadout(c)) return Quantity{r->name, r->unit};
    for (std::size_t col = 0; col < std::size(kResults); ++col)
        for (std::size_t row = 0; row < 3; ++row)
            if (kResults[col].rows[row] == c) return Quantity{resultNames()[col * 3 + row], kResults[col].unit};
    return std::nullopt;
}

std::optional<TranslatedQuantity> translatedQuantity(Ctl c) {
    // The tables hold string views while translated() is given a C string, so each text is first
    // copied into a std::string that supplies the terminating zero.
    const auto tr = [](std::string_view text) { return translated("Quantities", std::string(text).c_str()); };
    if (const Readout* r = stateReadout(c)) return TranslatedQuantity{tr(r->name), tr(r->unit)};
    for (std::size_t col = 0; col < std::size(kResults); ++col)
        for (std::size_t row = 0; row < 3; ++row)
            if (kResults[col].rows[row] == c)
                return TranslatedQuantity{tr(kResults[col].name) + tr(kKinds[row]), tr(kResults[col].unit)};
    return std::nullopt;
}

}  // namespace motus
