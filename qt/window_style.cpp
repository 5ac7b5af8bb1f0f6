/*
 * Gives the application a compact font and a proxy over Fusion. setUpApplication installs both;
 * from then on Qt asks pixelMetric for sizes, and the scaled answers use the percentage set last,
 * 100 until then.
 */
#include "window_style.h"

#include <QApplication>
#include <QStyleFactory>

#include <algorithm>

#include "view_scale.h"

namespace motus::qt {

QFont windowFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(10);
    f.setStretch(QFont::SemiCondensed);
    // DejaVu's blanks are wide for captions such as "* 10 ^" before a field.
    f.setWordSpacing(-0.6);
    return f;
}

// The proxy takes ownership of the Fusion style.
CompactStyle::CompactStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void CompactStyle::setScalePercent(int percent) {
    // Only stores the value; nothing here asks widgets to lay out or repaint.
    scale_ = std::ranges::find(kScalePercents, percent) != kScalePercents.end() ? percent : 100;
}

int CompactStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            // Replaces Fusion's own size with the design's 12 pixels, so 150 % gives 18.
            return scaledLength(12, scale_);
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return scaledLength(3, scale_);
        case PM_ButtonMargin:
            return scaledLength(2, scale_);
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuBarHMargin:
        case PM_MenuBarVMargin:
        case PM_MenuBarItemSpacing:
        case PM_MenuBarPanelWidth:
        case PM_SmallIconSize:
        case PM_MessageBoxIconSize:
        case PM_ScrollBarExtent:
        case PM_LayoutLeftMargin:
        case PM_LayoutTopMargin:
        case PM_LayoutRightMargin:
        case PM_LayoutBottomMargin:
        case PM_LayoutHorizontalSpacing:
        case PM_LayoutVerticalSpacing:
            // These keep Fusion's proportions: its value is taken as the 100 % size and
            // multiplied.
            return scaledLength(QProxyStyle::pixelMetric(metric, option, widget), scale_);
        default:
            // Metrics not listed above pass through unscaled.
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void setUpApplication() {
    // One look everywhere: the layout is measured for this style and font.
    QApplication::setStyle(new CompactStyle);
    // The font is set at its 100 % size; the style's scale does not change it.
    QApplication::setFont(windowFont());
}

}  // namespace motus::qt
