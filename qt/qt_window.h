// The window operations on Qt Widgets: fields, check boxes and options of the
// main window, its two drawing surfaces, messages, event processing during a
// run, and the help window.
#pragma once

#include <QPointer>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "form1.h"
#include "form2.h"
#include "model/run_outcome.h"
#include "model/window.h"
#include "pace.h"

class QEventLoop;

namespace motus::qt {

class ModalMessage;

// What the status bar and the pace need of the experiment.
struct RunState {
    double T = 0;
    double Dt = 0;
    int kind = 0;
    // How the run ended, once it has; the experiment's own record.
    const RunOutcome* outcome = nullptr;
};

class QtWindow final : public Window {
public:
    // Builds the main window (hidden) with the defaults shown with this
    // decimal separator.
    explicit QtWindow(char decimalSeparator);
    ~QtWindow() override;

    void message(std::string_view text) override;
    void badInput() override;
    bool processEvents() override;
    void showHelp() override;
    void closeAll() override;

    // Every push button of the main window calls this with its identifier;
    // when the handler returns, the read-outs and plots are brought up to date.
    void onButton(std::function<void(Ctl)> handler) { handler_ = std::move(handler); }
    // Called when the main window is being closed, after the help window.
    void onMainClosing(std::function<void()> handler) { closing_ = std::move(handler); }
    // Asked once before the main window closes, by the program or its frame,
    // with the program's other input held; false keeps the window open and a
    // run goes on.
    void onCloseRequest(std::function<bool()> ask) { mayClose_ = std::move(ask); }
    // Shows what was written and drawn since the last display frame.
    void present();

    // The experiment's state, for the pace and the status bar.
    void onRunState(std::function<RunState()> state) { runState_ = std::move(state); }

    // Model seconds per second of the wall clock, 0 for full speed; kept in
    // the settings as "pace".
    int pace() const { return pace_.rate(); }
    void setPace(int rate);
    // Whether the run loop is waiting for the wall clock now.
    bool pacing() const { return wait_ != nullptr; }
    // The status bar's text.
    QString status() const;

    // The item of the menu "Расчёт" that clicks this button, with its keys.
    QAction* commandAction(Ctl button) const;

    Form1& form1() { return form1_; }
    Form2* form2() const { return form2_; }
    bool mainOpen() const { return mainOpen_; }

    using Clock = std::chrono::steady_clock;
    // The dispatch and frame intervals are measured on this; tests move it by hand.
    Clock::time_point (*clock)() = Clock::now;

protected:
    std::string fieldText(Ctl c) override;
    void writeFieldText(Ctl c, std::string_view text) override;
    void selectionWritten(Ctl c) override;

private:
    void buttonPressed(Ctl c);
    void mainClosing();
    bool mayClose();
    // What the menus' commands and paces do.
    void bindMenus();
    // Takes a pace without saving it.
    void showPace(int rate);
    void waitForPace();
    // Ends the wait for the clock going on now, if any.
    void endWait();
    void showRunning(Clock::time_point now);
    void showOutcome();

    Form1 form1_;
    QPointer<Form2> form2_;
    // The message box up now, if any.
    ModalMessage* message_ = nullptr;
    std::function<void(Ctl)> handler_;
    std::function<void()> closing_;
    std::function<bool()> mayClose_;
    bool asking_ = false;
    bool mainOpen_ = true;
    Clock::time_point lastDispatch_{};
    Clock::time_point lastPresent_{};

    Pace pace_;
    QEventLoop* wait_ = nullptr;
    std::function<RunState()> runState_;
    // The button handlers running now, outermost first at depth 1.
    int depth_ = 0;
    // During a run command: the model time when the status last showed it.
    bool running_ = false;
    double statusT_ = 0;
    Clock::time_point lastStatus_{};
};

// The user's decimal separator as the fields use it: the locale's, or a point
// where the locale's is no single ASCII character.
char localeDecimalSeparator();

}  // namespace motus::qt
