/*
 * Finds the quantity a field displays by searching two constant tables: first the single
 * read-outs, then a grid of result cells with one column per quantity and one row per trajectory
 * kind. A grid cell's name is joined from its column's name and its row's suffix. The joined names
 * live in a static array because the caller receives string views, not copies of the text.
 */
#include "readout_info.h"

#include <array>
#include <string>

namespace motus::qt {

namespace {

struct Readout {
    Ctl field;
    Quantity quantity;
};

// The state of the running trajectory kind, as its labels name it.
constexpr Readout kState[] = {
    {Ctl::Text31, {"Координата X", "м"}},
    {Ctl::Text41, {"Координата Y", "м"}},
    {Ctl::Text40, {"Координата Z", "м"}},
    {Ctl::Text32, {"Скорость VX", "м/с"}},
    {Ctl::Text42, {"Скорость VY", "м/с"}},
    {Ctl::Text50, {"Скорость VZ", "м/с"}},
    {Ctl::Text33, {"Сила поля FX", "Н"}},
    {Ctl::Text43, {"Сила поля FY", "Н"}},
    {Ctl::Text25, {"Сила поля FZ", "Н"}},
    {Ctl::Text34, {"Реакция направляющей RX", "Н"}},
    {Ctl::Text44, {"Реакция направляющей RY", "Н"}},
    {Ctl::Text38, {"Потери на сопротивление Kj1 (квадратичное) Ej1", "Дж"}},
    {Ctl::Text35, {"Сила тяготения Fm", "Н"}},
    {Ctl::Text45, {"Электрическая сила Fq", "Н"}},
    {Ctl::Text37, {"Энергия пружины C1 Ec1", "Дж"}},
    {Ctl::Text36, {"Потенциальная энергия тяготения Em", "Дж"}},
    {Ctl::Text46, {"Потенциальная энергия электрического поля Eq", "Дж"}},
    {Ctl::Text47, {"Кинетическая энергия Ev", "Дж"}},
    {Ctl::Text39, {"Начальная полная энергия E0", "Дж"}},
    {Ctl::Text48, {"Потери на трение Kj Ej", "Дж"}},
    {Ctl::Text49, {"Полная энергия E", "Дж"}},
    {Ctl::Text60, {"Время T", "с"}},
};

// The results table: one column per quantity, rows of kinds 1, 4, 5.
struct Column {
    std::string_view name, unit;
    // The position in this array also picks the suffix from kKinds, so both must keep the same
    // order: Text64 at index 1 gets " по траектории 4 (дуга)".
    std::array<Ctl, 3> rows;
};

constexpr Column kResults[] = {
    {"Время движения", "с", {Ctl::Text61, Ctl::Text64, Ctl::Text65}},
    {"Интеграл m * V", "кг·м²/с", {Ctl::Text66, Ctl::Text69, Ctl::Text70}},
    {"Интеграл T -- U", "Дж·с", {Ctl::Text71, Ctl::Text74, Ctl::Text75}},
    {"Интеграл T", "Дж·с", {Ctl::Text76, Ctl::Text79, Ctl::Text80}},
    {"Интеграл T + U", "Дж·с", {Ctl::Text81, Ctl::Text84, Ctl::Text85}},
    {"Интеграл R * S", "Н·м·с", {Ctl::Text86, Ctl::Text89, Ctl::Text90}},
    {"Интеграл R^2", "Н²·с/кг", {Ctl::Text91, Ctl::Text94, Ctl::Text95}},
};

constexpr std::string_view kKinds[] = {" по траектории 1 (прямая)", " по траектории 4 (дуга)",
                                       " по траектории 5 (свободное)"};

// The result cells' names, made once and kept for the string views.
const std::array<std::string, std::size(kResults) * 3>& resultNames() {
    // Built on the first call and never changed afterwards; altering or moving these strings would
    // leave views already handed out dangling.
    static const auto names = [] {
        std::array<std::string, std::size(kResults) * 3> n;
        // Cells are stored column by column, three to each. Text69 is column 1, row 1, so its name
        // is at 1 * 3 + 1 = 4; readoutQuantity computes the same index and must change along with
        // this.
        for (std::size_t c = 0; c < std::size(kResults); ++c)
            for (std::size_t r = 0; r < 3; ++r) n[c * 3 + r] = std::string(kResults[c].name) + std::string(kKinds[r]);
        return n;
    }();
    return names;
}

}  // namespace

std::optional<Quantity> readoutQuantity(Ctl c) {
    for (const Readout& r : kState)
        if (r.field == c) return r.quantity;
    for (std::size_t col = 0; col < std::size(kResults); ++col)
        for (std::size_t row = 0; row < 3; ++row)
            if (kResults[col].rows[row] == c) return Quantity{resultNames()[col * 3 + row], kResults[col].unit};
    // Reached by a field in neither table, so the caller can tell it from a read-out.
    return std::nullopt;
}

}  // namespace motus::qt
