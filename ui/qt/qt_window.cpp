#include "qt_window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>

#include "form1_layout.h"
#include "modal_message.h"
#include "plot_surface.h"

namespace motus::qt {

namespace {

// The run loop asks for events after every step, about a microsecond apart.
// Qt is asked at most once a millisecond, so a click is still handled between
// two steps; numbers and plots are shown once per display frame.
constexpr auto kDispatchInterval = std::chrono::milliseconds(1);
constexpr auto kFrameInterval = std::chrono::milliseconds(16);

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

char localeDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() > 32 && point.at(0).unicode() < 127)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

QtWindow::QtWindow(char decimalSeparator) : Window(decimalSeparator) {
    form1_.onClose = [this] { mainClosing(); };
    for (const ControlInfo& c : kControls) {
        const Ctl id = c.id;
        if (QPushButton* b = form1_.button(id))
            QObject::connect(b, &QPushButton::clicked, &form1_, [this, id] { buttonPressed(id); });
        if (QAbstractButton* s = form1_.selection(id))
            QObject::connect(s, &QAbstractButton::toggled, &form1_,
                             [this, id](bool on) { userSelected(id, on); });
    }
    loadDefaults();
}

QtWindow::~QtWindow() {
    if (form2_) delete form2_.data();
}

std::string QtWindow::fieldText(Ctl c) {
    const QLineEdit* f = form1_.field(c);
    return f ? f->text().toStdString() : std::string();
}

void QtWindow::writeFieldText(Ctl c, std::string_view text) {
    if (TextField* f = form1_.field(c)) f->showText(qs(text));
}

void QtWindow::selectionWritten(Ctl c) {
    QAbstractButton* b = form1_.selection(c);
    if (!b) return;
    const QSignalBlocker block(b);
    const bool on = checked(c);
    if (!on && b->isChecked() && b->autoExclusive()) {
        // An exclusive option refuses to be cleared directly; the model
        // selects its frame mate right after.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    } else {
        b->setChecked(on);
    }
}

void QtWindow::message(std::string_view text) {
    if (!mainOpen_) return;
    present();
    ModalMessage box(form1_, QStringLiteral("Motus"), qs(text));
    message_ = &box;
    box.exec();
    message_ = nullptr;
}

bool QtWindow::processEvents() {
    if (!mainOpen_) return false;
    const Clock::time_point now = clock();
    if (now - lastDispatch_ >= kDispatchInterval) {
        if (now - lastPresent_ >= kFrameInterval) present();
        QCoreApplication::processEvents();
        lastDispatch_ = clock();
    }
    return mainOpen_;
}

void QtWindow::present() {
    flushNumbers();
    form1_.picture(Ctl::Picture1).present();
    form1_.picture(Ctl::Picture2).present();
    lastPresent_ = clock();
}

void QtWindow::showHelp() {
    if (!form2_) {
        form2_ = new Form2;
        Form2* help = form2_;
        help->onClose = [this, help] {
            // The window and what was typed into it are gone; the next
            // request builds it afresh.
            if (form2_ == help) form2_ = nullptr;
            help->deleteLater();
        };
        // Its designed place on the screen the main window is on.
        const QScreen* screen = form1_.screen();
        const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
        help->setGeometry(QRect(origin + QPoint(twipsToPixels(315), twipsToPixels(5040)), help->size()));
    }
    // Brought to the front from wherever it is, minimised included.
    form2_->showNormal();
    form2_->raise();
    form2_->activateWindow();
}

void QtWindow::mainClosing() {
    // Closing the main window ends the program: a run in progress ends at
    // its next event processing and no longer touches the window.
    if (!mainOpen_) return;
    mainOpen_ = false;
    present();
    // A box still up is for a run that ends now.
    if (message_) message_->close();
    if (form2_) form2_->close();
    if (closing_) closing_();
}

void QtWindow::closeAll() {
    mainClosing();
    form1_.close();
}

void QtWindow::buttonPressed(Ctl c) {
    if (handler_) handler_(c);
    present();
}

}  // namespace motus::qt
