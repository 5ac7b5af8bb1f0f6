/*
 * Turns the numbers of a State into warning texts for the user. The free functions test quantities
 * against the header's limits and put rounded figures into translated patterns with fill; they
 * read the State and keep nothing. RunWarnings gathers their results for one run: started replaces
 * the list and resets the flags, while arrived, stepDone and plotted append to it. started has to
 * come first in a run, or the previous run's texts and flags stay in force.
 */
#include "model/run_warnings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "model/state_layout.h"
#include "model/trajectory_kind.h"
#include "model/translate.h"

namespace motus {

namespace {

// printf's text of a number with the window's decimal separator and its
// exponent form: "1,2E+07", "1E-21".
std::string printed(const char* format, double v, char sep) {
    // Both formats in use fit: %.3g is short for any double, and %.1f gets only launch angles of 0
    // to 180 degrees.
    char buf[48];
    std::snprintf(buf, sizeof buf, format, v);
    std::string out;
    for (const char* p = buf; *p; ++p) {
        if (*p == '.') {
            out += sep;
        } else if (*p == 'e') {
            // Leading zeros of the exponent are dropped but its last digit stays: with a comma as
            // separator "1.2e+07" becomes "1,2E+7". Texts without an 'e', such as "inf" or "nan",
            // are copied unchanged.
            out += 'E';
            out += p[1];  // the exponent's sign
            p += 2;
            while (*p == '0' && p[1]) ++p;
            out += p;
            break;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string angle(double degrees, char sep) { return printed("%.1f", degrees, sep); }

}  // namespace

std::string roughNumber(double v, char sep) { return printed("%.3g", v, sep); }

// Gives at most two texts, one on the launch direction and one on the step against the contact's
// oscillation. offTheLine passes from the first test to the second and chooses its wording.
std::vector<std::string> startWarnings(const State& st, EndCondition end, char sep) {
    std::vector<std::string> out;
    const int k = st.TrajKind;
    if (!onGuide(k)) return out;

    // The launch: the velocity's normal part goes into the contact's spring
    // and damper, sin^2 of the angle of the start kinetic energy.
    const double vx = st.S[slot::vx(k)];
    const double vy = st.S[slot::vy(k)];
    // Launched along the guide's line (either way), the contact starts at
    // rest on its pre-load and hardly oscillates.
    bool offTheLine = true;
    // Without a tangent or with zero velocity there is no angle to judge, and offTheLine stays
    // true. The velocity test matters because atan2(0, 0) is 0 and would pass for a launch along
    // the guide.
    if (const std::optional<double> tangent = guideStartDirection(st, k, end); tangent && (vx != 0 || vy != 0)) {
        const double along = vx * std::cos(*tangent) + vy * std::sin(*tangent);
        const double across = -vx * std::sin(*tangent) + vy * std::cos(*tangent);
        // fabs keeps the angle within 0 ... 180 degrees on either side of the guide. With along =
        // -10 and across = 0.1 it is about 179.4, so offLine is about 0.6: on the line, but away
        // from the end point.
        const double a = std::atan2(std::fabs(across), along);
        const double degrees = a * 180 / std::numbers::pi;
        // The angle to the guide's line, whichever way along it.
        const double offLine = std::min(degrees, 180 - degrees);
        offTheLine = offLine > kLaunchAngleLimitDegrees;
        if (offTheLine) {
            // The normal part of v^2 over the whole, so speed and mass cancel: 30 and 150 degrees
            // both give 0.25, shown as 25 %.
            const double share = std::sin(a) * std::sin(a);
            const char* pattern =
                along < 0
                ? MOTUS_TR_NOOP("Warnings",
                                "Пуск под углом %1° к направляющей, от конечной точки: %2 % кинетической энергии "
                                "старта уходит в контакт (C1, Kj1), и строки таблицы сравнивают пути разной "
                                "энергии; «Расчёт» → «Пуск вдоль направляющей» направит скорость по касательной")
                : MOTUS_TR_NOOP("Warnings",
                                "Пуск под углом %1° к направляющей: %2 % кинетической энергии старта уходит в "
                                "контакт (C1, Kj1), и строки таблицы сравнивают пути разной энергии; «Расчёт» → "
                                "«Пуск вдоль направляющей» направит скорость по касательной");
            // The marked pattern is also the key of the lookup, so it is translated before the
            // figures go in. The bare % after %2 has no digit behind it and is printed as it
            // stands.
            out.push_back(fill(translated("Warnings", pattern), {angle(degrees, sep), roughNumber(share * 100, sep)}));
        } else if (along < 0) {
            out.push_back(translated("Warnings",
                                     "Пуск по направляющей, но от конечной точки: тело пойдёт по ней в другую "
                                     "сторону; «Расчёт» → «Пуск вдоль направляющей» направит скорость к конечной "
                                     "точке"));
        }
    }

    // The contact is a spring C1 on the mass m1: it oscillates at omega.
    const double omega2 = st.C1 / st.m1;
    // A zero m1 makes the ratio infinite or NaN, and opposite signs make it negative; neither
    // gives a frequency, so the step is not judged.
    if (omega2 > 0 && std::isfinite(omega2)) {
        const double omega = std::sqrt(omega2);
        const double wdt = omega * st.Dt;
        const std::string measured = "ω·Dt = " + roughNumber(wdt, sep);
        const std::string law = fill(translated("Warnings", "(ω = √(C1/m1) = %1 рад/с)"), {roughNumber(omega, sep)});
        // The larger limit is tested first, so a step beyond both gets only the instability text.
        // With C1 = 1E+6 and m1 = 100, omega is 100; Dt = 0.01 gives 1, which is stable but above
        // 0.3, and the text asks for at most 0.3 / 100 = 0.003 s.
        if (wdt > kContactStableLimit) {
            out.push_back(fill(translated("Warnings", "Контакт с направляющей неустойчив: %1 больше 2√2 = %2 %3, "
                                                      "расчёт разойдётся; шаг должен быть меньше %4 с"),
                               {measured, roughNumber(kContactStableLimit, sep), law,
                                roughNumber(kContactStableLimit / omega, sep)}));
        } else if (wdt > kContactResolvedLimit) {
            const char* pattern =
                offTheLine ? MOTUS_TR_NOOP("Warnings", "Колебания контакта не разрешены шагом: %1 больше %2 %3; когда "
                                                       "контакт колеблется (пуск не по касательной), R^2 и баланс "
                                                       "энергии неточны; для них шаг — не больше %4 с")
                           : MOTUS_TR_NOOP("Warnings", "Колебания контакта не разрешены шагом: %1 больше %2 %3; пуск по "
                                                       "касательной их почти не возбуждает, но если контакт колеблется, "
                                                       "R^2 и баланс энергии неточны; для них шаг — не больше %4 с");
            out.push_back(fill(translated("Warnings", pattern),
                               {measured, roughNumber(kContactResolvedLimit, sep), law,
                                roughNumber(kContactResolvedLimit / omega, sep)}));
        }
    }
    return out;
}

std::optional<std::string> endFarWarning(const State& st, EndCondition end, char sep) {
    if (end == EndCondition::None || end == EndCondition::WithinR0) return std::nullopt;
    const int k = st.TrajKind;
    const double x = st.Xcur[k];
    const double y = st.Ycur[k];
    const double off = std::hypot(x - st.Xk, y - st.Yk);
    // A condition is noticed at a step's end, when the body may be up to a step past the place,
    // hence the V * Dt. For a distance of 1000 m, V = 50 and Dt = 0.1 the limit is 10 + 5 = 15 m.
    const double far = kEndFarShare * std::hypot(st.Xk - st.Xn, st.Yk - st.Yn) + st.V[k] * st.Dt;
    // Written as a negation so that a NaN distance also gives no text.
    if (!(off > far)) return std::nullopt;
    const std::string row = std::to_string(k);
    return fill(translated("Warnings", "Условие %1 выполнено в точке (%2; %3) м, в %4 м от конечной (Xk; Yk): тело не "
                                       "дошло до конечной точки, и строка %5 таблицы — не путь до неё"),
                {endConditionCaption(end), roughNumber(x, sep), roughNumber(y, sep), roughNumber(off, sep), row});
}

std::optional<std::string> energyWarning(const State& st, char sep) {
    const int k = st.TrajKind;
    const double e0 = st.E0[k];
    if (e0 == 0) return std::nullopt;
    // Energies may be negative, so both parts are taken as magnitudes: E0 = -200 and E = -188 give
    // 12 / 200 = 0.06, above the limit.
    const double share = std::fabs(st.E[k] - e0) / std::fabs(e0);
    if (!(share > kEnergyBalanceLimit)) return std::nullopt;
    return fill(translated("Warnings", "Баланс энергии нарушен: |E − E0| = %1 % от |E0| при T = %2 с; результатам "
                                       "этого расчёта верить нельзя"),
                {roughNumber(share * 100, sep), roughNumber(st.StageTime, sep)});
}

// Returns 0 because the list is replaced whole, so every text in it is new to the caller.
std::size_t RunWarnings::started(const State& st, EndCondition end, char sep) {
    texts_ = startWarnings(st, end, sep);
    watching_ = true;
    trajectoryOffScale_ = oscillogramOffScale_ = false;
    return 0;
}

// Each flag is set with its text, so repeated plotting calls in a run add it once. The size is
// taken before any text is added, and is the index of the first new one.
std::size_t RunWarnings::plotted(const State& st) {
    const std::size_t before = texts_.size();
    if (st.lastOutcome.trajectoryOffScale && !trajectoryOffScale_) {
        trajectoryOffScale_ = true;
        texts_.push_back(translated("Warnings", "Траектория не помещается в рисунок: увеличьте «Mx, м/см»"));
    }
    if (st.lastOutcome.oscillogramOffScale && !oscillogramOffScale_) {
        oscillogramOffScale_ = true;
        texts_.push_back(translated("Warnings", "Осциллограмма не помещается в рисунок: увеличьте «M, ед/см» или "
                                                "«Mt, с/см» (Вид → Подобрать масштаб осциллограммы)"));
    }
    return before;
}

std::size_t RunWarnings::arrived(const State& st, EndCondition end, char sep) {
    const std::size_t before = texts_.size();
    if (auto w = endFarWarning(st, end, sep)) texts_.push_back(std::move(*w));
    return before;
}

std::size_t RunWarnings::stepDone(const State& st, char sep) {
    const std::size_t before = texts_.size();
    if (!watching_) return before;
    if (auto w = energyWarning(st, sep)) {
        // An imbalance would otherwise add a text at each later step; only started turns the watch
        // on again.
        watching_ = false;
        texts_.push_back(std::move(*w));
    }
    return before;
}

}  // namespace motus
