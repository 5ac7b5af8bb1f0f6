#include "form1.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "captioned_frame.h"
#include "form1_layout.h"
#include "language.h"
#include "plot_surface.h"
#include "run_status.h"
#include "program/readout_info.h"
#include "view_scale.h"

namespace motus::qt {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

bool isCaption(const Placement& p) {
    // The third-coordinate box wraps onto two lines from its top.
    return p.kind == Widget::Label || p.kind == Widget::Option || (p.kind == Widget::Check && p.name != "Check1");
}

// The design places controls of one row up to this far apart vertically.
constexpr int kRowSpread = 20;
// One line of an option's or check box's caption, as most of the design's are.
constexpr int kCaptionLine = 195;

bool sameRow(const Placement& a, const Placement& b) {
    return &a != &b && a.frame == b.frame && std::abs(a.top - b.top) <= kRowSpread;
}

// The first text field in the caption's row, if there is one.
const Placement* fieldInRow(const Placement& p) {
    for (const Placement& q : form1Layout())
        if (q.kind == Widget::Text && sameRow(p, q)) return &q;
    return nullptr;
}

// Captions of one row stand on one line. The design makes labels 255 twips
// high and fields 285 at the same top, and some options and check boxes 255
// where their neighbours are 195, so that their centred captions would sit a
// pixel or two off those beside them. Beside a field a caption takes the
// field's text line (set once the field is placed); elsewhere an option or a
// check box takes the line of the push buttons in its row or one caption
// line, and a label the caption line of the options and check boxes beside it.
QRect designedPlace(const Placement& p) {
    int top = p.top;
    int height = p.height;
    if (isCaption(p) && !fieldInRow(p)) {
        const Placement* button = nullptr;
        bool selections = false;
        for (const Placement& q : form1Layout()) {
            if (!sameRow(p, q)) continue;
            if (q.kind == Widget::Button && !button) button = &q;
            if (q.kind == Widget::Check || q.kind == Widget::Option) selections = true;
        }
        if (p.kind != Widget::Label && button) {
            top = button->top;
            height = button->height;
        } else if (p.kind != Widget::Label || selections) {
            height = kCaptionLine;
        }
    }
    return QRect(twipsToPixels(p.left), twipsToPixels(top), twipsToPixels(p.width), twipsToPixels(height));
}

// The blank a label's text keeps from the controls beside it, room allowing.
constexpr int kLabelGap = 2;

bool sideBySide(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

// The pixel columns a caption has in its row: from the control before it to
// the one after it, inside its frame or the window. The gaps say whether a
// control (rather than the edge of the frame or window) bounds it there.
struct Room {
    int lo, hi;
    int loGap = 0, hiGap = 0;
};

Room rowRoom(const QWidget* w, int gap) {
    const QWidget* parent = w->parentWidget();
    const auto* frame = qobject_cast<const CaptionedFrame*>(parent);
    const QRect bounds = frame ? frame->inside() : parent->rect();
    Room room{bounds.left(), bounds.right()};
    const QRect box = w->geometry();
    for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = other->geometry();
        if (other == w || other->isWindow() || !sideBySide(g, box)) continue;
        const bool before = g.center().x() < box.center().x();
        if (before && g.right() + 1 + gap > room.lo + room.loGap) {
            room.lo = g.right() + 1;
            room.loGap = gap;
        } else if (!before && g.left() - 1 - gap < room.hi - room.hiGap) {
            room.hi = g.left() - 1;
            room.hiGap = gap;
        }
    }
    return room;
}

// Where the design's twips, rounded to pixels, would let a caption stand off
// the line of its field, touch the control before it or run into the one
// after it, the caption is moved or narrowed by those pixels.
void fitCaptions(const std::map<std::string_view, QWidget*>& widgets) {
    for (const Placement& p : form1Layout()) {
        const Placement* f = isCaption(p) ? fieldInRow(p) : nullptr;
        if (!f) continue;
        QWidget* w = widgets.at(p.name);
        const auto* field = static_cast<const TextField*>(widgets.at(f->name));
        // A caption's text line starts where the field's does; centred in a
        // box of its own height, a caption's text starts at the box's top.
        const int line = static_cast<int>(std::ceil(QFontMetricsF(w->font()).height()));
        w->setGeometry(w->x(), field->y() + field->textTop(), w->width(), line);
    }
    for (const Placement& p : form1Layout()) {
        if (p.kind != Widget::Label) continue;
        auto* w = static_cast<QLabel*>(widgets.at(p.name));
        const Room room = rowRoom(w, kLabelGap);
        const int lo = room.lo + room.loGap;
        const int hi = room.hi - room.hiGap;
        const QRect ink = QFontMetrics(w->font()).tightBoundingRect(w->text()).translated(w->x(), 0);
        // The text keeps a gap from the controls on either side, or is
        // centred between them where the room holds no two gaps.
        int shift = 0;
        if (ink.left() < lo) shift = lo - ink.left();
        else if (ink.right() > hi) shift = hi - ink.right();
        if (ink.left() + shift < lo || ink.right() + shift > hi) shift = (lo + hi - ink.left() - ink.right()) / 2;
        const int x = std::max(room.lo, w->x() + shift);
        w->setGeometry(x, w->y(), std::min(w->width(), room.hi - x + 1), w->height());
    }
    for (const Placement& p : form1Layout()) {
        if (p.kind != Widget::Option && p.kind != Widget::Check) continue;
        QWidget* w = widgets.at(p.name);
        const int hi = rowRoom(w, 0).hi;
        if (w->geometry().right() > hi) w->setGeometry(w->x(), w->y(), hi - w->x() + 1, w->height());
    }
}

// Enter and Return press a push button as Space does; Qt leaves them to the
// default button of a dialog, and this window is none.
class PushButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Held down, the key presses once, as Space does.
            if (!event->isAutoRepeat()) click();
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// A check box whose caption wraps onto further lines, as the third-coordinate
// box needs; the whole box is clickable.
class WrappingCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        opt.text.clear();
        const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
        opt.rect = indicator;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
        const int gap = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
        const QRect textRect(indicator.right() + 1 + gap, 0, width() - indicator.right() - 1 - gap, height());
        style()->drawItemText(&p, textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, palette(),
                              isEnabled(), text(), QPalette::WindowText);
    }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

Form1::Form1() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Motus2"));
    setFont(windowFont());

    makeMenuBar();
    // A window before this one may have left the program at another scale.
    if (CompactStyle* look = compactStyle(); look && look->scalePercent() != 100) {
        QApplication::setFont(windowFont());
        QApplication::setFont(windowFont(), "QMenu");
    }
    measureAt(100);
    makeClientAndStatusBar();
    makeControls();
    orderTabs();
}

// The menus, with the scale's and the language's items bound here.
void Form1::makeMenuBar() {
    menuBar_ = new QMenuBar(this);
    menus_ = buildMenus(*menuBar_);
    connect(menus_.scale, &QMenu::aboutToShow, this, [this] { offerScales(); });
    for (QAction* a : menus_.scales->actions()) {
        const int percent = a->data().toInt();
        connect(a, &QAction::triggered, this, [this, percent] {
            setScale(percent);
            storeScalePercent(percent);
        });
    }
    for (QAction* a : menus_.languages->actions()) {
        const QString code = a->data().toString();
        connect(a, &QAction::triggered, this, [this, code] {
            storeLanguage(code);
            statusBar_->showMessage(tr("Язык окна сменится при следующем запуске"));
        });
    }
}

void Form1::makeClientAndStatusBar() {
    // The controls' places are measured from the client area, as designed.
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("Form1Client"));
    // The status bar stands below the client area, which it leaves alone.
    statusBar_ = new QStatusBar(this);
    statusBar_->setSizeGripEnabled(false);
    warningLabel_ = new WarningLabel(statusBar_);
    statusBar_->addPermanentWidget(warningLabel_);
    // The status is never cut for the warnings: they take what it leaves.
    connect(statusBar_, &QStatusBar::messageChanged, this, [this] { fitWarnings(); });
    menuBar100_ = menuBar_->sizeHint().height();
    statusBar100_ = statusBar_->sizeHint().height();
    placeClient();
}

// Every control of the design at its place, in its frame or the client area,
// each caption then fitted to its row.
void Form1::makeControls() {
    std::map<std::string_view, QWidget*> frames;
    std::map<std::string_view, QWidget*> widgets;
    for (const Placement& p : form1Layout()) {
        QWidget* parent = p.frame.empty() ? client_ : frames.at(p.frame);
        QWidget* w = makeControl(p, parent);
        if (p.kind == Widget::Frame) frames[p.name] = w;
        w->setObjectName(qs(p.name));
        QRect r = designedPlace(p);
        if (p.width == 0) r.setWidth(w->sizeHint().width());
        w->setGeometry(r);
        widgets[p.name] = w;
    }
    fitCaptions(widgets);
    for (const auto& [name, w] : widgets) designed_.emplace_back(w, w->geometry());
}

// One control of the design, kept by its identifier.
QWidget* Form1::makeControl(const Placement& p, QWidget* parent) {
    const std::optional<Ctl> id = controlByName(p.name);
    switch (p.kind) {
        case Widget::Label: return new QLabel(translatedCaption(p.caption), parent);
        case Widget::Text: {
            auto* edit = new TextField(parent);
            if (const auto q = translatedQuantity(*id)) edit->setQuantity(qs(q->name), qs(q->unit));
            fields_[index(*id)] = edit;
            return edit;
        }
        case Widget::Check: {
            QCheckBox* box = p.name == "Check1" ? new WrappingCheckBox(translatedCaption(p.caption), parent)
                                                 : new QCheckBox(translatedCaption(p.caption), parent);
            selections_[index(*id)] = box;
            return box;
        }
        case Widget::Option: {
            auto* option = new QRadioButton(translatedCaption(p.caption), parent);
            selections_[index(*id)] = option;
            return option;
        }
        case Widget::Frame: return new CaptionedFrame(translatedCaption(p.caption), parent);
        case Widget::Button: {
            auto* button = new PushButton(translatedCaption(p.caption), parent);
            button->setAutoDefault(false);
            buttons_[index(*id)] = button;
            return button;
        }
        case Widget::Picture: {
            // The trajectory plot takes the window background of text
            // areas, the oscillogram the highlighted-text colour; both are
            // white in the standard scheme.
            const QPalette::ColorRole role = *id == Ctl::Picture1 ? QPalette::Base : QPalette::HighlightedText;
            auto* surface = new PlotSurface(role, parent);
            (*id == Ctl::Picture1 ? picture1_ : picture2_) = surface;
            return surface;
        }
    }
    return nullptr;
}

std::pair<int, int> Form1::barHeights(int percent) const {
    if (percent == 100) return {menuBar100_, statusBar100_};
    // Bars of the same items at that scale: the form's own hints lag behind
    // a change of font until their layouts run.
    const int current = compactStyle() ? compactStyle()->scalePercent() : 100;
    measureAt(percent);
    const QFont font = scaledFont(windowFont(), percent);
    QMenuBar bar;
    bar.setFont(font);
    for (const QAction* a : menuBar_->actions()) bar.addAction(a->text());
    QStatusBar status;
    status.setFont(font);
    status.setSizeGripEnabled(false);
    const std::pair<int, int> heights{bar.sizeHint().height(), status.sizeHint().height()};
    measureAt(current);
    return heights;
}

void Form1::placeClient() {
    // At 100 % the bars take the heights they had at the start, so that a
    // return gives the first window back.
    const auto [bar, status] = barHeights(scale_);
    const QSize form = scaledRect(QRect(0, 0, twipsToPixels(kForm1Width), twipsToPixels(kForm1Height)), scale_).size();
    menuBar_->setGeometry(0, 0, form.width(), bar);
    client_->setGeometry(QRect(QPoint(0, bar), form));
    statusBar_->setGeometry(0, bar + form.height(), form.width(), status);
    fitWarnings();
    setFixedSize(form.width(), bar + form.height() + status);
}

void Form1::fitWarnings() {
    // The warnings take the right part of the bar, at most 45 %, the status
    // the left, whole.
    const int bar = statusBar_->width();
    const int status = statusBar_->fontMetrics().horizontalAdvance(statusBar_->currentMessage()) +
                       3 * statusBar_->fontMetrics().height();
    warningLabel_->setFixedWidth(std::clamp(bar - status, 0, bar * 45 / 100));
}

QSize Form1::sizeAt(int percent) const {
    const QSize form = scaledRect(QRect(0, 0, twipsToPixels(kForm1Width), twipsToPixels(kForm1Height)), percent).size();
    const auto [bar, status] = barHeights(percent);
    const int bars = bar + status;
    // What the window manager adds around the window, once it has.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize();
    return QSize(form.width(), form.height() + bars) + frame.expandedTo(QSize(0, 0));
}

bool Form1::fitsScreen(int percent) const {
    if (percent == 100) return true;
    QSize room;
    if (availableArea) room = availableArea();
    else if (const QScreen* s = screen()) room = s->availableGeometry().size();
    else return true;
    const QSize need = sizeAt(percent);
    return need.width() <= room.width() && need.height() <= room.height();
}

void Form1::offerScales() {
    for (QAction* a : menus_.scales->actions()) {
        const bool fits = fitsScreen(a->data().toInt());
        a->setEnabled(fits);
        a->setToolTip(fits ? QString() : tr("Окно в этом масштабе не помещается на экране"));
    }
}

void Form1::setScale(int percent) {
    if (std::ranges::find(kScalePercents, percent) == kScalePercents.end()) percent = 100;
    scale_ = percent;
    measureAt(percent);
    // The font first: the bars' heights and the frames' insides follow it.
    // The application's font carries the scale to the menus, the dialogs and
    // the other windows.
    const QFont font = scaledFont(windowFont(), percent);
    QApplication::setFont(font);
    // A platform's own font for menus would otherwise stay.
    QApplication::setFont(font, "QMenu");
    // Qt posts the change to every widget; they take it now, before anything
    // below is measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationFontChange);
    setFont(font);
    for (QMenu* m : menuBar_->findChildren<QMenu*>()) m->setFont(font);
    for (const auto& [w, r] : designed_) w->setGeometry(scaledRect(r, percent));
    placeClient();
    if (QAction* a = scaleAction(percent)) a->setChecked(true);
    // The indicators follow the scale in the style: painted afresh.
    update();
    for (QWidget* w : findChildren<QWidget*>()) w->update();
    emit scaleChanged(percent);
}

CompactStyle* Form1::compactStyle() const { return qobject_cast<CompactStyle*>(style()); }

void Form1::measureAt(int percent) const {
    if (CompactStyle* look = compactStyle()) look->setScalePercent(percent);
}

QAction* Form1::scaleAction(int percent) const {
    for (QAction* a : menus_.scales->actions())
        if (a->data().toInt() == percent) return a;
    return nullptr;
}

void Form1::restoreScale() {
    const int stored = storedScalePercent();
    int percent = stored;
    if (!fitsScreen(stored)) {
        // Kept from a larger screen: the largest that fits this one.
        percent = 100;
        for (const int p : kScalePercents)
            if (p < stored && fitsScreen(p)) percent = p;
    }
    setScale(percent);
}

// Tab visits the inputs and the buttons in the table's order first, the
// read-outs and the results table after them.
void Form1::orderTabs() {
    QWidget* previous = nullptr;
    const auto chain = [&](QWidget* w) {
        if (!w) return;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    };
    const auto readOut = [](const ControlInfo& c) { return c.kind == CtlKind::Text && c.defaultValue == c.name; };
    for (const ControlInfo& c : kControls) {
        if (readOut(c)) continue;
        chain(fields_[index(c.id)]);
        chain(selections_[index(c.id)]);
        chain(buttons_[index(c.id)]);
    }
    for (const ControlInfo& c : kControls)
        if (readOut(c)) chain(fields_[index(c.id)]);
}

void Form1::closeEvent(QCloseEvent* event) {
    if (mayClose && !mayClose()) return event->ignore();
    if (onClose) onClose();
    event->accept();
}

}  // namespace motus::qt
