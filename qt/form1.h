// The main window: every control of the design at its place, reachable by
// its identifier.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "menus.h"
#include "model/controls.h"
#include "text_field.h"
#include "window_style.h"

class QAbstractButton;
class QAction;
class QMenu;
class QMenuBar;
class QStatusBar;
class QPushButton;

namespace motus::qt {

class PlotSurface;
struct Placement;
class WarningLabel;

class Form1 final : public QWidget {
    Q_OBJECT

public:
    Form1();

    TextField* field(Ctl c) const { return fields_[index(c)]; }
    // A check box or an option button.
    QAbstractButton* selection(Ctl c) const { return selections_[index(c)]; }
    QPushButton* button(Ctl c) const { return buttons_[index(c)]; }
    PlotSurface& picture(Ctl c) const { return *(c == Ctl::Picture2 ? picture2_ : picture1_); }

    // The menu bar above the form, and the form's client area below it,
    // which holds every control at its designed place.
    QMenuBar* menuBar() const { return menuBar_; }
    QWidget& client() const { return *client_; }
    // Every menu and item of the bar.
    const Menus& menus() const { return menus_; }
    // The menu "Файл", first in the bar; its items are the program's file commands.
    QMenu* fileMenu() const { return menus_.file; }
    // "Расчёт" > "Оценить точность…" (Ctrl+T).
    QAction* accuracyAction() const { return menus_.accuracy; }
    // "Расчёт" > "Пуск вдоль направляющей" (Ctrl+G).
    QAction* launchAction() const { return menus_.launch; }

    // "Вид" > "Масштаб": the whole form scaled, in per cent of the design.
    int scale() const { return scale_; }
    void setScale(int percent);
    // The menu's item for one of kScalePercents; choosing it also remembers it.
    QAction* scaleAction(int percent) const;
    // Takes the scale remembered from an earlier start, or the largest that
    // fits the screen when that one does not.
    void restoreScale();
    // The window's outer size at a scale: the form, the bars and the frame
    // the window manager adds.
    QSize sizeAt(int percent) const;
    // Whether the window at that scale fits the screen's available area;
    // 100 % always does, there being nothing smaller.
    bool fitsScreen(int percent) const;
    // The room the screen offers a window; the screen's available area by
    // default, the tests give their own.
    std::function<QSize()> availableArea;
    // The menu offers only the scales that fit.
    void offerScales();
    // The menu "Расчёт", and the status bar below the client area.
    QMenu* calculationMenu() const { return menus_.calculation; }
    QStatusBar* statusBar() const { return statusBar_; }
    // The run's warnings, at the right of the status bar.
    WarningLabel* warningLabel() const { return warningLabel_; }

    // Asked first when the window is about to close, by the program or its
    // frame; false keeps it open.
    std::function<bool()> mayClose;
    // Called when the window is being closed, by the program or its frame.
    std::function<void()> onClose;

signals:
    // The scale changed; windows built for a font of their own, the help
    // window among them, follow.
    void scaleChanged(int percent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's parts, made by the constructor.
    void makeMenuBar();
    void makeClientAndStatusBar();
    void makeControls();
    QWidget* makeControl(const Placement& p, QWidget* parent);
    void fitWarnings();
    void orderTabs();
    // The style every window shares, which measures its indicators and
    // margins at the scale it is told; null under another style.
    CompactStyle* compactStyle() const;
    void measureAt(int percent) const;

    std::array<TextField*, kControlCount> fields_{};
    std::array<QAbstractButton*, kControlCount> selections_{};
    std::array<QPushButton*, kControlCount> buttons_{};
    PlotSurface* picture1_ = nullptr;
    PlotSurface* picture2_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;
    Menus menus_;
    WarningLabel* warningLabel_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    int scale_ = 100;
    // Every control with its place at 100 %, where the scale starts from.
    std::vector<std::pair<QWidget*, QRect>> designed_;
    // The bars and the client area at the form's scale.
    void placeClient();
    // The heights of the menu bar and the status bar at a scale.
    std::pair<int, int> barHeights(int percent) const;
    // The bars' heights at 100 %, measured once: what a return gives back.
    int menuBar100_ = 0, statusBar100_ = 0;
};

}  // namespace motus::qt
