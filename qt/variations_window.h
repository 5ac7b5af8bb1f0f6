// The window "Вариации": the free path of the main window's form varied
// with its ends held, off the GUI thread: the action of the trial paths
// against eps, the table of second variations with their errors, the focus
// indicators over the flight with tau and both foci marked, and the trial
// path over the true one. The main window is only read, when a study starts.
#pragma once

#include <QWidget>

#include <optional>
#include <thread>

#include "files/variations_table.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace motus::qt {

// Curves of y against x with a legend, vertical marks and axis captions.
class VariationsPlot final : public QWidget {
    Q_OBJECT

public:
    struct Series {
        std::vector<double> x, y;
        QColor color;
        QString label;
        bool dashed = false;
    };
    struct Mark {
        double x;
        QString label;
    };
    explicit VariationsPlot(QWidget* parent = nullptr);
    void show(std::vector<Series> series, std::vector<Mark> marks, QString xCaption, QString yCaption, bool equalScales);
    QImage image(QSize size) const;
    QSize minimumSizeHint() const override { return {360, 260}; }
    // The tick labels' decimal sign, the window's.
    void setDecimalSeparator(char separator) { separator_ = separator; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void draw(QPainter& p, QRect area) const;
    std::vector<Series> series_;
    std::vector<Mark> marks_;
    QString xCaption_, yCaption_;
    bool equal_ = false;
    char separator_ = ',';
};

class VariationsWindow final : public QWidget {
    Q_OBJECT

public:
    explicit VariationsWindow(Window& main);
    ~VariationsWindow() override;

    void open();
    // Starts a study on the main window's form as it is now; nothing while one runs.
    void compute();
    void cancel();
    bool running() const { return worker_.joinable(); }

    // The set-up as the fields hold it (an empty largest |eps| for the
    // default); empty when that field is no positive number.
    std::optional<VariationsSetup> typedSetup() const;
    // Fills the fields from a set-up, as a file opened gives it.
    void setSetup(const VariationsSetup& s);

    const VariationsResult& result() const { return result_; }
    void copy() const;
    bool exportCsv(const QString& path, CsvStyle style);
    bool exportPng(const QString& path);

    QSpinBox* modesField() const { return modes_; }
    QLineEdit* largestField() const { return largest_; }
    QComboBox* view() const { return view_; }
    QTableWidget* table() const { return table_; }
    QLabel* summary() const { return summary_; }
    QLabel* status() const { return status_; }
    QPushButton* computeButton() const { return compute_; }
    QPushButton* cancelButton() const { return cancel_; }
    VariationsPlot* plot() const { return plot_; }

signals:
    void ended();
    // A set-up field was changed, by a person or by setSetup.
    void setupEdited();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's parts, made and laid out by the constructor.
    void makeSetupFields();
    void makeViewChoice();
    void makeResultViews();
    void makeExportButtons();
    void layOut();
    void connectSignals();
    // Asks a file name for the table or the plot, then writes it.
    void askCsv();
    void askPng();
    void finished(const VariationsResult& r);
    void fill();
    void replot();

    Window& main_;
    char separator_;
    VariationsResult result_;
    VariationsSetup setup_;  // the last set, for what the fields do not show
    QSpinBox* modes_ = nullptr;
    QLineEdit* largest_ = nullptr;
    QComboBox* view_ = nullptr;
    QSpinBox* trialMode_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* table_ = nullptr;
    VariationsPlot* plot_ = nullptr;
    QPushButton* compute_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* csv_ = nullptr;
    QPushButton* png_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::jthread worker_;
};

}  // namespace motus::qt
