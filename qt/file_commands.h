// The menu "Файл": experiment files with the title and the question before
// closing over unsaved changes, the recent files, the CSV exports, the
// pictures and the clipboard. The program's commands do the work and show
// their own messages; this binds them to the menu, the file dialogs and the
// window's title.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <string>

#include "qt_window.h"
#include "program/program.h"

class QAction;

namespace motus::qt {

// The folder every dialog of the program starts in: the one of the file last
// chosen in any of them, else that of the open file (openFile), of the most
// recent file, the home folder.
QString dialogFolder(const QString& openFile = {});
// A file was chosen in a dialog: its folder is the next dialog's.
void rememberDialogFolder(const QString& file);

class FileCommands final : public QObject {
    Q_OBJECT

public:
    FileCommands(QtWindow& window, Program& program);
    ~FileCommands() override;

    // How a file name is asked: the real ones are file dialogs; tests give
    // names without them. An empty name is a cancel.
    std::function<QString()> askOpenPath;
    // filters: the name filters offered; selected: the one preselected, set
    // to the one chosen; suffix: added to a name given without one;
    // proposed: the name offered first, empty for none.
    std::function<QString(const QString& caption, const QStringList& filters, QString& selected,
                          const QString& suffix, const QString& proposed)>
        askSavePath;
    // The answer to the question whether to save the changes first: Save,
    // Discard or Cancel of QMessageBox.
    enum class Answer { Save, Discard, Cancel };
    std::function<Answer(const QString& question)> askSave;
    // "Сохранить как урок…": the inputs to leave open and whether the
    // lesson opens the window "Принципы"; empty for a cancel.
    std::function<std::optional<Lesson>(const Lesson& proposed)> askLesson;
    // Whether the window "Принципы" is shown: a lesson proposes to open it.
    std::function<bool()> principlesShown;

    // Each returns whether it did what it was asked (a cancel is no).
    bool open();
    bool open(const QString& path);
    bool save();
    bool saveAs();
    // Writes the experiment as a lesson to a file asked for; the open file
    // and the form stay as they are.
    bool saveLesson();
    QAction* unlockAction() const { return menus_.unlock; }
    // Makes the form's inputs read-only as the open lesson says (all
    // editable again when it is no lesson); shows "Разблокировать".
    void applyLesson();
    bool exportResults();
    // Starts or stops the recording of the run series.
    bool record(bool on);
    bool savePictures();
    void copyResults();
    // Asked before the window closes; false keeps it open.
    bool mayClose();
    // Asked before the file at path takes the form (it may be the file open
    // now): false keeps the form as it is.
    bool mayOpen(const QString& path);
    // Something in the form may have changed: the title is brought up to
    // date once the program is idle, however many changes came at once.
    void formChanged();

    // The experiment's file: the last opened or saved; empty before either.
    QString filePath() const { return path_; }
    // The form differs from the file; with no file, what a person set in it
    // differs from the defaults.
    bool modified();
    QStringList recentFiles() const;

    QAction* openAction() const { return menus_.open; }
    QAction* saveAction() const { return menus_.save; }
    QAction* saveAsAction() const { return menus_.saveAs; }
    QAction* exportAction() const { return menus_.exportResults; }
    QAction* recordAction() const { return menus_.record; }
    QAction* picturesAction() const { return menus_.pictures; }
    QAction* copyAction() const { return menus_.copy; }
    QAction* exitAction() const { return menus_.exit; }
    // The numbered items of the recent files, most recent first.
    QList<QAction*> recentActions() const;

    // The two kinds of CSV as the dialogs name them.
    static QString csvFilter(CsvStyle style);

private:
    // The menu's items bound to the commands.
    void bindMenu();
    // The real ways of asking, behind askOpenPath, askSavePath, askLesson
    // and askSave.
    QString openDialog();
    QString saveDialog(const QString& caption, const QStringList& filters, QString& selected, const QString& suffix,
                       const QString& proposed);
    std::optional<Lesson> lessonDialog(const Lesson& proposed);
    Answer saveQuestion(const QString& question);
    // The title follows what changes in the form.
    void followForm();
    // After an open or a save: the form as the file now holds it.
    void bindFile(const QString& path);
    void rememberRecent(const QString& path);
    void forgetRecent(const QString& path);
    void showRecent();
    void updateTitle();
    void showStatus(const QString& text);
    // What the question offers to save: "изменения в «NAME»", or "эксперимент" untitled.
    QString changes() const;
    // Unsaved changes of the file are saved or let go as the user answers
    // the question; false for Отмена or a failed save.
    bool settleChanges(const QString& question);
    // Asks a CSV file name and its kind; false on a cancel.
    bool askCsv(const QString& caption, const QString& proposed, std::string& path, CsvStyle& style);
    // The name a save dialog offers: the experiment file's name without its
    // suffix and this ending ("feynman" + "-ход.csv"); none before a file.
    QString proposedName(const QString& ending) const;
    // Refuses, with one message, a file that is the open experiment's (by
    // name or through a link): an export there would destroy it.
    bool refusedOverExperiment(const std::string& path, bool recordingStart);
    QString startFolder() const { return dialogFolder(path_); }

    QtWindow& window_;
    Program& program_;
    QString path_;
    std::string savedText_;
    QTimer check_;

    // The menu "Файл" and the exit, in the main window's menus.
    const Menus& menus_;
};

}  // namespace motus::qt
