#include "captioned_frame.h"

#include <QPainter>
#include <QStyle>

namespace motus::qt {

namespace {

// The caption starts a little in from the frame's corner, with a gap in the
// border on either side of it.
constexpr int kCaptionIndent = 4;
constexpr int kCaptionGap = 2;

}  // namespace

CaptionedFrame::CaptionedFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

QRect CaptionedFrame::captionRect() const {
    const QFontMetrics fm = fontMetrics();
    return QRect(kCaptionIndent, 0, fm.horizontalAdvance(title()) + 2 * kCaptionGap, fm.height());
}

QRect CaptionedFrame::inside() const {
    const int top = fontMetrics().height();
    return QRect(1, top, width() - 2, height() - top - 1);
}

void CaptionedFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect caption = captionRect();
    const int line = caption.height() / 2;
    const QColor window = palette().color(QPalette::Window);
    // Fusion's tones: a border a little darker than the window, a shade inside.
    p.save();
    p.setClipRegion(QRegion(rect()).subtracted(caption));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(window.darker(112));
    p.setBrush(window.darker(101));
    p.drawRoundedRect(QRectF(0.5, line + 0.5, width() - 1, height() - line - 1), 2, 2);
    p.restore();
    style()->drawItemText(&p, caption.adjusted(kCaptionGap, 0, -kCaptionGap, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          palette(), isEnabled(), title(), QPalette::WindowText);
}

}  // namespace motus::qt
