// The texts of the status bar below the main window: what the run is doing
// or how it ended.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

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
// Behind the running status while a pace is set: "; темп: 1 с/с (Расчёт → Темп)";
// empty at full speed.
QString paceNote(int rate);

// The warnings of the run started last, at the right of the status bar: they
// stay while the status beside them says what the run is doing or how it
// ended. One line, cut to the width with an ellipsis; the whole of each
// warning in the tooltip. Hidden while there are none.
class WarningLabel final : public QWidget {
    Q_OBJECT

public:
    explicit WarningLabel(QWidget* parent = nullptr);
    void setWarnings(const QStringList& warnings);
    const QStringList& warnings() const { return warnings_; }
    // The line as it reads in full, before it is cut to the width.
    QString line() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList warnings_;
};

}  // namespace motus::qt
