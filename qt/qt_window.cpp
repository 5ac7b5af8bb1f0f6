#include "qt_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>

#include "form1_layout.h"
#include "modal_message.h"
#include "model/number_text.h"
#include "model/trajectory_kind.h"
#include "plot_surface.h"
#include "run_status.h"
#include "settings.h"

namespace motus::qt {

namespace {

// The run loop asks for events after every step, about a microsecond apart.
// Qt is asked at most once a millisecond, so a click is still handled between
// two steps; numbers and plots are shown once per display frame.
constexpr auto kDispatchInterval = std::chrono::milliseconds(1);
constexpr auto kFrameInterval = std::chrono::milliseconds(16);
// The running status is rewritten a few times a second, readable as it changes.
constexpr auto kStatusInterval = std::chrono::milliseconds(250);

bool isRun(Ctl c) { return c == Ctl::Command1 || c == Ctl::Command3 || c == Ctl::Command10; }

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

char localeDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() > 32 && point.at(0).unicode() < 127)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

QtWindow::QtWindow(char decimalSeparator) : Window(decimalSeparator) {
    form1_.mayClose = [this] { return mayClose(); };
    form1_.onClose = [this] { mainClosing(); };
    for (const ControlInfo& c : kControls) {
        const Ctl id = c.id;
        if (TextField* f = form1_.field(id)) f->setDecimalSeparator(QChar(decimalSeparator));
        if (QPushButton* b = form1_.button(id))
            QObject::connect(b, &QPushButton::clicked, &form1_, [this, id] { buttonPressed(id); });
        if (QAbstractButton* s = form1_.selection(id))
            QObject::connect(s, &QAbstractButton::toggled, &form1_,
                             [this, id](bool on) { userSelected(id, on); });
    }
    loadDefaults();
    bindMenus();
    form1_.statusBar()->showMessage(idleStatus());
}

void QtWindow::bindMenus() {
    const Menus& menus = form1_.menus();
    for (const auto& [button, a] : menus.commands) {
        QPushButton* b = form1_.button(button);
        // A key is exactly a click: the same path through the button.
        QObject::connect(a, &QAction::triggered, b, [b] { b->click(); });
    }
    for (QAction* a : menus.paces->actions()) {
        const int rate = a->data().toInt();
        QObject::connect(a, &QAction::triggered, &form1_, [this, rate] { setPace(rate); });
    }
    bool ok = false;
    const int saved = settings().value(setting::kPace).toString().toInt(&ok);
    showPace(ok ? saved : 0);
}

void QtWindow::showPace(int rate) {
    pace_.setRate(rate);
    endWait();
    for (QAction* a : form1_.menus().paces->actions())
        if (a->data().toInt() == pace_.rate()) a->setChecked(true);
}

void QtWindow::setPace(int rate) {
    showPace(rate);
    settings().setValue(setting::kPace, pace_.rate());
}

QAction* QtWindow::commandAction(Ctl button) const {
    for (const auto& [c, a] : form1_.menus().commands)
        if (c == button) return a;
    return nullptr;
}

QString QtWindow::status() const { return form1_.statusBar()->currentMessage(); }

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
    // The model's fixed messages are translated here; the core's composed
    // ones come already in the window's language.
    const std::string source(text);
    ModalMessage box(form1_, QStringLiteral("Motus"), QCoreApplication::translate("Messages", source.c_str()));
    // A box can come up inside another one's loop, from the close question.
    ModalMessage* outer = message_;
    message_ = &box;
    box.exec();
    message_ = outer;
    // The time the box was up is no time the steps took.
    lastStatus_ = {};
}

void QtWindow::badInput() {
    Window::badInput();
    // The message points at the field the command could not read.
    if (!mainOpen_ || !lastRead()) return;
    TextField* f = form1_.field(*lastRead());
    if (f && parseNumber(f->text().toStdString()).status == ParseStatus::NotANumber) {
        form1_.activateWindow();
        f->setFocus(Qt::OtherFocusReason);
        f->selectAll();
    }
}

bool QtWindow::processEvents() {
    if (!mainOpen_) return false;
    const Clock::time_point now = clock();
    if (now - lastDispatch_ >= kDispatchInterval) {
        if (now - lastPresent_ >= kFrameInterval) present();
        QCoreApplication::processEvents();
        lastDispatch_ = clock();
    }
    if (pace_.rate() != 0 && runState_ && mainOpen_) waitForPace();
    return mainOpen_;
}

void QtWindow::waitForPace() {
    // A wait longer than the timer takes is waited out in pieces; a command
    // (a button, a change of pace, closing) ends it at once.
    for (;;) {
        const auto delay = pace_.delay(clock(), runState_().T);
        // Less than a millisecond ahead, the next steps run on.
        if (delay < std::chrono::milliseconds(1)) return;
        present();
        // The window keeps handling clicks while the loop sleeps in it.
        QEventLoop loop;
        QTimer timer;
        bool waitedOut = false;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            waitedOut = true;
            loop.quit();
        });
        timer.start(std::chrono::duration_cast<std::chrono::milliseconds>(delay));
        QEventLoop* outer = wait_;
        wait_ = &loop;
        loop.exec();
        wait_ = outer;
        lastDispatch_ = clock();
        // The time spent waiting is no time the steps took.
        lastStatus_ = {};
        if (!waitedOut || !mainOpen_ || pace_.rate() == 0) return;
    }
}

void QtWindow::endWait() {
    if (wait_) wait_->quit();
}

void QtWindow::present() {
    flushNumbers();
    form1_.picture(Ctl::Picture1).present();
    form1_.picture(Ctl::Picture2).present();
    lastPresent_ = clock();
    if (running_ && lastPresent_ - lastStatus_ >= kStatusInterval) showRunning(lastPresent_);
}

void QtWindow::showRunning(Clock::time_point now) {
    const RunState st = runState_ ? runState_() : RunState{};
    const QString kind = form1_.selection(kindOption(st.kind))->text();
    const double seconds = std::chrono::duration<double>(now - lastStatus_).count();
    // Steps counted from the model time they advanced: the loop counts nothing.
    std::optional<double> rate;
    if (lastStatus_ != Clock::time_point{} && seconds > 0 && st.Dt > 0) rate = (st.T - statusT_) / st.Dt / seconds;
    form1_.statusBar()->showMessage(pace_.rate() != 0 ? pacedStatus(kind, st.T, pace_.rate(), decimalSeparator())
                                                      : runningStatus(kind, st.T, rate, decimalSeparator()));
    lastStatus_ = now;
    statusT_ = st.T;
}

// When the outermost run command returns, as the run recorded it: a message
// it showed, the end condition that stopped it, or a stop.
void QtWindow::showOutcome() {
    const RunState st = runState_ ? runState_() : RunState{};
    static const RunOutcome none;
    const RunOutcome& outcome = st.outcome ? *st.outcome : none;
    QStatusBar* bar = form1_.statusBar();
    if (outcome.failed()) return bar->showMessage(failedStatus(qs(outcome.message)));
    if (outcome.end == RunEnd::EndCondition) {
        const QString caption = form1_.selection(endConditionOption(outcome.condition))->text();
        return bar->showMessage(endedStatus(caption, st.T, decimalSeparator()));
    }
    bar->showMessage(stoppedStatus(st.T, decimalSeparator()));
}

void QtWindow::showHelp() {
    if (!form2_) {
        form2_ = new Form2(form1_.scale());
        Form2* help = form2_;
        QObject::connect(&form1_, &Form1::scaleChanged, help, &Form2::setScale);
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
    endWait();
    if (form2_) form2_->close();
    if (closing_) closing_();
}

bool QtWindow::mayClose() {
    if (!mainOpen_ || !mayClose_) return true;
    // A second request while the question is up is the same request.
    if (asking_) return false;
    asking_ = true;
    // A box up for a run refuses input outside itself; the question needs it.
    if (message_) qApp->removeEventFilter(message_);
    const bool close = mayClose_();
    if (message_) qApp->installEventFilter(message_);
    asking_ = false;
    return close;
}

void QtWindow::closeAll() {
    if (!mayClose()) return;
    mainClosing();
    form1_.close();
}

void QtWindow::buttonPressed(Ctl c) {
    // A command pressed while the run waits for the clock acts now, not
    // when the wait would have ended.
    endWait();
    const bool outermost = depth_ == 0;
    if (isRun(c)) pace_.restart();
    if (outermost && isRun(c)) {
        running_ = true;
        lastStatus_ = {};
        // A slow pace kept from an earlier session is said at once.
        if (pace_.rate() != 0) form1_.statusBar()->showMessage(paceNote(pace_.rate()).mid(2));
    }
    ++depth_;
    if (handler_) handler_(c);
    --depth_;
    const bool ended = outermost && running_;
    if (ended) running_ = false;
    present();
    if (ended && mainOpen_) showOutcome();
}

}  // namespace motus::qt
