// The window "Точность": the experiment as the main window holds it, run at
// Dt, Dt/2 and Dt/4 off the GUI thread, and how far each result can be
// trusted. The main window is only read, once, when an estimate starts.
#pragma once

#include <QWidget>

#include <array>
#include <atomic>
#include <thread>

#include "studies/accuracy.h"

class QAction;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTimer;

namespace motus::qt {

class AccuracyWindow final : public QWidget {
    Q_OBJECT

public:
    explicit AccuracyWindow(Window& main);
    ~AccuracyWindow() override;

    // Starts an estimate of the experiment as the main window holds it now
    // and shows the window; while one runs, only brings the window to the front.
    void estimate();
    // Until the results of the estimate started last have been shown.
    bool running() const { return worker_.joinable(); }
    // Halves the main window's step until the chosen tolerance is met
    // ("Подобрать шаг…"); nothing while an estimate runs.
    void chooseStep();
    // Writes the chosen step into the main window's "шаг, с" ("Применить").
    void apply();
    // Asks the estimate that runs to stop; the window turns idle when it has.
    void cancel();

    // Everything the window shows as text: the step, the two tables under
    // their captions as a header line and a line per result with cells
    // separated by tabs, the runs, the verdict, the warnings, the chosen step
    // and the status.
    QString tableText() const;
    // Puts tableText() on the clipboard.
    void copy() const;

    // One row per result, columns Dt, Dt/2, Dt/4, p, the error of Dt/4 and
    // the value with its error (or "не сходится").
    QTableWidget* results() const { return results_; }
    // The same for the crossing time and the integrals taken to it.
    QTableWidget* atCrossing() const { return atCrossing_; }
    QLabel* verdict() const { return verdict_; }
    QLabel* warnings() const { return warnings_; }
    QComboBox* tolerance() const { return tolerance_; }
    QPushButton* chooseButton() const { return choose_; }
    QPushButton* applyButton() const { return apply_; }
    QLabel* choice() const { return choice_; }
    // One column per run: its outcome, E - E0, the crossing time and the steps.
    QTableWidget* runs() const { return runs_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* copyButton() const { return copy_; }
    QLabel* status() const { return status_; }
    QProgressBar* progressBar() const { return progress_; }

    // The height the window needs to show all of its content unscrolled.
    int contentHeight() const;

    // Rows of runs().
    enum RunRow { Outcome, Energy, Crossing, Steps };

signals:
    // An estimate has started; its results (or its cancellation) are shown.
    void started();
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's parts, made and laid out by the constructor.
    void makeTables();
    void makeVerdictLines();
    void makeStepChoice();
    void makeRunControls();
    void layOut();
    QScrollArea* makeScrolledResults();
    void bindCommands();
    // Takes the inputs and starts work on them off the GUI thread.
    void start(bool choosing);
    void finished(const AccuracyEstimate& e);
    void chosen(const StepChoice& c);
    void showProgress();
    // The order, the error and the value with its error of one row.
    void showRow(QTableWidget* t, int row, const AccuracyRow& r, std::optional<double> value);
    void clear();
    void setCell(QTableWidget* t, int row, int column, const QString& text, const QString& tip = {});
    QString number(double v) const;

    Window& main_;
    char separator_;
    QLabel* experiment_ = nullptr;
    QTableWidget* results_ = nullptr;
    QLabel* frozenHead_ = nullptr;
    QLabel* crossingHead_ = nullptr;
    QTableWidget* atCrossing_ = nullptr;
    QTableWidget* runs_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* warnings_ = nullptr;
    QComboBox* tolerance_ = nullptr;
    QPushButton* choose_ = nullptr;
    QPushButton* apply_ = nullptr;
    QLabel* choice_ = nullptr;
    QString chosenStep_;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* copy_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    // The time T each run has reached, written from the runs' threads; run
    // r is at Dt / 2^r (the step choice goes beyond the first three).
    std::array<std::atomic<double>, 32> times_{};
    std::atomic<int> finest_{0};
    bool choosing_ = false;
    // The estimate's inputs launch the body along its guide.
    bool alongGuide_ = false;
    std::jthread worker_;
};

}  // namespace motus::qt
