#include "readout_info.h"

#include <string>

namespace motus {

namespace {

constexpr Readout kState[] = {
    {Ctl::Text31, "X", "Координата X", "м"},
    {Ctl::Text41, "Y", "Координата Y", "м"},
    {Ctl::Text40, "Z", "Координата Z", "м"},
    {Ctl::Text32, "VX", "Скорость VX", "м/с"},
    {Ctl::Text42, "VY", "Скорость VY", "м/с"},
    {Ctl::Text50, "VZ", "Скорость VZ", "м/с"},
    {Ctl::Text33, "FX", "Сила поля FX", "Н"},
    {Ctl::Text43, "FY", "Сила поля FY", "Н"},
    {Ctl::Text25, "FZ", "Сила поля FZ", "Н"},
    {Ctl::Text34, "RX", "Реакция направляющей RX", "Н"},
    {Ctl::Text44, "RY", "Реакция направляющей RY", "Н"},
    {Ctl::Text38, "Ej1", "Потери на сопротивление Kj1 (квадратичное) Ej1", "Дж"},
    {Ctl::Text35, "Fm", "Сила тяготения Fm", "Н"},
    {Ctl::Text45, "Fq", "Электрическая сила Fq", "Н"},
    {Ctl::Text37, "Ec1", "Энергия пружины C1 Ec1", "Дж"},
    {Ctl::Text36, "Em", "Потенциальная энергия тяготения Em", "Дж"},
    {Ctl::Text46, "Eq", "Потенциальная энергия электрического поля Eq", "Дж"},
    {Ctl::Text47, "Ev", "Кинетическая энергия Ev", "Дж"},
    {Ctl::Text39, "E0", "Начальная полная энергия E0", "Дж"},
    {Ctl::Text48, "Ej", "Потери на трение Kj Ej", "Дж"},
    {Ctl::Text49, "E", "Полная энергия E", "Дж"},
    {Ctl::Text60, "T", "Время T", "с"},
};

constexpr ResultColumn kResults[] = {
    {"Time", "Время движения", "с", {Ctl::Text61, Ctl::Text64, Ctl::Text65}},
    {"R * S", "Интеграл R * S", "Н·м·с", {Ctl::Text86, Ctl::Text89, Ctl::Text90}},
    {"R^2", "Интеграл R^2", "Н²·с/кг", {Ctl::Text91, Ctl::Text94, Ctl::Text95}},
    {"m * V", "Интеграл m * V", "кг·м²/с", {Ctl::Text66, Ctl::Text69, Ctl::Text70}},
    {"T -- U", "Интеграл T -- U", "Дж·с", {Ctl::Text71, Ctl::Text74, Ctl::Text75}},
    {"T", "Интеграл T", "Дж·с", {Ctl::Text76, Ctl::Text79, Ctl::Text80}},
    {"T + U", "Интеграл T + U", "Дж·с", {Ctl::Text81, Ctl::Text84, Ctl::Text85}},
};

constexpr std::string_view kKinds[] = {" по траектории 1 (прямая)", " по траектории 4 (дуга)",
                                       " по траектории 5 (свободное)"};

// The result cells' names, made once and kept for the string views.
const std::array<std::string, std::size(kResults) * 3>& resultNames() {
    static const auto names = [] {
        std::array<std::string, std::size(kResults) * 3> n;
        for (std::size_t c = 0; c < std::size(kResults); ++c)
            for (std::size_t r = 0; r < 3; ++r) n[c * 3 + r] = std::string(kResults[c].name) + std::string(kKinds[r]);
        return n;
    }();
    return names;
}

}  // namespace

std::span<const Readout> stateReadouts() { return kState; }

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

}  // namespace motus
