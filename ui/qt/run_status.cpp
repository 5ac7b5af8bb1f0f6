/*
 * Composes the status texts for a run that is idle, running, stopped, ended or failed. Numbers
 * pass through numberToText() with the caller's decimal separator.
 */
#include "run_status.h"

#include <cmath>
#include <string>

#include "model/number_text.h"

namespace motus::qt {

namespace {

QString number(double v, char sep) { return QString::fromStdString(numberToText(v, sep)); }

}  // namespace

QString idleStatus() { return QStringLiteral("Готово"); }

QString runningStatus(const QString& kind, double T, double stepsPerSecond, char sep) {
    return QStringLiteral("Расчёт: %1, T = %2, шагов в секунду: %3")
        .arg(kind, number(T, sep))
        .arg(static_cast<qlonglong>(std::llround(stepsPerSecond)));
}

QString stoppedStatus(double T, char sep) { return QStringLiteral("Остановлено при T = %1").arg(number(T, sep)); }

// Both values go in with one arg() call, so a "%2" inside condition is not taken for a
// placeholder.
QString endedStatus(const QString& condition, double T, char sep) {
    return QStringLiteral("Завершено по условию %1 при T = %2").arg(condition, number(T, sep));
}

// A rate of 0 yields an empty string, which can be appended without a check.
QString paceNote(int rate) {
    if (rate == 0) return {};
    return QStringLiteral("; темп: %1 с/с (Расчёт → Темп)").arg(rate);
}

// simplified() turns line breaks and runs of blanks into single spaces, keeping the message on one
// line.
QString failedStatus(const QString& message) { return QStringLiteral("Ошибка: %1").arg(message.simplified()); }

}  // namespace motus::qt
