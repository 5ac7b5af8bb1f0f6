// The window "Точность": the experiment as the main window holds it, run at
// Dt, Dt/2 and Dt/4 off the GUI thread, and how far each result can be
// trusted. The main window is only read, once, when an estimate starts.
#pragma once

#include <QWidget>

#include <array>
#include <atomic>
#include <thread>

#include "ui/core/accuracy.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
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
    // Asks the estimate that runs to stop; the window turns idle when it has.
    void cancel();

    // The results table as text: a header line and a line per result, cells
    // separated by tabs, as shown.
    QString tableText() const;
    // Puts tableText() on the clipboard.
    void copy() const;

    // One row per result, columns Dt, Dt/2, Dt/4, p and the error of Dt/4.
    QTableWidget* results() const { return results_; }
    // One column per run: its outcome, E - E0, the crossing time and the steps.
    QTableWidget* runs() const { return runs_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* copyButton() const { return copy_; }
    QLabel* status() const { return status_; }
    QProgressBar* progressBar() const { return progress_; }

    // Rows of runs().
    enum RunRow { Outcome, Energy, Crossing, Steps };

signals:
    // An estimate has started; its results (or its cancellation) are shown.
    void started();
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void finished(const AccuracyEstimate& e);
    void showProgress();
    void clear();
    void setCell(QTableWidget* t, int row, int column, const QString& text, const QString& tip = {});
    QString number(double v) const;

    Window& main_;
    char separator_;
    QLabel* experiment_ = nullptr;
    QTableWidget* results_ = nullptr;
    QTableWidget* runs_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* copy_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    // The time T each run has reached, written from the runs' threads.
    std::array<std::atomic<double>, 3> times_{};
    std::jthread worker_;
};

}  // namespace motus::qt
