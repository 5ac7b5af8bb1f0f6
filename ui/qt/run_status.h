// The texts of the status bar below the main window: what the run is doing
// or how it ended.
#pragma once

#include <QString>

#include <optional>

namespace motus::qt {

QString idleStatus();
// kind: the trajectory kind in words, as its option says. The rate only
// where it was measured over steps alone (no box, no wait in between).
QString runningStatus(const QString& kind, double T, std::optional<double> stepsPerSecond, char decimalSeparator);
// At a set pace the pace, not the rate, says how fast the run goes.
QString pacedStatus(const QString& kind, double T, int pace, char decimalSeparator);
QString stoppedStatus(double T, char decimalSeparator);
// condition: the caption of the selected end option.
QString endedStatus(const QString& condition, double T, char decimalSeparator);
QString failedStatus(const QString& message);

}  // namespace motus::qt
