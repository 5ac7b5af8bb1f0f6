// The texts of the status bar below the main window: what the run is doing
// or how it ended.
#pragma once

#include <QString>

namespace motus::qt {

QString idleStatus();
// kind: the trajectory kind in words, as its option says.
QString runningStatus(const QString& kind, double T, double stepsPerSecond, char decimalSeparator);
QString stoppedStatus(double T, char decimalSeparator);
// condition: the caption of the selected end option.
QString endedStatus(const QString& condition, double T, char decimalSeparator);
QString failedStatus(const QString& message);
// Behind the running status while a pace is set: "; темп: 1 с/с (Расчёт → Темп)";
// empty at full speed.
QString paceNote(int rate);

}  // namespace motus::qt
