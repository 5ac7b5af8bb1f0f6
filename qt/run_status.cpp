/*
 * Builds the status bar's sentences from translated templates and draws the line of warnings
 * beside them. T goes through one helper that writes it with the caller's separator, while rates
 * and paces are put in as whole numbers. The paced status is the running one without a rate,
 * followed by the pace note. The label keeps one list of warnings, from which its tooltip, its
 * visibility and its painted line all follow.
 */
#include "run_status.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>
#include <string>

#include "model/number_text.h"

namespace motus::qt {

namespace {

QString number(double v, char sep) { return QString::fromStdString(numberToText(v, sep)); }

}  // namespace

QString idleStatus() { return QCoreApplication::translate("RunStatus", "Готово"); }

QString runningStatus(const QString& kind, double T, std::optional<double> stepsPerSecond, char sep) {
    QString s = QCoreApplication::translate("RunStatus", "Расчёт: %1, T = %2").arg(kind, number(T, sep));
    // Rounded to the nearest whole number, so 1234.6 reads 1235; without a value the sentence ends
    // after T.
    if (stepsPerSecond)
        s += QCoreApplication::translate("RunStatus", ", шагов в секунду: %1").arg(static_cast<qlonglong>(std::llround(*stepsPerSecond)));
    return s;
}

QString pacedStatus(const QString& kind, double T, int pace, char sep) {
    return runningStatus(kind, T, std::nullopt, sep) + paceNote(pace);
}

QString stoppedStatus(double T, char sep) { return QCoreApplication::translate("RunStatus", "Остановлено при T = %1").arg(number(T, sep)); }

QString endedStatus(const QString& condition, double T, char sep) {
    return QCoreApplication::translate("RunStatus", "Завершено по условию %1 при T = %2").arg(condition, number(T, sep));
}

QString paceNote(int rate) {
    if (rate == 0) return {};
    return QCoreApplication::translate("RunStatus", "; темп: %1 с/с (Расчёт → Темп)").arg(rate);
}

// simplified() turns line breaks and runs of spaces into single spaces, so a message of several
// lines still fits the one-line bar.
QString failedStatus(const QString& message) { return QCoreApplication::translate("RunStatus", "Ошибка: %1").arg(message.simplified()); }

WarningLabel::WarningLabel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("warnings"));
    hide();
}

void WarningLabel::setWarnings(const QStringList& warnings) {
    warnings_ = warnings;
    setToolTip(warnings_.join(QLatin1Char('\n')));
    setVisible(!warnings_.isEmpty());
    update();
}

QString WarningLabel::line() const {
    return warnings_.isEmpty() ? QString() : QStringLiteral("⚠ ") + warnings_.join(QStringLiteral(" · "));
}

// A width of 0 keeps long warnings from widening the window; paintEvent() cuts the line to
// whatever width the layout gives.
QSize WarningLabel::sizeHint() const { return {0, fontMetrics().height()}; }

QSize WarningLabel::minimumSizeHint() const { return sizeHint(); }

void WarningLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Dark red on the bar's background: read as a warning, not as an error box.
    p.setPen(QColor(0xa0, 0x10, 0x10));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(line(), Qt::ElideRight, width()));
}

}  // namespace motus::qt
