// The look every window of the program is designed for: one font and one
// style, both following "Вид" > "Масштаб".
#pragma once

#include <QFont>
#include <QProxyStyle>

namespace motus::qt {

// The font of every window: one with Cyrillic glyphs, small enough for every
// caption to fit its control.
QFont windowFont();

// Fusion with the small indicators and margins of the window's design, where
// an option button is 13 pixels high and a push button 20. The indicators,
// spacings and margins of every window and menu follow the scale, as the
// fonts do; the main window tells the style its scale.
class CompactStyle final : public QProxyStyle {
    Q_OBJECT

public:
    CompactStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

    // The scale in per cent the metrics are measured at; 100 for one the
    // menu does not offer.
    int scalePercent() const { return scale_; }
    void setScalePercent(int percent);

private:
    int scale_ = 100;
};

// Marks a table made with all its rows, as high as they are: the scale keeps
// it so. Tables that fill as results come are left to their layout.
inline constexpr char kFixedRowsProperty[] = "motusFixedRows";

// Application-wide settings both windows are designed for; call after the
// QApplication is made and before the first window.
void setUpApplication();

}  // namespace motus::qt
