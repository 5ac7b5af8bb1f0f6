/*
 * Menu actions run through here: a question about unsaved work, a dialog for the path, the
 * program's own read or write, then the title, the recent list and the status bar. The path of the
 * open experiment and the text it had when last opened or saved are the shared state; unsaved
 * changes are found by comparing texts, not by counting edits. A successful open or save has to
 * pass through bindFile, which renews both. Commands report false for a cancelled dialog as well
 * as for a failure, and the closing and opening questions rely on that. Exports and pictures are
 * checked against the open experiment before anything is written.
 */
#include "file_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

#include "oscillogram_legend.h"
#include "plot_surface.h"
#include "export_file.h"
#include "settings.h"
#include "files/experiment_file.h"
#include "files/file_write.h"
#include "files/run_record.h"

namespace motus::qt {

namespace {

QString experimentFilter() { return QCoreApplication::translate("FileCommands", "Эксперимент Motus2 (*.motus2)"); }

// The path as bytes in the file system's encoding, which the program's own file functions take.
// QFile::decodeName turns it back for the status bar.
std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

// The returned text is also how askCsv recognises the chosen style, so one style must give the
// same text on each call.
QString FileCommands::csvFilter(CsvStyle style) {
    return style == CsvStyle::SemicolonComma ? QCoreApplication::translate("FileCommands", "CSV: «;» и десятичная запятая (*.csv)")
                                             : QCoreApplication::translate("FileCommands", "CSV: «,» и десятичная точка (*.csv)");
}

// The commands reach the dialogs through the ask functions set here, so assigning another function
// replaces a dialog without touching the command. The title is set last, when no file is bound
// yet, and so shows the bare program name.
FileCommands::FileCommands(QtWindow& window, Program& program)
    : window_(window), program_(program), menus_(window.form1().menus()) {
    bindMenu();
    askOpenPath = [this] { return openDialog(); };
    askSavePath = [this](const QString& caption, const QStringList& filters, QString& selected,
                         const QString& suffix, const QString& proposed) {
        return saveDialog(caption, filters, selected, suffix, proposed);
    };
    askLesson = [this](const Lesson& proposed) { return lessonDialog(proposed); };
    askSave = [this](const QString& question) { return saveQuestion(question); };
    followForm();
    showRecent();
    updateTitle();
}

void FileCommands::bindMenu() {
    for (QAction* a : menus_.recent) {
        connect(a, &QAction::triggered, this, [this, a] {
            // Copied before the question is asked: answering "save" there runs showRecent, which
            // may give this menu entry another file's path.
            const QString path = a->data().toString();
            // Refused during a run, the file itself may be fine.
            const bool running = program_.running();
            // Staying with the unsaved work is no failure of the file, so its entry remains in the
            // list.
            if (!mayOpen(path)) return;
            if (!open(path) && !running) forgetRecent(path);
        });
    }

    connect(menus_.open, &QAction::triggered, this, [this] { open(); });
    connect(menus_.save, &QAction::triggered, this, [this] { save(); });
    connect(menus_.saveAs, &QAction::triggered, this, [this] { saveAs(); });
    connect(menus_.saveLesson, &QAction::triggered, this, [this] { saveLesson(); });
    connect(menus_.unlock, &QAction::triggered, this, [this] {
        program_.unlock();
        // Unlocking need not change any field, so no field signal can be counted on to refresh the
        // title.
        formChanged();
    });
    connect(menus_.exportResults, &QAction::triggered, this, [this] { exportResults(); });
    // The triggered signal comes from a person's choice and not from setChecked, so the setChecked
    // calls that follow the recording state do not call record again.
    connect(menus_.record, &QAction::triggered, this, [this](bool on) { record(on); });
    connect(menus_.pictures, &QAction::triggered, this, [this] { savePictures(); });
    connect(menus_.copy, &QAction::triggered, this, [this] { copyResults(); });
    program_.onRecordingChanged = [this] { menus_.record->setChecked(program_.recording()); };
}

QString FileCommands::openDialog() {
    const QString path = QFileDialog::getOpenFileName(&window_.form1(), QCoreApplication::translate("FileCommands", "Открыть эксперимент"), startFolder(),
                                        experimentFilter() + QCoreApplication::translate("FileCommands", ";;Все файлы (*)"));
    // A cancelled dialog gives an empty path, which leaves the remembered folder alone.
    rememberDialogFolder(path);
    return path;
}

// On entry `selected` is the filter to preselect, on return the one chosen. It is left unchanged
// when the dialog is cancelled, and the result is then empty.
QString FileCommands::saveDialog(const QString& caption, const QStringList& filters, QString& selected,
                                 const QString& suffix, const QString& proposed) {
    QFileDialog dialog(&window_.form1(), caption, startFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(selected);
    // A name typed without an extension gets this one: "run" with "csv" comes back as "run.csv".
    dialog.setDefaultSuffix(suffix);
    if (!proposed.isEmpty()) dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    selected = dialog.selectedNameFilter();
    rememberDialogFolder(dialog.selectedFiles().first());
    return dialog.selectedFiles().first();
}

// Row r of the list stands for kInputs[r], both when the rows are made and when the ticks are read
// back. Sorting the list or skipping an input would open the wrong fields.
std::optional<Lesson> FileCommands::lessonDialog(const Lesson& proposed) {
    QDialog dialog(&window_.form1());
    dialog.setWindowTitle(QCoreApplication::translate("FileCommands", "Сохранить как урок"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QCoreApplication::translate("FileCommands", "Поля, которые ученики могут менять:"), &dialog));
    auto* list = new QListWidget(&dialog);
    // The inputs are captured once, so that the labels of all rows describe the same state of the
    // form.
    const FormInputs now = captureInputs(window_);
    for (const InputInfo& i : kInputs) {
        auto* item = new QListWidgetItem(QString::fromUtf8(info(i.id).name.data(), static_cast<qsizetype>(info(i.id).name.size())) +
                                         QStringLiteral(" — ") + QString::fromStdString(inputLabel(i.id, now)), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool open = std::find(proposed.open.begin(), proposed.open.end(), i.id) != proposed.open.end();
        item->setCheckState(open ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(list, 1);
    auto* principles = new QCheckBox(QCoreApplication::translate("FileCommands", "открыть окно «Принципы» на сохранённом сравнении"), &dialog);
    principles->setChecked(proposed.principles);
    layout->addWidget(principles);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(dialog.sizeHint().width(), window_.form1().height() * 3 / 4);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The result starts locked with nothing open; the ticked rows are then added in the order of
    // kInputs.
    Lesson l{true, {}, principles->isChecked()};
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->checkState() == Qt::Checked) l.open.push_back(kInputs[static_cast<std::size_t>(r)].id);
    return l;
}

FileCommands::Answer FileCommands::saveQuestion(const QString& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Motus2"), question, QMessageBox::NoButton,
                    &window_.form1());
    QPushButton* saveButton = box.addButton(QCoreApplication::translate("FileCommands", "Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QCoreApplication::translate("FileCommands", "Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QCoreApplication::translate("FileCommands", "Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(saveButton);
    // Esc and the window's close button count as cancelling, and the last return does the same for
    // any other outcome, so work is dropped only on an explicit click.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == saveButton) return Answer::Save;
    if (box.clickedButton() == discard) return Answer::Discard;
    return Answer::Cancel;
}

// What a person changes in the form, and what a command wrote into it.
void FileCommands::followForm() {
    Form1& form = window_.form1();
    // A single shot of zero length fires once control is back in the event loop. A command that
    // writes ten fields restarts the timer ten times but has the texts compared once, after the
    // last field.
    check_.setSingleShot(true);
    check_.setInterval(0);
    connect(&check_, &QTimer::timeout, this, [this] { updateTitle(); });
    // Some inputs are not text fields and give null here. Buttons are followed over kControls
    // instead, because each option of a frame sends its own signal.
    for (std::size_t i = 0; i < kInputCount; ++i)
        if (QLineEdit* f = form.field(kInputs[i].id)) connect(f, &QLineEdit::textChanged, this, [this] { formChanged(); });
    for (const ControlInfo& c : kControls)
        if (QAbstractButton* s = form.selection(c.id)) connect(s, &QAbstractButton::toggled, this, [this] { formChanged(); });
}

// The program outlives the menu in the desktop program.
FileCommands::~FileCommands() { program_.onRecordingChanged = nullptr; }

// With no file open the title carries no change mark, so there is nothing to check.
void FileCommands::formChanged() {
    if (!path_.isEmpty()) check_.start();
}

bool FileCommands::modified() {
    // Comparing whole texts means that typing a value and then restoring the saved one clears the
    // mark again.
    if (!path_.isEmpty()) return program_.experimentFileText() != savedText_;
    // Work never saved: what a person set differs from the defaults. The
    // speed and angle the run start and the preview write are no work.
    FormInputs now = captureInputs(window_);
    const FormInputs defaults = defaultInputs(window_.decimalSeparator());
    // Both fields are set to their defaults in the copy, so they drop out of the comparison while
    // the form itself keeps its values.
    for (Ctl written : {Ctl::Text6, Ctl::Text14}) now.texts[index(written)] = defaults.texts[index(written)];
    // The current family and variations go into the first text and not into the second, so a
    // change in them counts as work even if no field was edited.
    return experimentText(now, program_.family, {}, program_.variations) != experimentText(defaults);
}

void FileCommands::updateTitle() {
    Form1& form = window_.form1();
    if (path_.isEmpty()) {
        form.setWindowTitle(QStringLiteral("Motus2"));
        form.setWindowModified(false);
        return;
    }
    // "[*]" in the name itself is shown as it stands, not as the mark.
    QString name = fileName(path_);
    // Qt shows a doubled mark as a literal one. For "a[*].motus2" the title becomes
    // "a[*][*].motus2[*] — Motus2", where only the last "[*]" is the place of the change mark.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    form.setWindowTitle(name + QStringLiteral("[*] — Motus2"));
    form.setWindowModified(modified());
}

// Called after a successful open or save, when form and file agree; calling it earlier would
// record unsaved work as saved.
void FileCommands::bindFile(const QString& path) {
    // The absolute form lets mayOpen compare paths as strings and keeps one file from entering the
    // recent list under a relative and an absolute name.
    path_ = QFileInfo(path).absoluteFilePath();
    // The text comes from the program and not from the disk, so a file laid out differently does
    // not look modified right after opening.
    savedText_ = program_.experimentFileText();
    // Loading an experiment changes fields and may have queued a check, which the title update
    // below makes needless.
    check_.stop();
    rememberRecent(path_);
    updateTitle();
}

// The choices in order: the folder last used in a dialog, the folder of the open file, that of the
// newest recent file, and the home folder.
QString dialogFolder(const QString& openFile) {
    const QString last = settings().value(setting::kFolder).toString();
    // The remembered folder may have been deleted or its drive removed since, so it is used only
    // while it exists.
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    if (!openFile.isEmpty()) return QFileInfo(openFile).absolutePath();
    const QStringList recent = settings().value(setting::kRecent).toStringList();
    return recent.isEmpty() ? QDir::homePath() : QFileInfo(recent.first()).absolutePath();
}

void rememberDialogFolder(const QString& file) {
    if (!file.isEmpty()) settings().setValue(setting::kFolder, QFileInfo(file).absolutePath());
}

void FileCommands::showStatus(const QString& text) { window_.form1().statusBar()->showMessage(text); }

bool FileCommands::open() {
    // The file first: the question depends on whether it is the one open now.
    const QString path = askOpenPath();
    return !path.isEmpty() && mayOpen(path) && open(path);
}

// Does not ask about unsaved changes; callers that need the question go through mayOpen first. On
// failure the former file stays bound, with its title and place in the recent list.
bool FileCommands::open(const QString& path) {
    if (!program_.openExperiment(localPath(path))) return false;
    bindFile(path);
    QString status = QCoreApplication::translate("FileCommands", "Открыто: ") + fileName(path);
    if (program_.lesson.locked)
        status += QStringLiteral(" — ") + QCoreApplication::translate("FileCommands", "Урок: поля закрыты, кроме открытых учителем");
    showStatus(status);
    return true;
}

bool FileCommands::save() {
    // Work without a file needs a name first. Cancelling that dialog gives false, which also stops
    // a close or an open that was waiting for the save.
    if (path_.isEmpty()) return saveAs();
    if (!program_.saveExperiment(localPath(path_))) return false;
    bindFile(path_);
    showStatus(QCoreApplication::translate("FileCommands", "Сохранено: ") + fileName(path_));
    return true;
}

bool FileCommands::saveAs() {
    QString selected = experimentFilter();
    const QString path = askSavePath(QCoreApplication::translate("FileCommands", "Сохранить эксперимент"), {experimentFilter()}, selected,
                                     QStringLiteral("motus2"), proposedName(QStringLiteral(".motus2")));
    if (path.isEmpty() || !program_.saveExperiment(localPath(path))) return false;
    bindFile(path);
    showStatus(QCoreApplication::translate("FileCommands", "Сохранено: ") + fileName(path));
    return true;
}

// Writes a lesson as a separate file without binding it: the title, the saved text and the recent
// list still belong to the experiment being worked on.
bool FileCommands::saveLesson() {
    // The launch of the experiment open by default: the step and the scales.
    Lesson proposed{true, {Ctl::Text54, Ctl::Text29, Ctl::Text3, Ctl::Text51}, principlesShown && principlesShown()};
    // When a lesson is already in force, its own choice of open fields is proposed instead of the
    // default one.
    if (program_.lesson.locked) proposed = program_.lesson;
    const std::optional<Lesson> lesson = askLesson(proposed);
    if (!lesson) return false;
    QString selected = experimentFilter();
    const QString path = askSavePath(QCoreApplication::translate("FileCommands", "Сохранить как урок"), {experimentFilter()},
                                     selected, QStringLiteral("motus2"), proposedName(QCoreApplication::translate("FileCommands", "-урок.motus2")));
    if (path.isEmpty()) return false;
    // The lesson just chosen goes into the text directly, so the program's current lesson and the
    // locks on the form stay as they are.
    const std::string text = experimentText(window_, program_.family, *lesson, program_.variations);
    const std::string reason = writeFileReplacing(localPath(path), text);
    if (!reason.empty()) {
        window_.message(writeFailedMessage(localPath(path), reason));
        return false;
    }
    showStatus(QCoreApplication::translate("FileCommands", "Урок сохранён: ") + fileName(path));
    return true;
}

// Sets each lock from the program's lesson in both directions, so the same call closes fields for
// a lesson and frees them after unlocking. It has to run again whenever the lesson changes.
void FileCommands::applyLesson() {
    const Lesson& l = program_.lesson;
    Form1& form = window_.form1();
    const auto open = [&](Ctl c) { return !l.locked || std::find(l.open.begin(), l.open.end(), c) != l.open.end(); };
    for (const InputInfo& i : kInputs) {
        if (TextField* f = form.field(i.id)) {
            // Read-only rather than disabled, so a closed value can still be selected and copied.
            f->setReadOnly(!open(i.id));
        }
        if (QAbstractButton* b = form.selection(i.id)) b->setEnabled(open(i.id));
    }
    // The options go with their frame.
    for (const ControlInfo& c : kControls)
        if (c.kind == CtlKind::Option)
            if (QAbstractButton* b = form.selection(c.id)) b->setEnabled(open(c.frame));
    // The commands that write inputs: only where all they write is open.
    const auto allOpen = [&](std::initializer_list<Ctl> written) {
        // One closed target is enough to disable a command. If a lesson opens Text7 but not Text8,
        // Command12 is off, since it would otherwise change Text8 past the lock.
        return std::all_of(written.begin(), written.end(), open);
    };
    const struct {
        Ctl button;
        bool enabled;
    } commands[] = {
        {Ctl::Command8, !l.locked},
        {Ctl::Command9, allOpen({Ctl::Text14})},
        {Ctl::Command11, allOpen({Ctl::Text14})},
        {Ctl::Command12, allOpen({Ctl::Text7, Ctl::Text8})},
    };
    // A command may be reachable by a button, by a menu action or by both, and each that exists
    // gets the same state.
    for (const auto& c : commands) {
        if (QAbstractButton* b = form.button(c.button)) b->setEnabled(c.enabled);
        if (QAction* a = window_.commandAction(c.button)) a->setEnabled(c.enabled);
    }
    form.launchAction()->setEnabled(allOpen({Ctl::Text7, Ctl::Text8, Ctl::Text14}));
    menus_.fitOscillogram->setEnabled(allOpen({Ctl::Text3, Ctl::Text51}));
    menus_.unlock->setVisible(l.locked);
}

// Only the last extension is cut: for "fall.v2.motus2" the ending ".csv" gives "fall.v2.csv".
// Without an open file the proposal is empty and the dialog starts with no name.
QString FileCommands::proposedName(const QString& ending) const {
    return path_.isEmpty() ? QString() : QFileInfo(path_).completeBaseName() + ending;
}

// True means refused and already told to the user, so callers just stop. It keeps an export, a
// recording or a picture from replacing the open experiment.
bool FileCommands::refusedOverExperiment(const std::string& path, bool recordingStart) {
    if (path_.isEmpty() || !sameFile(path, localPath(path_))) return false;
    window_.message(recordingStart ? recordStartFailedMessage(path, kReasonOpenExperiment)
                                   : writeFailedMessage(path, kReasonOpenExperiment));
    return true;
}

// `path` and `style` are set only when the result is true.
bool FileCommands::askCsv(const QString& caption, const QString& proposed, std::string& path, CsvStyle& style) {
    const QStringList filters{csvFilter(CsvStyle::SemicolonComma), csvFilter(CsvStyle::CommaPoint)};
    // What a spreadsheet of the user's locale opens directly comes first.
    QString selected = filters.at(window_.decimalSeparator() == ',' ? 0 : 1);
    const QString name = askSavePath(caption, filters, selected, QStringLiteral("csv"), proposed);
    if (name.isEmpty()) return false;
    path = localPath(name);
    // The dialog hands the chosen filter back in `selected`. Anything but the second filter is
    // taken as the semicolon style.
    style = selected == filters.at(1) ? CsvStyle::CommaPoint : CsvStyle::SemicolonComma;
    return true;
}

bool FileCommands::exportResults() {
    std::string path;
    CsvStyle style{};
    // The order matters: the dialog fills in the path, the check compares it with the open
    // experiment, and only then is the file written.
    if (!askCsv(QCoreApplication::translate("FileCommands", "Экспорт результатов"), proposedName(QStringLiteral(".csv")), path, style) ||
        refusedOverExperiment(path, false) || !program_.exportResults(path, style))
        return false;
    showStatus(QCoreApplication::translate("FileCommands", "Экспортировано: ") + fileName(QFile::decodeName(path.c_str())));
    return true;
}

bool FileCommands::record(bool on) {
    // Stays true when the recording is already in the state asked for, so a repeated request does
    // nothing and is no failure.
    bool done = true;
    if (on && !program_.recording()) {
        std::string path;
        CsvStyle style{};
        // A name of its own beside the results' NAME.csv, so that the two
        // dialogs never propose the same file.
        done = askCsv(QCoreApplication::translate("FileCommands", "Запись хода расчёта"), proposedName(QCoreApplication::translate("FileCommands", "-ход.csv")), path, style) &&
               !refusedOverExperiment(path, true) && program_.startRecording(path, style);
        if (done) showStatus(QCoreApplication::translate("FileCommands", "Запись хода расчёта: ") + fileName(QFile::decodeName(path.c_str())));
    } else if (!on && program_.recording()) {
        program_.stopRecording();
        showStatus(QCoreApplication::translate("FileCommands", "Запись хода расчёта остановлена"));
    }
    // A click has already flipped the check mark. After a cancelled dialog or a refused start this
    // puts it back to the real state.
    menus_.record->setChecked(program_.recording());
    return done;
}

bool FileCommands::savePictures() {
    QString selected = QCoreApplication::translate("FileCommands", "Рисунки PNG (*.png)");
    QString base = askSavePath(QCoreApplication::translate("FileCommands", "Сохранить рисунки"), {selected}, selected, QStringLiteral("png"),
                               proposedName(QStringLiteral(".png")));
    if (base.isEmpty()) return false;
    // One chosen name serves three files: "run.png" is cut to "run", which gives
    // "run-trajectory.png", "run-oscillogram.png" and "run-window.png".
    if (base.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) base.chop(4);
    // What was written and drawn so far, as the window shows it.
    window_.present();
    Form1& form = window_.form1();
    // The pictures are all taken before the first write, so they show the same moment, and no
    // error message can get into the window's picture.
    const struct {
        const char* suffix;
        QImage image;
    } pictures[] = {
        {"-trajectory.png", trajectoryPicture(form)},
        {"-oscillogram.png", oscillogramPicture(form, window_)},
        {"-window.png", form.grab().toImage()},
    };
    // All three names are checked before anything is written, so a refusal leaves no partial set
    // behind.
    for (const auto& p : pictures)
        if (refusedOverExperiment(localPath(base + QLatin1String(p.suffix)), false)) return false;
    for (const auto& p : pictures) {
        const QString name = base + QLatin1String(p.suffix);
        const std::string reason = writePngFile(name, p.image);
        if (!reason.empty()) {
            // Both values go into one arg call, so a "%2" inside the file name is not mistaken for
            // the place of the reason.
            window_.message(
                QCoreApplication::translate("FileCommands", "Не удалось записать рисунок «%1»: %2").arg(name, QString::fromStdString(reason)).toStdString());
            return false;
        }
    }
    const QString shown = fileName(base);
    showStatus(QCoreApplication::translate("FileCommands", "Рисунки сохранены: %1-trajectory.png, %1-oscillogram.png, %1-window.png").arg(shown));
    return true;
}

void FileCommands::copyResults() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(program_.resultsTable()));
    showStatus(QCoreApplication::translate("FileCommands", "Таблица результатов скопирована"));
}

QString FileCommands::changes() const {
    return path_.isEmpty() ? QCoreApplication::translate("FileCommands", "эксперимент") : QCoreApplication::translate("FileCommands", "изменения в «%1»").arg(fileName(path_));
}

bool FileCommands::mayClose() { return settleChanges(QCoreApplication::translate("FileCommands", "Сохранить %1 перед выходом?").arg(changes())); }

// During a run the program refuses to open, so there is nothing to ask.
bool FileCommands::mayOpen(const QString& path) {
    if (program_.running()) return true;
    // The open path is stored as absolute, so the new one is made absolute too. The result only
    // chooses the wording of the question.
    const bool same = !path_.isEmpty() && QFileInfo(path).absoluteFilePath() == path_;
    return settleChanges(same ? QCoreApplication::translate("FileCommands", "Сохранить %1, прежде чем открыть его заново?").arg(changes())
                              : QCoreApplication::translate("FileCommands", "Сохранить %1 перед открытием другого файла?").arg(changes()));
}

// True means that the caller may go on: nothing was changed, the work was saved, or it was given
// up on purpose.
bool FileCommands::settleChanges(const QString& question) {
    if (!modified()) return true;
    switch (askSave(question)) {
        // A save that failed or was cancelled in its dialog returns false, so the window stays
        // open or the other file stays unopened.
        case Answer::Save: return save();
        case Answer::Discard: return true;
        case Answer::Cancel: return false;
    }
    return false;
}

QStringList FileCommands::recentFiles() const { return settings().value(setting::kRecent).toStringList(); }

void FileCommands::rememberRecent(const QString& path) {
    QStringList list = recentFiles();
    // Removing before prepending moves a known file to the front instead of listing it twice:
    // opening c with the list a, b, c gives c, a, b.
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kRecentFiles) list.removeLast();
    settings().setValue(setting::kRecent, list);
    showRecent();
}

void FileCommands::forgetRecent(const QString& path) {
    QStringList list = recentFiles();
    list.removeAll(path);
    settings().setValue(setting::kRecent, list);
    showRecent();
}

// Must follow every change of the stored list, because the menu entries hold their own copies of
// the paths. It counts on the menu having at least kRecentFiles entries.
void FileCommands::showRecent() {
    const QStringList list = recentFiles();
    for (int i = 0; i < kRecentFiles; ++i) {
        QAction* a = menus_.recent.at(i);
        const bool shown = i < list.size();
        a->setVisible(shown);
        if (!shown) continue;
        const QString& path = list.at(i);
        QString name = fileName(path);
        // Two of one name from different folders are told apart by the folder.
        const auto sameName = [&](const QString& other) { return other != path && fileName(other) == name; };
        if (std::any_of(list.begin(), list.end(), sameName))
            name += QStringLiteral(" — ") + QDir::toNativeSeparators(QFileInfo(path).absolutePath());
        // Qt reads a single "&" as the mark of a shortcut key, so "R&D" is written "R&&D". This
        // comes after the folder is added, so that its "&" is doubled too.
        name.replace('&', QStringLiteral("&&"));
        // The first entry reads "&1 fall.motus2", with 1 as its key. The name is put in last, so a
        // "%1" within it stays as it is.
        a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        a->setToolTip(path);
        a->setStatusTip(path);
        // The click handler reads the path from here; the visible text may be shortened or escaped
        // and cannot serve for that.
        a->setData(path);
    }
    menus_.recentSeparator->setVisible(!list.isEmpty());
}

QList<QAction*> FileCommands::recentActions() const {
    QList<QAction*> shown;
    for (QAction* a : menus_.recent)
        if (a->isVisible()) shown << a;
    return shown;
}

}  // namespace motus::qt
