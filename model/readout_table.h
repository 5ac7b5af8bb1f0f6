// The read-outs of the main window in one table. Each field the run writes
// after a step: its label, the quantity in words, its unit and where its
// value comes from in the state. Each column of the results table: its head,
// name and unit, its cells of the kinds 1, 4 and 5, the member the end
// condition freezes and the running integral it freezes. The run writes the
// fields from here; the tooltips, the results CSV, the run series and the
// accuracy estimate read the same rows.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "model/controls.h"
#include "model/state.h"
#include "model/tr_noop.h"
#include "model/trajectory_kind.h"

namespace motus {

// A read-out of the running kind's state. Names and units are UTF-8 as the
// window speaks, marked for translation in the context "Quantities".
struct StateReadout {
    Ctl field;
    std::string_view label;  // beside the field on the window: "X"
    std::string_view name;   // in words: "Координата X"
    std::string_view unit;   // "м"
    // What the field shows after a step of the kind k.
    double (*value)(const State& s, int k);
};

// In the order the run writes them.
inline constexpr StateReadout kStateReadouts[] = {
    {Ctl::Text31, "X", MOTUS_TR_NOOP("Quantities", "Координата X"), MOTUS_TR_NOOP("Quantities", "м"),
     [](const State& s, int k) { return s.Xcur[k]; }},
    {Ctl::Text41, "Y", MOTUS_TR_NOOP("Quantities", "Координата Y"), MOTUS_TR_NOOP("Quantities", "м"),
     [](const State& s, int k) { return s.Ycur[k]; }},
    {Ctl::Text40, "Z", MOTUS_TR_NOOP("Quantities", "Координата Z"), MOTUS_TR_NOOP("Quantities", "м"),
     [](const State& s, int) { return s.Z5; }},
    {Ctl::Text32, "VX", MOTUS_TR_NOOP("Quantities", "Скорость VX"), MOTUS_TR_NOOP("Quantities", "м/с"),
     [](const State& s, int k) { return s.VXcur[k]; }},
    {Ctl::Text42, "VY", MOTUS_TR_NOOP("Quantities", "Скорость VY"), MOTUS_TR_NOOP("Quantities", "м/с"),
     [](const State& s, int k) { return s.VYcur[k]; }},
    {Ctl::Text50, "VZ", MOTUS_TR_NOOP("Quantities", "Скорость VZ"), MOTUS_TR_NOOP("Quantities", "м/с"),
     [](const State& s, int) { return s.VZ5; }},
    {Ctl::Text33, "FX", MOTUS_TR_NOOP("Quantities", "Сила поля FX"), MOTUS_TR_NOOP("Quantities", "Н"),
     [](const State& s, int k) { return s.FXk[k]; }},
    {Ctl::Text43, "FY", MOTUS_TR_NOOP("Quantities", "Сила поля FY"), MOTUS_TR_NOOP("Quantities", "Н"),
     [](const State& s, int k) { return s.FYk[k]; }},
    {Ctl::Text25, "FZ", MOTUS_TR_NOOP("Quantities", "Сила поля FZ"), MOTUS_TR_NOOP("Quantities", "Н"),
     [](const State& s, int) { return s.FZ; }},
    {Ctl::Text34, "RX", MOTUS_TR_NOOP("Quantities", "Реакция направляющей RX"), MOTUS_TR_NOOP("Quantities", "Н"),
     [](const State& s, int k) { return s.RXk[k]; }},
    {Ctl::Text44, "RY", MOTUS_TR_NOOP("Quantities", "Реакция направляющей RY"), MOTUS_TR_NOOP("Quantities", "Н"),
     [](const State& s, int k) { return s.RYk[k]; }},
    {Ctl::Text38, "Ej1", MOTUS_TR_NOOP("Quantities", "Потери на сопротивление Kj1 (квадратичное) Ej1"),
     MOTUS_TR_NOOP("Quantities", "Дж"), [](const State& s, int k) { return s.Ej1[k]; }},
    {Ctl::Text35, "Fm", MOTUS_TR_NOOP("Quantities", "Сила тяготения Fm"), MOTUS_TR_NOOP("Quantities", "Н"),
     [](const State& s, int k) { return s.Fm[k]; }},
    {Ctl::Text45, "Fq", MOTUS_TR_NOOP("Quantities", "Электрическая сила Fq"), MOTUS_TR_NOOP("Quantities", "Н"),
     [](const State& s, int k) { return s.Fq[k]; }},
    {Ctl::Text37, "Ec1", MOTUS_TR_NOOP("Quantities", "Энергия пружины C1 Ec1"), MOTUS_TR_NOOP("Quantities", "Дж"),
     [](const State& s, int k) { return s.Ec1[k]; }},
    {Ctl::Text36, "Em", MOTUS_TR_NOOP("Quantities", "Потенциальная энергия тяготения Em"),
     MOTUS_TR_NOOP("Quantities", "Дж"), [](const State& s, int k) { return s.Em[k]; }},
    {Ctl::Text46, "Eq", MOTUS_TR_NOOP("Quantities", "Потенциальная энергия электрического поля Eq"),
     MOTUS_TR_NOOP("Quantities", "Дж"), [](const State& s, int k) { return s.Eq[k]; }},
    {Ctl::Text47, "Ev", MOTUS_TR_NOOP("Quantities", "Кинетическая энергия Ev"), MOTUS_TR_NOOP("Quantities", "Дж"),
     [](const State& s, int k) { return s.Ev[k]; }},
    {Ctl::Text39, "E0", MOTUS_TR_NOOP("Quantities", "Начальная полная энергия E0"), MOTUS_TR_NOOP("Quantities", "Дж"),
     [](const State& s, int k) { return s.E0[k]; }},
    {Ctl::Text48, "Ej", MOTUS_TR_NOOP("Quantities", "Потери на трение Kj Ej"), MOTUS_TR_NOOP("Quantities", "Дж"),
     [](const State& s, int k) { return s.Ej[k]; }},
    {Ctl::Text49, "E", MOTUS_TR_NOOP("Quantities", "Полная энергия E"), MOTUS_TR_NOOP("Quantities", "Дж"),
     [](const State& s, int k) { return s.E[k]; }},
    // The time of the stage last evaluated: after a step, the step's end T.
    {Ctl::Text60, "T", MOTUS_TR_NOOP("Quantities", "Время T"), MOTUS_TR_NOOP("Quantities", "с"),
     [](const State& s, int) { return s.StageTime; }},
};

// The row of the read-out a field shows; the table's size for another field.
constexpr std::size_t stateReadoutIndex(Ctl field) {
    std::size_t i = 0;
    while (i < std::size(kStateReadouts) && kStateReadouts[i].field != field) ++i;
    return i;
}
// The read-out a field shows; null for another field.
inline const StateReadout* stateReadout(Ctl field) {
    const std::size_t i = stateReadoutIndex(field);
    return i < std::size(kStateReadouts) ? &kStateReadouts[i] : nullptr;
}

// The results table's rows, top to bottom: the kinds that carry results.
inline constexpr std::array<int, 3> kResultKinds = kTrajectoryKinds;

// A column of the results table, left to right as the window shows them.
struct ResultColumn {
    std::string_view head;   // the column head: "R * S"
    std::string_view key;    // a plain name for logs and batch files: "RS"
    std::string_view name;   // in words: "Интеграл R * S"
    std::string_view unit;
    std::array<Ctl, 3> rows;  // the cells of the kinds in kResultKinds
    // The kind's value when it met its end condition (0 before).
    PerKind State::*frozen;
    // The integral as it runs, which the end condition freezes; none for the
    // travel time, which freezes the stage time.
    PerKind State::*running;
};

inline constexpr ResultColumn kResultColumns[] = {
    {"Time", "Time", MOTUS_TR_NOOP("Quantities", "Время движения"), MOTUS_TR_NOOP("Quantities", "с"),
     {Ctl::Text61, Ctl::Text64, Ctl::Text65}, &State::TimeK, nullptr},
    {"R * S", "RS", MOTUS_TR_NOOP("Quantities", "Интеграл R * S"), MOTUS_TR_NOOP("Quantities", "Н·м·с"),
     {Ctl::Text86, Ctl::Text89, Ctl::Text90}, &State::ResRS, &State::IntRS},
    {"R^2", "R2", MOTUS_TR_NOOP("Quantities", "Интеграл R^2"), MOTUS_TR_NOOP("Quantities", "Н²·с/кг"),
     {Ctl::Text91, Ctl::Text94, Ctl::Text95}, &State::ResR2, &State::IntR2},
    {"m * V", "mV", MOTUS_TR_NOOP("Quantities", "Интеграл m * V"), MOTUS_TR_NOOP("Quantities", "кг·м²/с"),
     {Ctl::Text66, Ctl::Text69, Ctl::Text70}, &State::ResMV, &State::IntMV},
    {"T -- U", "TmU", MOTUS_TR_NOOP("Quantities", "Интеграл T -- U"), MOTUS_TR_NOOP("Quantities", "Дж·с"),
     {Ctl::Text71, Ctl::Text74, Ctl::Text75}, &State::ResTmU, &State::IntTmU},
    {"T", "T", MOTUS_TR_NOOP("Quantities", "Интеграл T"), MOTUS_TR_NOOP("Quantities", "Дж·с"),
     {Ctl::Text76, Ctl::Text79, Ctl::Text80}, &State::ResT, &State::IntT},
    {"T + U", "TpU", MOTUS_TR_NOOP("Quantities", "Интеграл T + U"), MOTUS_TR_NOOP("Quantities", "Дж·с"),
     {Ctl::Text81, Ctl::Text84, Ctl::Text85}, &State::ResTpU, &State::IntTpU},
};

}  // namespace motus
