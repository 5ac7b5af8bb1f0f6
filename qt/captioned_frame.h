// A frame of the main window with its caption set into its top border, as the
// design draws its frames: the border runs through the middle of the caption,
// and what the frame holds stands from just below the caption.
#pragma once

#include <QGroupBox>

namespace motus::qt {

class CaptionedFrame final : public QGroupBox {
    Q_OBJECT

public:
    CaptionedFrame(const QString& caption, QWidget* parent);

    // Where the frame's controls go: below the caption, inside the border.
    QRect inside() const;
    // Where the caption is drawn, gap around it included.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace motus::qt
