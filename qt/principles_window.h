// The window "Принципы": a family of guides between the main window's start
// and end points compared at the same energy or the same time, off the GUI
// thread on a pool of threads, as a plot with error bars beside a table. The
// main window is only read, once, when a family starts.
#pragma once

#include <QWidget>

#include <thread>

#include "files/principles_table.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace motus::qt {

// The plot of one quantity of a family against the arcs' highest point (or
// X4): error bars, the free path as a horizontal line and its own point,
// axis labels with units, a legend.
class PrinciplesPlot final : public QWidget {
    Q_OBJECT

public:
    explicit PrinciplesPlot(QWidget* parent = nullptr);
    // miss: how far the free path ended from the end point, when too far.
    void show(const PrinciplesResult& r, PrincipleQuantity q, PrincipleAxis axis, bool relative, char separator,
              std::optional<double> miss);
    // The plot drawn into an image of the given size, its text at the
    // widget's font (or the one given).
    QImage image(QSize size) const;
    QImage image(QSize size, const QFont& font) const;
    // The plot drawn by a painter into an area of it, at the painter's font.
    void draw(QPainter& p, QRect area) const;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // After draw: whether the error bars were drawn (larger than a pixel).
    bool barsVisible() const { return barsVisible_; }
    // After draw: the free path's gap to the nearest arc, in pixels.
    double gapPixels() const { return gapPixels_; }
    // After draw: the tick labels of the y axis, top to bottom.
    const QStringList& yTicks() const { return yTicks_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PrinciplesResult result_;
    PrincipleQuantity quantity_ = PrincipleQuantity::mV;
    PrincipleAxis axis_ = PrincipleAxis::X4;
    bool relative_ = false;
    char separator_ = ',';
    std::optional<double> miss_;
    mutable bool barsVisible_ = false;
    mutable double gapPixels_ = 0;
    mutable QStringList yTicks_;
};

class PrinciplesWindow final : public QWidget {
    Q_OBJECT

public:
    explicit PrinciplesWindow(Window& main);
    ~PrinciplesWindow() override;

    // Shows the window; the set-up fields keep what was typed.
    void open();
    // Starts a family on the main window's form as it is now; nothing while one runs.
    void compare();
    void cancel();
    bool running() const { return worker_.joinable(); }

    // The family's set-up as the fields hold it; empty with a message in the
    // status line when a field is no number.
    std::optional<PrinciplesSetup> setup();
    // The same without a message.
    std::optional<PrinciplesSetup> typedSetup() const;
    void setSetup(const PrinciplesSetup& s);

    const PrinciplesResult& result() const { return result_; }
    // The table as text with tabs, onto the clipboard.
    void copy() const;
    // Writes the table as CSV, or the plot as PNG; a failure shows one
    // message naming the file.
    bool exportCsv(const QString& path, CsvStyle style);
    bool exportPng(const QString& path);
    // A slide for a projector: a title naming the comparison and the
    // tolerance, the statement, the plot and the table of the quantity shown.
    QImage slide(QSize size = {1920, 1080}) const;
    // The same slide drawn as SVG, its lines and text kept.
    QByteArray slideSvg(QSize size = {1920, 1080}) const;
    // "Сохранить слайд…": the slide as SVG for a name ending in .svg, else PNG.
    bool exportSlide(const QString& path);

    QComboBox* principle() const { return principle_; }
    QLineEdit* fromField() const { return from_; }
    QLineEdit* toField() const { return to_; }
    QSpinBox* countField() const { return count_; }
    QComboBox* quantity() const { return quantity_; }
    QComboBox* axis() const { return axis_; }
    QCheckBox* relative() const { return relative_; }
    // How far the family's free path ended from the end point, when too far.
    std::optional<double> freeMiss() const { return miss_; }
    QTableWidget* table() const { return table_; }
    QLabel* statement() const { return statement_; }
    QLabel* status() const { return status_; }
    QPushButton* compareButton() const { return compare_; }
    QPushButton* cancelButton() const { return cancel_; }
    QProgressBar* progressBar() const { return progress_; }
    PrinciplesPlot* plot() const { return plot_; }

signals:
    void started();
    void ended();
    // A set-up field was changed, by a person or by setSetup.
    void setupEdited();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Principle chosenPrinciple() const;
    PrincipleAxis chosenAxis() const;
    // The window's parts, made and laid out by the constructor.
    void makeSetupFields();
    void makeRunControls();
    void makeTable();
    void makeExportButtons();
    void layOut();
    QGridLayout* makeSetupRows();
    QHBoxLayout* makeExportRow();
    void connectSignals();
    void rowDone(std::size_t i, const PrincipleRow& row);
    void finished(const PrinciplesResult& r);
    void showRow(std::size_t i);
    void replot();
    void fillHeads();
    void showStatement();
    void askCsv();
    void askPng();
    void askSlide();
    void paintSlide(QPainter& p, QSize size) const;
    bool writePng(const QString& path, const QImage& img);

    Window& main_;
    char separator_;
    PrinciplesResult result_;
    std::size_t done_ = 0;
    QComboBox* principle_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QSpinBox* count_ = nullptr;
    QComboBox* tolerance_ = nullptr;
    QComboBox* quantity_ = nullptr;
    QComboBox* axis_ = nullptr;
    QCheckBox* relative_ = nullptr;
    std::optional<double> miss_;
    FormInputs inputs_;
    QLabel* statement_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* table_ = nullptr;
    PrinciplesPlot* plot_ = nullptr;
    QPushButton* compare_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* csv_ = nullptr;
    QPushButton* png_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* slide_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::jthread worker_;
};

}  // namespace motus::qt
