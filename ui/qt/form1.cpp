/*
 * Builds the main window from a table: each Placement of form1Layout() becomes one Qt widget, with
 * its twips converted to pixels. Input fields, check boxes, options, buttons and plots are also
 * stored under their control, so that they can be found again later; labels and frames are only
 * given a parent. Closing the window is passed on through onClose.
 */
#include "form1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <map>
#include <string>

#include "form1_layout.h"
#include "plot_surface.h"

namespace motus::qt {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QRect pixels(const Placement& p) {
    return QRect(twipsToPixels(p.left), twipsToPixels(p.top), twipsToPixels(p.width), twipsToPixels(p.height));
}

// A check box whose caption wraps onto further lines, as the third-coordinate
// box needs; the whole box is clickable.
class WrappingCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // The indicator and the caption are drawn separately, because the style's own check box label
    // stays on one line.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        opt.text.clear();
        const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
        opt.rect = indicator;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
        const int gap = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
        // QRect::right() is the last pixel inside the rectangle, hence the + 1. With an indicator
        // 12 pixels wide at x = 0 and a gap of 3, the text starts at 11 + 1 + 3 = 15.
        const QRect textRect(indicator.right() + 1 + gap, 0, width() - indicator.right() - 1 - gap, height());
        style()->drawItemText(&p, textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, palette(),
                              isEnabled(), text(), QPalette::WindowText);
    }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

QFont windowFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    // A size in pixels, not points, keeps the text in proportion to the layout whatever the
    // screen's logical resolution.
    f.setPixelSize(10);
    f.setStretch(QFont::SemiCondensed);
    // DejaVu's blanks are wide for captions such as "* 10 ^" before a field.
    f.setWordSpacing(-0.6);
    return f;
}

Form1::Form1() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Motus2"));
    setFont(windowFont());
    // The widgets get absolute positions and no layout manager, so nothing would follow a change
    // of size.
    setFixedSize(twipsToPixels(kForm1Width), twipsToPixels(kForm1Height));

    std::map<std::string_view, QWidget*> frames;
    for (const Placement& p : form1Layout()) {
        // A frame must come before its contents in the table: at() throws std::out_of_range for a
        // frame not yet made.
        QWidget* parent = p.frame.empty() ? static_cast<QWidget*>(this) : frames.at(p.frame);
        // Empty for a name that is no control. Labels and frames never read it; the other kinds
        // dereference it unchecked, so their names must be known to controlByName().
        const std::optional<Ctl> id = controlByName(p.name);
        QWidget* w = nullptr;
        switch (p.kind) {
            case Widget::Label: {
                auto* label = new QLabel(qs(p.caption), parent);
                w = label;
                break;
            }
            case Widget::Text: {
                auto* edit = new QLineEdit(parent);
                fields_[index(*id)] = edit;
                w = edit;
                break;
            }
            case Widget::Check: {
                QCheckBox* box = p.name == "Check1" ? new WrappingCheckBox(qs(p.caption), parent)
                                                     : new QCheckBox(qs(p.caption), parent);
                selections_[index(*id)] = box;
                w = box;
                break;
            }
            case Widget::Option: {
                // Radio buttons with the same parent exclude one another, so the frame given in
                // the table also decides the option group.
                auto* option = new QRadioButton(qs(p.caption), parent);
                selections_[index(*id)] = option;
                w = option;
                break;
            }
            case Widget::Frame: {
                auto* frame = new QGroupBox(qs(p.caption), parent);
                frames[p.name] = frame;
                w = frame;
                break;
            }
            case Widget::Button: {
                auto* button = new QPushButton(qs(p.caption), parent);
                button->setAutoDefault(false);
                buttons_[index(*id)] = button;
                w = button;
                break;
            }
            case Widget::Picture: {
                // The trajectory plot takes the window background of text
                // areas, the oscillogram the highlighted-text colour; both are
                // white in the standard scheme.
                const QPalette::ColorRole role = *id == Ctl::Picture1 ? QPalette::Base : QPalette::HighlightedText;
                auto* surface = new PlotSurface(role, parent);
                (*id == Ctl::Picture1 ? picture1_ : picture2_) = surface;
                w = surface;
                break;
            }
        }
        w->setObjectName(qs(p.name));
        QRect r = pixels(p);
        // A width of 0 in the table asks for the widget's natural width; its position and height
        // still come from the table.
        if (p.width == 0) r.setWidth(w->sizeHint().width());
        w->setGeometry(r);
    }
}

// The hook runs before the event is accepted. QtWindow sets it to mainClosing(), which ignores a
// second call, so closeAll() may call that first and then close the form.
void Form1::closeEvent(QCloseEvent* event) {
    if (onClose) onClose();
    event->accept();
}

}  // namespace motus::qt
