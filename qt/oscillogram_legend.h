// The oscillogram's legend: the ticked quantities in the colours the plot
// draws them in, in the window over the plot's corner and in the saved
// picture below it; and the saved pictures of both plots with what the
// window shows around them.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "model/window.h"
#include "plots/plots.h"

namespace motus::qt {

class Form1;
class PlotSurface;

// One entry: "T -- U, Дж·с", with the first quantity of its colour named
// where it shares one ("T -- U, Дж·с — цвет как у X").
QString legendEntry(const Trace& t, const std::vector<Trace>& all);
// The legend's size in this font, and drawing it with its top left at `at`.
// Quantities of one colour get lines of their own style in the legend.
QSize legendSize(const std::vector<Trace>& traces, const QFont& font);
void paintLegend(QPainter& p, QPoint at, const std::vector<Trace>& traces, const QFont& font);

class OscillogramLegend final : public QWidget {
public:
    OscillogramLegend(const Window& window, PlotSurface& plot);
    // The ticked quantities may have changed: size, place and contents anew.
    void refresh();
    const std::vector<Trace>& traces() const { return traces_; }
    // "Вид" > "Легенда осциллограммы": shown while wanted and something is ticked.
    void setWanted(bool on);
    bool wanted() const { return wanted_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Window& window_;
    std::vector<Trace> traces_;
    bool wanted_ = true;
    // The program sets check boxes without signals (a file, the preset):
    // the legend looks again a few times a second.
    QTimer poll_;
};

// "Сохранить рисунки (PNG)…": the trajectory with its scale written below;
// the oscillogram with its axis numbers and units as the window shows them
// and the legend of the quantities drawn below.
QImage trajectoryPicture(Form1& form);
QImage oscillogramPicture(Form1& form, const Window& window);

}  // namespace motus::qt
