// The accuracy estimate as a person reads it: a value to the digits its
// error supports, and one line on whether the results can be trusted.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "studies/accuracy.h"
#include "model/number_text.h"
#include "model/readout_table.h"
#include "model/trajectory_kind.h"
#include "model/translate.h"

namespace motus {

// Turns an accuracy estimate into text: numbers with their errors, and one verdict on the three
// runs. The small helpers format a number or pick a phrase, and verdictText joins them with the
// rows that comparedRows gives. Its tests go from the gravest finding to the mildest and the first
// that applies returns, so each later test may rely on the earlier ones having passed. Nothing
// here keeps state or changes the estimate.
const char* resultCaption(Result r) { return kResultColumns[static_cast<int>(r)].head.data(); }

namespace {

// v with the given digits after the point, fixed or with an exponent
// ("3.3E+06"), the decimal separator put in.
std::string formatted(double v, bool scientific, int decimals, char separator) {
    char buf[64];
    const auto fmt = scientific ? std::chars_format::scientific : std::chars_format::fixed;
    const auto r = std::to_chars(buf, buf + sizeof buf, v, fmt, decimals);
    std::string t(buf, r.ptr);
    for (char& c : t) {
        if (c == '.') c = separator;
        if (c == 'e') c = 'E';
    }
    return t;
}

// The power of ten of the leading digit: 3600 gives 3, 0.02 gives -2. The logarithm of zero is not
// finite and must not reach the cast, so callers test for zero first.
int decade(double v) { return static_cast<int>(std::floor(std::log10(std::fabs(v)))); }

// Below a tenth one decimal is kept: a share of 0.05 reads "5.0 %", 0.25 reads "25 %", with the
// separator put in.
std::string percent(double share, char separator) {
    return formatted(100 * share, false, share < 0.1 ? 1 : 0, separator) + " %";
}

std::string shortNumber(double v, char separator) {
    return v == 0 ? "0" : formatted(v, true, 1, separator);
}

// Launching along the guide is suggested only where there is a guide and the body was not already
// launched along it.
std::string advice(int kind, bool along = false) {
    return isKind(kind, TrajectoryKind::Free) || along ? translated("Accuracy", "Уменьшите шаг.")
                     : translated("Accuracy",
                                  "Уменьшите шаг или пустите тело вдоль направляющей (\"Расчёт\" → \"Пуск вдоль направляющей\").");
}

// Returns the untranslated key, which verdictText translates. RunFailed needs no phrase, because
// failed runs are reported before any row is looked at.
const char* cause(Divergence d) {
    switch (d) {
        case Divergence::NotShrinking: return MOTUS_TR_NOOP("Accuracy", "разности не убывают с шагом");
        case Divergence::TooFast:
            return MOTUS_TR_NOOP("Accuracy", "разности убывают быстрее, чем позволяет метод, — совпадение");
        case Divergence::EnergyBroken: return MOTUS_TR_NOOP("Accuracy", "баланс энергии нарушен");
        case Divergence::RunFailed:
        case Divergence::None: break;
    }
    return "";
}

}  // namespace

std::string plusMinusText(double value, double error, char separator) {
    // A logarithm needs a finite positive error, so the rest is printed as plain numbers, without
    // matching digits.
    if (!std::isfinite(value) || !std::isfinite(error) || !(error > 0))
        return numberToText(value, separator) + " ± " + (error == 0 ? "0" : numberToText(error, separator));
    // Two significant digits of the error, rounded up so as not to flatter.
    int e = decade(error);
    // unit is the place of the error's second digit. An error of 3.52E-9 has e = -9 and unit
    // 1E-10, so 35.2 rounds up to 36 and reads 3.6E-09.
    double unit = std::pow(10.0, e - 1);
    // The factor just below one keeps a quotient that lands a hair above a whole number from being
    // pushed up to the next one.
    double mantissa = std::ceil(error / unit * (1 - 1e-12));
    // Rounding up can give a third digit: 0.0996 becomes 100 units of 0.001, which is rewritten as
    // 10 units of 0.01 and reads 0.10.
    if (mantissa >= 100) {
        ++e;
        unit *= 10;
        mantissa = std::ceil(mantissa / 10);
    }
    const double rounded = mantissa * unit;
    const bool fixedError = e >= -4 && e <= 5;
    const std::string errorText = formatted(rounded, !fixedError, fixedError ? std::max(0, 1 - e) : 1, separator);
    std::string valueText;
    // Zero has no decade; e - 1 makes the exponent form's digit count below come out as 0.
    const int ev = value == 0 ? e - 1 : decade(value);
    // For 3600.65 with an error of 3.6E-09 this is 10 decimals, 14 digits in all, so the fixed
    // form holds. With an error of 3.3E+06, 1.234567E+09 takes the exponent form with 9 - 5 = 4
    // decimals.
    const int decimals = std::max(0, 1 - e);
    // Fixed only where its last digit is the error's second one.
    if (ev >= -4 && ev < 15 && e <= 1 && ev + 1 + decimals <= 17)
        valueText = formatted(value, false, decimals, separator);
    else
        valueText = formatted(value, true, std::clamp(ev - (e - 1), 0, 16), separator);
    return valueText + " ± " + errorText;
}

std::string verdictText(const AccuracyEstimate& e, char separator, bool along) {
    if (e.cancelled) return translated("Accuracy", "Оценка отменена.");
    for (const AccuracyRun& r : e.runs)
        if (!r.ok)
            return r.message.empty()
                       ? fill(translated("Accuracy", "Оценки нет: прогон с шагом %1 с не завершился."), {r.step})
                       : fill(translated("Accuracy", "Оценки нет: прогон с шагом %1 с не завершился: %2."),
                              {r.step, translated("Messages", r.message.c_str())});
    if (e.energyBroken) {
        double share = 0;
        std::string step;
        for (const AccuracyRun& r : e.runs) {
            const double s = r.energyWorst / r.energyScale;
            if (!(s <= share)) {
                share = s;
                step = r.step;
            }
        }
        return fill(translated("Accuracy", "Не сходится: баланс энергии нарушен, |E − E0| доходит до %1 энергии (шаг %2 с). "),
                    {std::isfinite(share) ? percent(share, separator) : translated("Accuracy", "бесконечности"), step}) +
               advice(e.kind, along);
    }
    // A row needs its value from all three runs, so one run without a crossing is enough to fall
    // back to the step-end values.
    bool crossing = true;
    for (const AccuracyRun& r : e.runs) crossing = crossing && r.atCrossing.has_value();
    if (!crossing)
        return translated("Accuracy",
                          "Нет значений на пересечении (конечное условие выполнено меньше чем за 4 шага или без "
                          "пересечения): ошибки даны по значениям на конце шага. ") +
               advice(e.kind, along);
    std::string names;
    // One cause stands for all the rows named: that of the last one that does not converge.
    Divergence why = Divergence::None;
    const std::array<AccuracyRow, kResultCount> rows = comparedRows(e);
    for (int i = 0; i < kResultCount; ++i) {
        const AccuracyRow& row = rows[i];
        if (row.converges()) continue;
        names += (names.empty() ? "" : ", ") + std::string(resultCaption(static_cast<Result>(i)));
        // R * S is judged here per unit step; the suffix says so when its row in e.atCrossing does
        // converge.
        if (i == static_cast<int>(Result::RS) && e.atCrossing[i].converges())
            names += translated("Accuracy", " на единицу шага");
        why = row.divergence;
    }
    if (!names.empty())
        return fill(translated("Accuracy", "Не сходится на пересечении (%1): %2. "),
                    {names, translated("Accuracy", cause(why))}) +
               advice(e.kind, along);
    // Each compared row converges by now, so no row makes this bound infinite.
    std::string text = fill(translated("Accuracy", "Сходится: на пересечении относительная погрешность не больше %1."),
                            {shortNumber(worstRelativeError(e), separator)});
    // Rows at the step end may fail while those at the crossing converge; that only adds a remark
    // and leaves the verdict as it is.
    bool frozen = true;
    for (const AccuracyRow& row : e.rows) frozen = frozen && row.converges();
    if (!frozen)
        text += translated("Accuracy", " Значения на конце шага несут остаток последнего шага: сравнивайте на пересечении.");
    // The arc's polar angle takes pi: the window's 3,141592654 turns its
    // reaction off the radius, the studies' full-precision pi does not.
    if (isKind(e.kind, TrajectoryKind::Arc))
        text += translated("Accuracy", " Оценка считает с π полной точности, окно — с Pi = 3,141592654: на дуге "
                                       "таблица окна может отличаться от этих значений в 9-м–10-м знаке.");
    return text;
}

// Compares by ratio, so a tolerance off by rounding still matches: 1E-6 gives 6, while 2E-6 gives
// nothing.
std::optional<int> toleranceDigits(double tolerance) {
    for (int n = kToleranceDigitsMin; n <= kToleranceDigitsMax; ++n)
        if (std::fabs(tolerance / std::pow(10.0, -n) - 1) < 1e-9) return n;
    return std::nullopt;
}

std::string studiesPiNote() {
    return translated("Accuracy", "Исследования считают с π полной точности, главное окно — с Pi = 3,141592654: "
                                  "на направляющих их значения расходятся в 9-м–10-м знаке.");
}

}  // namespace motus
