// The auxiliary commands: the preset experiment, the angle tools and the
// launch along the guide, the oscillogram scale fitted to the last run.
#include <cmath>
#include <memory>

#include "model/fault.h"
#include "model/messages.h"
#include "model/number_text.h"
#include "model/trajectory_kind.h"
#include "program/program.h"
#include "model/translate.h"

namespace motus {

void Program::Command8Click() {
    // Flight of a projectile in the gravity of a body with the Earth's mass
    // and radius, from its surface level with its centre: about one hour.
    struct Entry {
        Ctl field;
        double value;
    };
    static constexpr Entry kPreset[] = {
        {Ctl::Text1, 1e-21},          {Ctl::Text11, 5976},        {Ctl::Text21, 21},
        {Ctl::Text2, -5},             {Ctl::Text12, 5},           {Ctl::Text22, -4},
        {Ctl::Text13, 6378},          {Ctl::Text23, 3},           {Ctl::Text4, 10},
        {Ctl::Text5, 0.1},            {Ctl::Text7, -1380},        {Ctl::Text8, 8000},
        {Ctl::Text9, -6378000},       {Ctl::Text10, -6378000},    {Ctl::Text19, 6145503.5},
        {Ctl::Text20, -8084278.2},    {Ctl::Text15, 6333000},     {Ctl::Text16, -150000},
        {Ctl::Text29, 1000000},       {Ctl::Text54, 0.5},
    };
    for (const Entry& e : kPreset) window.setText(e.field, numberToText(e.value, window.decimalSeparator()));
    window.select(Ctl::Option15);
    window.setChecked(Ctl::Check17, false);
}

// "Alfa0 -- pi" and "Alfa0 + pi": turn the start direction by half a turn.
static void turnHalf(Program& p, double sign) {
    State& st = p.experiment.st;
    try {
        double a = ck(ck(toNumber(p.window.text(Ctl::Text14)) * st.Pi) / 180);
        a = ck(a + sign * st.Pi);
        const double degrees = ck(ck(a * 180) / st.Pi);
        st.Alfa0 = a;
        p.window.setText(Ctl::Text14, numberToText(degrees, p.window.decimalSeparator()));
    } catch (const Fault&) {
        p.window.badInput();
    }
}

void Program::Command9Click() { turnHalf(*this, -1); }

void Program::Command11Click() { turnHalf(*this, +1); }

void Program::Command12Click() {
    State& st = experiment.st;
    try {
        const double v0 = toNumber(window.text(Ctl::Text6));
        const double a = ck(ck(toNumber(window.text(Ctl::Text14)) * st.Pi) / 180);
        const double vx = ck(std::cos(a) * v0);
        const double vy = ck(std::sin(a) * v0);
        st.V0 = v0;
        st.Alfa0 = a;
        st.VX = vx;
        st.VY = vy;
        window.setText(Ctl::Text7, numberToText(vx, window.decimalSeparator()));
        window.setText(Ctl::Text8, numberToText(vy, window.decimalSeparator()));
    } catch (const Fault&) {
        window.badInput();
    }
}

}  // namespace motus

namespace motus {

std::string Program::launchAlongGuide() {
    const int kind = trajectoryKind(window);
    if (isKind(kind, TrajectoryKind::Free)) return translated("Launch", "Свободное движение: направляющей нет, направление пуска не изменено");
    // The geometry of a state of its own, as the preview writes it into the
    // fields: the experiment's, which a run may be using, stays as it is.
    auto scratch = std::make_unique<Experiment>(window);
    scratch->load();
    double degrees = 0;
    try {
        if (!scratch->ComputeGuideGeometry()) return translated("Launch", "Пуск вдоль направляющей не выполнен");
        const double a = *guideStartDirection(scratch->st, kind, selectedEndCondition(window));
        degrees = ck(ck(a * 180) / scratch->st.Pi);
    } catch (const Fault&) {
        window.badInput();
        return translated("Launch", "Пуск вдоль направляющей не выполнен");
    }
    window.setText(Ctl::Text14, numberToText(degrees, window.decimalSeparator()));
    Command12Click();
    return fill(translated("Launch", "Пуск вдоль направляющей: Alfa0 = %1°, V0 = %2 м/с, VX = %3, VY = %4"),
                {window.text(Ctl::Text14), window.text(Ctl::Text6), window.text(Ctl::Text7), window.text(Ctl::Text8)});
}

namespace {

// The smallest of 1, 2 and 5 times a power of ten that is at least v > 0:
// a scale a person reads at a glance.
double roundScaleUp(double v) {
    double p = std::pow(10.0, std::floor(std::log10(v)));
    for (;;) {
        for (double n : {1.0, 2.0, 5.0})
            if (n * p >= v) return n * p;
        p *= 10;
    }
}

// Heights of the oscillogram run from -4 to 4 plot units and its abscissa
// from 0 to 14; the traces keep a margin inside both.
constexpr double kFitHeight = 3.5;
constexpr double kFitWidth = 13;

}  // namespace

std::string Program::fitOscillogramScale() {
    const std::optional<OscillogramRange> range = plots.oscillogramRange();
    if (!range)
        return translated("Scale", "Масштаб осциллограммы не подобран: сначала пустите тело с отмеченными величинами");
    const char sep = window.decimalSeparator();
    const double m = roundScaleUp(range->largest / kFitHeight);
    if (!std::isfinite(m) || m == 0)
        return translated("Scale", "Масштаб осциллограммы не подобран: величины не конечны");
    window.setText(Ctl::Text3, numberToText(m, sep));
    // The time scale only where the last run ran off the right edge, or no
    // time scale could be read.
    double mt = 0;
    bool timeFits = false;
    try {
        mt = toNumber(window.text(Ctl::Text51));
        timeFits = mt > 0 && range->lastTime / mt <= 14;
    } catch (const Fault&) {
    }
    if (!timeFits) window.setText(Ctl::Text51, numberToText(roundScaleUp(range->lastTime / kFitWidth), sep));
    return fill(translated("Scale", "Масштаб осциллограммы: M = %1 ед/см, Mt = %2 с/см"),
                {window.text(Ctl::Text3), window.text(Ctl::Text51)});
}

}  // namespace motus
