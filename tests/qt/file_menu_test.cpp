// The menu "Файл" driven as a person uses it, with file names handed over in
// place of the dialogs: experiment files with the window's title and the
// question before closing, the recent files, the CSV exports, the pictures,
// the clipboard, and the command line.
#include <QComboBox>
#include <QtTest>

#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>

#include "files/experiment_file.h"
#include "qt/command_line.h"
#include "qt/file_commands.h"
#include "model/version.h"
#include "qt/oscillogram_legend.h"
#include "qt/settings.h"
#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every text field and selection of the form, as a person sees them.
QStringList formState(Desktop& d) {
    QStringList s;
    for (const ControlInfo& c : kControls) {
        if (QLineEdit* f = d.window.form1().field(c.id)) s << f->text();
        if (QAbstractButton* b = d.window.form1().selection(c.id)) s << (b->isChecked() ? "1" : "0");
    }
    return s;
}

// Calls `act` with each dialog once it is up, from the dialog's own event
// loop: a dialog answered inside its show() would never leave exec().
class WhenShown : public QObject {
public:
    using Act = std::function<void(QDialog*)>;
    // `shown` runs at the show itself, before the dialog's loop delivers
    // anything (what must be watched from the start is connected there).
    explicit WhenShown(Act act, Act shown = {}) : act_(std::move(act)), shown_(std::move(shown)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* dialog = qobject_cast<QDialog*>(o);
        if (e->type() != QEvent::Show || !dialog) return false;
        if (shown_) shown_(dialog);
        if (act_)
            QMetaObject::invokeMethod(this, [this, p = QPointer<QDialog>(dialog)] {
                if (p && p->isVisible()) act_(p);
            }, Qt::QueuedConnection);
        return false;
    }

private:
    Act act_, shown_;
};

// Answers the close question with the button of this text, noting each one
// asked; message boxes of the program ("Motus") are accepted and noted.
class CloseAnswer {
public:
    explicit CloseAnswer(const QString& answer)
        : shown_([this, answer](QDialog* d) {
              auto* box = qobject_cast<QMessageBox*>(d);
              if (!box) return;
              if (box->windowTitle() != QStringLiteral("Motus2")) {
                  messages << box->text();
                  return box->accept();
              }
              questions << box->text();
              QStringList texts;
              for (QAbstractButton* b : box->buttons()) texts << b->text();
              buttons = texts;
              // Clicked as a person clicks, through the program's event filters.
              for (QAbstractButton* b : box->buttons())
                  if (b->text() == answer) return QTest::mouseClick(b, Qt::LeftButton);
          }) {}
    QStringList questions, messages, buttons;

private:
    WhenShown shown_;
};

// Answers the program's file dialogs with `name` as a person does: once the
// dialog is up and its folder listed (the listing comes from another thread
// and moves the selection and the name field), in the name's folder, the
// name typed into the name field and the dialog accepted. Notes what each
// dialog offered and the folder it opened in.
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(const QString& answer)
        : name(answer), shown_({}, [this](QDialog* d) {
              if (auto* dialog = qobject_cast<QFileDialog*>(d)) watch(dialog);
          }) {}
    QString name;
    QStringList filters, opened;
    QString selected, suffix;

private:
    void watch(QFileDialog* dialog) {
        opened << dialog->directory().absolutePath();
        auto* model = dialog->findChild<QFileSystemModel*>();
        QVERIFY(model);
        // A folder never listed fails the test instead of hanging it.
        QTimer::singleShot(30'000, dialog, [dialog] { dialog->reject(); });
        QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog, [this, dialog](const QString& folder) {
            const QFileInfo target(name);
            if (QDir(folder) != dialog->directory()) return;
            if (dialog->directory() != target.absoluteDir()) return dialog->setDirectory(target.absolutePath());
            filters = dialog->nameFilters();
            selected = dialog->selectedNameFilter();
            suffix = dialog->defaultSuffix();
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(target.fileName());
            static_cast<QDialog*>(dialog)->accept();
            // A refused name leaves the dialog up: the test ends, not hangs.
            if (dialog->isVisible()) dialog->reject();
        });
    }
    WhenShown shown_;
};

}  // namespace

class FileMenuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Desktop> d_;
    std::unique_ptr<QTemporaryDir> dir_;
    OwnSettings settings_;
    // A home folder of the test's own: the first file dialog opens there.
    QTemporaryDir home_;
    QByteArray realHome_;
    // What the file dialogs were offered and chose, the last time.
    QStringList offered_;
    QString preselected_, caption_, suffix_, proposed_;
    int asked_ = 0;

    FileCommands& files() { return d_->files; }
    Form1& form() { return d_->window.form1(); }
    State& st() { return d_->program.experiment.st; }
    QString path(const QString& name) const { return dir_->filePath(name); }

    // The next dialogs answer with this name (empty: a cancel) and, for the
    // CSV kinds, this filter of those offered.
    void answer(const QString& name, int filter = -1) {
        files().askOpenPath = [this, name] {
            ++asked_;
            return name;
        };
        files().askSavePath = [this, name, filter](const QString& caption, const QStringList& filters,
                                                   QString& selected, const QString& suffix, const QString& proposed) {
            ++asked_;
            proposed_ = proposed;
            caption_ = caption;
            offered_ = filters;
            preselected_ = selected;
            suffix_ = suffix;
            if (filter >= 0) selected = filters.at(filter);
            return name;
        };
    }
    // The title's asterisk follows once the program is idle.
    void settle() { QTest::qWait(1); QCoreApplication::processEvents(); }
    void endless() { form().selection(Ctl::Check16)->setChecked(false); }
    QString title() const { return d_->window.form1().windowTitle(); }
    // The title as the frame shows it, the asterisk put in.
    QString shownTitle() { return form().windowHandle()->title(); }
    // Saved with the defaults but m1 = 2,5 and the trajectory of a sphere.
    QString goodFile() {
        const QString p = path(QStringLiteral("good.motus2"));
        write(p, "Motus2 experiment 1\nText1 = 2.5\nCheck16 = 0\n");
        return p;
    }
    // A run that goes on until stopped, during which `during` is called.
    void duringRun(const std::function<void()>& during) {
        endless();
        type(*d_, Ctl::Text54, QStringLiteral("0,001"));
        QTimer::singleShot(30, [&] {
            during();
            QTimer::singleShot(30, [&] { click(*d_, Ctl::Command2); });
        });
        click(*d_, Ctl::Command1);
    }

private slots:
    void initTestCase() {
        QVERIFY(settings_.use());
        QVERIFY(home_.isValid());
        realHome_ = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home_.path()));
        setUpApplication();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() {
        settings().remove(setting::kRecent);
        settings().remove(setting::kFolder);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        d_ = makeDesktop(true, Unsaved::Ask);
        d_->program.now = [] { return std::time_t{1'800'000'000}; };
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        asked_ = 0;
    }
    void cleanup() {
        d_.reset();
        dir_.reset();
    }
    void cleanupTestCase() { qputenv("HOME", realHome_); }

    // "Файл" first, its items in order with their keys; "Выход" is the very
    // item behind the button, so Ctrl+Q is one shortcut of the window.
    void menu() {
        QList<QAction*> bar = form().menuBar()->actions();
        QCOMPARE(bar.size(), qsizetype{3});
        QCOMPARE(bar.at(0)->menu(), form().fileMenu());
        QCOMPARE(bar.at(0)->text(), QStringLiteral("Файл"));
        QCOMPARE(bar.at(1)->menu(), form().calculationMenu());
        QStringList items;
        for (QAction* a : form().fileMenu()->actions())
            if (!a->isSeparator() && a->isVisible()) items << a->text() + ' ' + a->shortcut().toString();
        QCOMPARE(items, (QStringList{
                            "Открыть… Ctrl+O",
                            "Сохранить Ctrl+S",
                            "Сохранить как… Ctrl+Shift+S",
                            "Сохранить как урок… ",
                            "Экспорт результатов (CSV)… ",
                            "Запись хода расчёта (CSV)… ",
                            "Сохранить рисунки (PNG)… ",
                            "Копировать таблицу результатов ",
                            "Выход Ctrl+Q",
                        }));
        QVERIFY(files().recordAction()->isCheckable());
        QCOMPARE(files().exitAction(), d_->window.commandAction(Ctl::Command4));
        int ctrlQ = 0;
        for (QAction* a : form().findChildren<QAction*>())
            if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q))) ++ctrlQ;
        QCOMPARE(ctrlQ, 1);
        QSignalSpy exits(form().button(Ctl::Command4), &QAbstractButton::clicked);
        files().exitAction()->trigger();
        QCOMPARE(exits.count(), 1);
        QVERIFY(!d_->window.mainOpen());
    }

    // "Сохранить как урок…" writes the experiment with a lock and leaves the
    // form as it was; opened, the lesson's inputs are read-only but those
    // left open, the window "Принципы" opens on the saved comparison, and
    // "Разблокировать" gives the teacher every field back (a change of the
    // file).
    void aLessonOpensLocked() {
        const QString lesson = path(QStringLiteral("урок.motus2"));
        type(*d_, Ctl::Text1, QStringLiteral("2,5"));
        PrinciplesSetup family;
        family.principle = Principle::SameTime;
        d_->principles.setSetup(family);
        files().askLesson = [](const Lesson& proposed) {
            Lesson l = proposed;
            l.open = {Ctl::Text54, Ctl::Check16};
            l.principles = true;
            return std::optional<Lesson>(l);
        };
        answer(lesson);
        QVERIFY(files().saveLesson());
        QVERIFY(!form().field(Ctl::Text1)->isReadOnly());
        QVERIFY(!files().unlockAction()->isVisible());
        QFile saved(lesson);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        QVERIFY(text.contains("\nLesson = 1  #"));
        QVERIFY(text.contains("\nLessonOpen = \"Text54 Check16\"  #"));
        QVERIFY(text.contains("\nLessonPrinciples = 1  #"));

        auto d = makeDesktop(true, Unsaved::Ask);
        QVERIFY(d->files.open(lesson));
        Form1& f = d->window.form1();
        QCOMPARE(f.field(Ctl::Text1)->text(), QStringLiteral("2,5"));
        QVERIFY(f.field(Ctl::Text1)->isReadOnly());
        QVERIFY(!f.field(Ctl::Text54)->isReadOnly());
        QVERIFY(f.selection(Ctl::Check16)->isEnabled());
        QVERIFY(!f.selection(Ctl::Check17)->isEnabled());
        QVERIFY(!f.selection(Ctl::Option4)->isEnabled());
        QVERIFY(d->principles.isVisible());
        QCOMPARE(d->principles.principle()->currentIndex(), 1);
        QVERIFY(d->files.unlockAction()->isVisible());
        QVERIFY(!f.isWindowModified());
        // No command writes a locked field either.
        QVERIFY(!f.button(Ctl::Command8)->isEnabled());
        QVERIFY(!f.button(Ctl::Command12)->isEnabled());
        QVERIFY(!f.launchAction()->isEnabled());
        QVERIFY(f.button(Ctl::Command1)->isEnabled());
        d->files.unlockAction()->trigger();
        QVERIFY(!f.field(Ctl::Text1)->isReadOnly());
        QVERIFY(f.selection(Ctl::Option4)->isEnabled());
        QVERIFY(f.button(Ctl::Command8)->isEnabled());
        QVERIFY(f.launchAction()->isEnabled());
        QVERIFY(!d->files.unlockAction()->isVisible());
        QTRY_VERIFY(f.isWindowModified());
    }

    // A good file sets the inputs it names, the defaults the others, and
    // gives the window its name; the file defines the whole experiment.
    void openSetsTheForm() {
        const QString defaultM2 = fieldText(*d_, Ctl::Text2);
        type(*d_, Ctl::Text2, QStringLiteral("7"));
        answer(goodFile());
        QCOMPARE(title(), QStringLiteral("Motus2"));
        // The edit is work never saved: asked about, and let go.
        CloseAnswer answers(QStringLiteral("Не сохранять"));
        files().openAction()->trigger();
        QCOMPARE(answers.questions.size(), qsizetype{1});
        QCOMPARE(answers.messages, QStringList());
        QCOMPARE(fieldText(*d_, Ctl::Text1), QStringLiteral("2,5"));
        QCOMPARE(fieldText(*d_, Ctl::Text2), defaultM2);
        QVERIFY(!form().selection(Ctl::Check16)->isChecked());
        QCOMPARE(shownTitle(), QStringLiteral("good.motus2 — Motus2"));
        QCOMPARE(files().filePath(), QFileInfo(path("good.motus2")).absoluteFilePath());
        QCOMPARE(form().statusBar()->currentMessage(), QStringLiteral("Открыто: good.motus2"));
        // Opening runs nothing.
        QCOMPARE(st().T, 0.0);
    }

    // A file that cannot be taken gives one message naming it and changes
    // nothing: neither the form, nor the title, nor the recent files.
    void badFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("hadFile");
        const struct {
            const char* name;
            QByteArray bytes;
        } files[] = {
            {"not this format", "m1 = 1\n"},
            {"newer version", "Motus2 experiment 99\nText1 = 1\n"},
            {"malformed line", "Motus2 experiment 1\nText1 = 3\nText2 4\n"},
            {"absent", QByteArray()},
            {"a text longer than a field holds", "Motus2 experiment 1\nText17 = \"" + QByteArray(40000, 'x') + "\"\n"},
        };
        for (const auto& f : files)
            for (bool had : {false, true})
                QTest::addRow("%s%s", f.name, had ? ", over a file" : "") << f.bytes << had;
    }
    void badFileChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, hadFile);
        if (hadFile) {
            answer(goodFile());
            QVERIFY(files().open());
            type(*d_, Ctl::Text3, QStringLiteral("9"));
            settle();
            // The edit is let go when asked; the failed open still keeps it.
            files().askSave = [](const QString&) { return FileCommands::Answer::Discard; };
        }
        const QString bad = path(QStringLiteral("bad.motus2"));
        if (!bytes.isEmpty()) write(bad, bytes);
        const QStringList before = formState(*d_);
        const QString titleBefore = shownTitle();
        const QStringList recent = files().recentFiles();
        answer(bad);
        MessageCatcher boxes;
        QVERIFY(!files().openAction()->isChecked());
        if (bytes.size() > 40000) QVERIFY(bytes.contains("Text17"));
        files().openAction()->trigger();
        QCOMPARE(boxes.texts.size(), qsizetype{1});
        QVERIFY2(boxes.texts.first().contains(bad), qPrintable(boxes.texts.first()));
        QCOMPARE(formState(*d_), before);
        settle();
        QCOMPARE(shownTitle(), titleBefore);
        QCOMPARE(files().recentFiles(), recent);
    }

    // A field keeps the longest text a file may give it, and saves it whole.
    void aLongTextIsKeptWhole() {
        QCOMPARE(field(*d_, Ctl::Text17)->maxLength(), int(kFieldTextMax));
        const QByteArray text(int(kFieldTextMax), 'x');
        const QString file = path(QStringLiteral("long.motus2"));
        write(file, "Motus2 experiment 1\nText17 = \"" + text + "\"\n");
        answer(file);
        QVERIFY(files().open());
        QCOMPARE(field(*d_, Ctl::Text17)->text().size(), qsizetype(kFieldTextMax));
        settle();
        QVERIFY(!form().isWindowModified());
        const QString copy = path(QStringLiteral("copy.motus2"));
        answer(copy);
        QVERIFY(files().saveAs());
        QVERIFY(contents(copy).contains("Text17 = \"" + text + "\""));
    }

    // A name holding "[*]" is shown as it stands, the mark after it.
    void aNameWithThePlaceholder() {
        const QString file = path(QStringLiteral("a[*]b.motus2"));
        answer(file);
        QVERIFY(files().saveAs());
        QCOMPARE(shownTitle(), QStringLiteral("a[*]b.motus2 — Motus2"));
        type(*d_, Ctl::Text1, QStringLiteral("4"));
        settle();
        QCOMPARE(shownTitle(), QStringLiteral("a[*]b.motus2* — Motus2"));
    }

    // The dialogs of the experiment, the results, the series and the
    // pictures propose names of their own, so that accepting what is
    // proposed never puts two of them in one file.
    void proposedNames() {
        answer(path(QStringLiteral("none.csv")));
        QVERIFY(files().exportResults());
        QCOMPARE(proposed_, QString());
        answer(path(QStringLiteral("feynman.motus2")));
        QVERIFY(files().saveAs());
        QCOMPARE(proposed_, QString());
        const struct {
            std::function<bool()> command;
            QString name;
        } cases[] = {
            {[this] { return files().saveAs(); }, QStringLiteral("feynman.motus2")},
            {[this] { return files().exportResults(); }, QStringLiteral("feynman.csv")},
            {[this] { return files().record(true); }, QStringLiteral("feynman-ход.csv")},
            {[this] { return files().savePictures(); }, QStringLiteral("feynman.png")},
        };
        for (const auto& c : cases) {
            answer(QString());
            QVERIFY(!c.command());
            QCOMPARE(proposed_, c.name);
        }
    }

    // An export accepted over the file the recording writes (Qt's replace
    // question answered yes) is refused with one message; the series goes on.
    void exportOverTheRecording() {
        type(*d_, Ctl::Text54, QStringLiteral("0,01"));
        const QString file = path(QStringLiteral("feynman.csv"));
        answer(file, 0);
        QVERIFY(files().record(true));
        click(*d_, Ctl::Command1);
        const QByteArray series = contents(file);
        QVERIFY(series.count('\n') > 2);
        MessageCatcher boxes;
        QVERIFY(!files().exportResults());
        QCOMPARE(boxes.texts.size(), qsizetype{1});
        QVERIFY2(boxes.texts.first().contains(QStringLiteral("идёт запись хода расчёта")), qPrintable(boxes.texts.first()));
        QVERIFY(d_->program.recording());
        QVERIFY(files().record(false));
        QCOMPARE(contents(file), series);
    }

    // Two recent files of one name are told apart by their folders.
    void recentFilesOfOneName() {
        QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("lab1")));
        QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("lab2")));
        for (const QString& folder : {QStringLiteral("lab1"), QStringLiteral("lab2")}) {
            answer(path(folder + QStringLiteral("/setup.motus2")));
            QVERIFY(files().saveAs());
        }
        answer(path(QStringLiteral("other.motus2")));
        QVERIFY(files().saveAs());
        QStringList shown;
        for (QAction* a : files().recentActions()) shown << a->text();
        QCOMPARE(shown, (QStringList{QStringLiteral("&1 other.motus2"),
                                     QStringLiteral("&2 setup.motus2 — ") + QDir::toNativeSeparators(path("lab2")),
                                     QStringLiteral("&3 setup.motus2 — ") + QDir::toNativeSeparators(path("lab1"))}));
    }

    // Opening during a run is refused with one message and the run goes on;
    // so does any menu item: it acts between two steps.
    void menuDuringRun() {
        const QString good = goodFile();
        answer(good);
        endless();
        type(*d_, Ctl::Text54, QStringLiteral("0,001"));
        const QString m1 = fieldText(*d_, Ctl::Text1);
        MessageCatcher boxes;
        double atOpen = -1, atCopy = -1, afterCopy = -1;
        QTimer::singleShot(30, [&] {
            atOpen = st().T;
            files().openAction()->trigger();
            atCopy = st().T;
            files().copyAction()->trigger();
            QTimer::singleShot(30, [&] {
                afterCopy = st().T;
                click(*d_, Ctl::Command2);
            });
        });
        click(*d_, Ctl::Command1);
        QVERIFY(atOpen > 0);
        QVERIFY2(afterCopy > atCopy, "the run went on after the menu");
        QCOMPARE(boxes.texts.size(), qsizetype{1});
        QVERIFY(boxes.texts.first().contains(good));
        QVERIFY(files().filePath().isEmpty());
        QCOMPARE(title(), QStringLiteral("Motus2"));
        QVERIFY(files().recentFiles().isEmpty());
        QCOMPARE(fieldText(*d_, Ctl::Text1), m1);
    }

    // Saving without a file asks for one; then the title names it, an edit
    // puts the asterisk and a save or an edit back takes it off.
    void saveAndTheAsterisk() {
        QCOMPARE(title(), QStringLiteral("Motus2"));
        type(*d_, Ctl::Text1, QStringLiteral("3"));
        settle();
        QCOMPARE(title(), QStringLiteral("Motus2"));
        QVERIFY(!form().isWindowModified());
        const QString first = path(QStringLiteral("first.motus2"));
        answer(first);
        QTest::keyClick(field(*d_, Ctl::Text1), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked_, 1);
        QCOMPARE(offered_, QStringList{QStringLiteral("Эксперимент Motus2 (*.motus2)")});
        QCOMPARE(suffix_, QStringLiteral("motus2"));
        QCOMPARE(contents(first), QByteArray(experimentText(d_->window).c_str()));
        QCOMPARE(shownTitle(), QStringLiteral("first.motus2 — Motus2"));
        QCOMPARE(form().statusBar()->currentMessage(), QStringLiteral("Сохранено: first.motus2"));

        type(*d_, Ctl::Text1, QStringLiteral("4"));
        settle();
        QCOMPARE(shownTitle(), QStringLiteral("first.motus2* — Motus2"));
        type(*d_, Ctl::Text1, QStringLiteral("3"));
        settle();
        QCOMPARE(shownTitle(), QStringLiteral("first.motus2 — Motus2"));
        // A selection and a button's command change the form as well.
        const bool sphere = form().selection(Ctl::Option6)->isChecked();
        click(*d_, sphere ? Ctl::Option5 : Ctl::Option6);
        settle();
        QVERIFY(form().isWindowModified());
        click(*d_, sphere ? Ctl::Option6 : Ctl::Option5);
        settle();
        QVERIFY(!form().isWindowModified());
        click(*d_, Ctl::Command8);
        settle();
        QVERIFY(form().isWindowModified());

        // Saving again writes the same file without asking.
        files().saveAction()->trigger();
        QCOMPARE(asked_, 1);
        QVERIFY(!form().isWindowModified());
        QCOMPARE(contents(first), QByteArray(experimentText(d_->window).c_str()));

        // Save as another name moves the title to it; the first file stays.
        const QByteArray firstBytes = contents(first);
        type(*d_, Ctl::Text1, QStringLiteral("5"));
        answer(path(QStringLiteral("second.motus2")));
        QTest::keyClick(field(*d_, Ctl::Text1), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(asked_, 2);
        QCOMPARE(shownTitle(), QStringLiteral("second.motus2 — Motus2"));
        QCOMPARE(contents(first), firstBytes);

        // A cancelled dialog and a failed save change nothing.
        type(*d_, Ctl::Text1, QStringLiteral("6"));
        settle();
        answer(QString());
        QVERIFY(!files().saveAs());
        answer(path(QStringLiteral("no such folder/third.motus2")));
        MessageCatcher boxes;
        QVERIFY(!files().saveAs());
        QCOMPARE(boxes.texts.size(), qsizetype{1});
        QVERIFY(boxes.texts.first().contains(QStringLiteral("third.motus2")));
        QCOMPARE(shownTitle(), QStringLiteral("second.motus2* — Motus2"));
        QVERIFY(!QFile::exists(path(QStringLiteral("no such folder/third.motus2"))));
    }

    // With unsaved changes, closing by the frame, "Выход" or Ctrl+Q asks
    // once: Сохранить writes the file and closes, Не сохранять closes,
    // Отмена keeps the window.
    void closeQuestion_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        for (const char* how : {"frame", "button", "Ctrl+Q"})
            for (const char* answer : {"Сохранить", "Не сохранять", "Отмена"})
                QTest::addRow("%s, %s", how, answer) << QString(how) << QString::fromUtf8(answer);
    }
    void closeQuestion() {
        QFETCH(QString, how);
        QFETCH(QString, answer);
        const QString file = goodFile();
        this->answer(file);
        QVERIFY(files().open());
        const QByteArray before = contents(file);
        type(*d_, Ctl::Text1, QStringLiteral("8"));
        const std::string edited = experimentText(d_->window);
        CloseAnswer answers(answer);
        if (how == "frame") {
            QCloseEvent close;
            QCoreApplication::sendEvent(form().windowHandle(), &close);
        } else if (how == "button") {
            click(*d_, Ctl::Command4);
        } else {
            QTest::keyClick(field(*d_, Ctl::Text1), Qt::Key_Q, Qt::ControlModifier);
        }
        QCOMPARE(answers.questions.size(), qsizetype{1});
        QVERIFY(answers.questions.first().contains(QStringLiteral("good.motus2")));
        QCOMPARE(answers.buttons.size(), qsizetype{3});
        for (const char* b : {"Сохранить", "Не сохранять", "Отмена"})
            QVERIFY(answers.buttons.contains(QString::fromUtf8(b)));
        QCOMPARE(answers.messages, QStringList());
        const bool kept = answer == QStringLiteral("Отмена");
        QCOMPARE(d_->window.mainOpen(), kept);
        QCOMPARE(form().isVisible(), kept);
        QCOMPARE(contents(file), answer == QStringLiteral("Сохранить") ? QByteArray(edited.c_str()) : before);
    }

    // Opening another file over unsaved changes asks the same question first,
    // from the dialog and from the recent files: Сохранить writes the old
    // file, then the new one opens; Не сохранять opens it; Отмена keeps the
    // form and its file, and the recent file stays in the list.
    void openAnotherQuestion_data() {
        QTest::addColumn<bool>("recent");
        QTest::addColumn<QString>("answer");
        for (bool recent : {false, true})
            for (const char* answer : {"Сохранить", "Не сохранять", "Отмена"})
                QTest::addRow("%s, %s", recent ? "recent" : "dialog", answer) << recent << QString::fromUtf8(answer);
    }
    void openAnotherQuestion() {
        QFETCH(bool, recent);
        QFETCH(QString, answer);
        const QString other = path(QStringLiteral("other.motus2"));
        write(other, "Motus2 experiment 1\nText1 = 7\n");
        this->answer(other);
        QVERIFY(files().open());
        const QString file = goodFile();
        this->answer(file);
        QVERIFY(files().open());
        const QByteArray before = contents(file);
        type(*d_, Ctl::Text11, QStringLiteral("3"));
        settle();
        const std::string edited = experimentText(d_->window);
        const QStringList edits = formState(*d_);

        CloseAnswer answers(answer);
        asked_ = 0;
        this->answer(other);
        if (recent) {
            QCOMPARE(files().recentActions().at(1)->data().toString(), QFileInfo(other).absoluteFilePath());
            files().recentActions().at(1)->trigger();
        } else {
            files().openAction()->trigger();
        }
        QCOMPARE(answers.questions.size(), qsizetype{1});
        QVERIFY(answers.questions.first().contains(QStringLiteral("good.motus2")));
        QCOMPARE(answers.messages, QStringList());
        QCOMPARE(contents(file), answer == QStringLiteral("Сохранить") ? QByteArray(edited.c_str()) : before);
        if (answer == QStringLiteral("Отмена")) {
            // The dialog comes before the question: which file decides it.
            QCOMPARE(asked_, recent ? 0 : 1);
            QCOMPARE(formState(*d_), edits);
            QCOMPARE(shownTitle(), QStringLiteral("good.motus2* — Motus2"));
            QVERIFY(files().recentFiles().contains(QFileInfo(other).absoluteFilePath()));
        } else {
            QCOMPARE(field(*d_, Ctl::Text1)->text(), QStringLiteral("7"));
            QCOMPARE(field(*d_, Ctl::Text11)->text(), QStringLiteral("1"));
            QCOMPARE(shownTitle(), QStringLiteral("other.motus2 — Motus2"));
        }
    }

    // Without unsaved changes the window closes at once: a saved file, or
    // the defaults never changed (a run writes V0, which is no change).
    void closeWithoutQuestion_data() {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("saved file") << true;
        QTest::newRow("never saved, the defaults run") << false;
    }
    void closeWithoutQuestion() {
        QFETCH(bool, withFile);
        if (withFile) {
            answer(goodFile());
            QVERIFY(files().open());
        } else {
            type(*d_, Ctl::Text54, QStringLiteral("0,1"));
            click(*d_, Ctl::Command1);
            type(*d_, Ctl::Text54, QStringLiteral("0,001"));
            QVERIFY(field(*d_, Ctl::Text6)->text() != QStringLiteral("0"));
        }
        CloseAnswer answers(QStringLiteral("Отмена"));
        click(*d_, Ctl::Command4);
        QCOMPARE(answers.questions, QStringList());
        QVERIFY(!d_->window.mainOpen());
    }

    // Work never saved is asked about as a file's changes are: closing by
    // the frame, "Выход" or Ctrl+Q and opening a file. Сохранить asks a
    // name and writes it.
    void untitledWorkQuestion_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        for (const char* how : {"frame", "button", "Ctrl+Q", "open"})
            for (const char* answer : {"Сохранить", "Не сохранять", "Отмена"})
                QTest::addRow("%s, %s", how, answer) << QString(how) << QString::fromUtf8(answer);
    }
    void untitledWorkQuestion() {
        QFETCH(QString, how);
        QFETCH(QString, answer);
        type(*d_, Ctl::Text18, QStringLiteral("0,5"));
        const std::string edited = experimentText(d_->window);
        const QString saved = path(QStringLiteral("untitled.motus2"));
        const QString other = goodFile();
        CloseAnswer answers(answer);
        if (how == "frame") {
            this->answer(saved);
            QCloseEvent close;
            QCoreApplication::sendEvent(form().windowHandle(), &close);
        } else if (how == "button") {
            this->answer(saved);
            click(*d_, Ctl::Command4);
        } else if (how == "Ctrl+Q") {
            this->answer(saved);
            QTest::keyClick(field(*d_, Ctl::Text1), Qt::Key_Q, Qt::ControlModifier);
        } else {
            // The open dialog names the file, the save dialog the new name.
            files().askOpenPath = [other] { return other; };
            files().askSavePath = [saved](const QString&, const QStringList&, QString&, const QString&, const QString&) { return saved; };
            files().openAction()->trigger();
        }
        QCOMPARE(answers.questions.size(), qsizetype{1});
        const QString question = how == "open" ? QStringLiteral("Сохранить эксперимент перед открытием другого файла?")
                                               : QStringLiteral("Сохранить эксперимент перед выходом?");
        QCOMPARE(answers.questions.first(), question);
        QCOMPARE(answers.messages, QStringList());
        QCOMPARE(QFile::exists(saved), answer == QStringLiteral("Сохранить"));
        if (QFile::exists(saved)) QCOMPARE(contents(saved), QByteArray(edited.c_str()));
        const bool kept = answer == QStringLiteral("Отмена");
        if (how == "open") {
            QCOMPARE(field(*d_, Ctl::Text18)->text(), kept ? QStringLiteral("0,5") : QStringLiteral("0"));
        } else {
            QCOMPARE(d_->window.mainOpen(), kept);
        }
    }

    // Opening the file open now over its changes says that it opens again.
    void reopenQuestion() {
        const QString file = goodFile();
        answer(file);
        QVERIFY(files().open());
        type(*d_, Ctl::Text1, QStringLiteral("8"));
        CloseAnswer answers(QStringLiteral("Не сохранять"));
        QVERIFY(files().open());
        QCOMPARE(answers.questions, QStringList{QStringLiteral("Сохранить изменения в «good.motus2», прежде чем открыть его заново?")});
        QCOMPARE(field(*d_, Ctl::Text1)->text(), QStringLiteral("2,5"));
    }

    // Сохранить when the file can no longer be written: its message, and the
    // window stays.
    void closeKeptWhenTheSaveFails() {
        auto folder = std::make_unique<QTemporaryDir>();
        const QString file = folder->filePath(QStringLiteral("gone.motus2"));
        answer(file);
        QVERIFY(files().saveAs());
        type(*d_, Ctl::Text1, QStringLiteral("8"));
        folder.reset();
        CloseAnswer answers(QStringLiteral("Сохранить"));
        click(*d_, Ctl::Command4);
        QCOMPARE(answers.questions.size(), qsizetype{1});
        QCOMPARE(answers.messages.size(), qsizetype{1});
        QVERIFY(answers.messages.first().contains(file));
        QVERIFY(d_->window.mainOpen());
    }

    // Отмена during a run: the window stays and the run goes on; Не сохранять
    // ends it.
    void closeQuestionDuringRun() {
        answer(path(QStringLiteral("run.motus2")));
        QVERIFY(files().saveAs());
        endless();
        type(*d_, Ctl::Text54, QStringLiteral("0,001"));
        double atCancel = -1, later = -1;
        auto cancel = std::make_unique<CloseAnswer>(QStringLiteral("Отмена"));
        std::unique_ptr<CloseAnswer> discard;
        QTimer::singleShot(30, [&] {
            form().close();
            atCancel = st().T;
            QTimer::singleShot(30, [&] {
                later = st().T;
                cancel.reset();
                discard = std::make_unique<CloseAnswer>(QStringLiteral("Не сохранять"));
                form().close();
            });
        });
        click(*d_, Ctl::Command1);
        QVERIFY(atCancel > 0);
        QVERIFY(later > atCancel);
        QVERIFY(discard && discard->questions.size() == 1);
        QVERIFY(!d_->window.mainOpen());
    }

    // Closed while a run's message box is up: the question is answered
    // there; Отмена leaves the box and the run, Не сохранять ends both.
    void closeQuestionOverARunsBox() {
        answer(path(QStringLiteral("boxes.motus2")));
        QVERIFY(files().saveAs());
        endless();
        // Plot scales that do not fit: a box at the first plotted step; the
        // second comes from the preview pressed during the run with a
        // trajectory scale no plot can take.
        type(*d_, Ctl::Text51, QStringLiteral("0"));
        int boxes = 0;
        QStringList questions;
        bool upAfterCancel = false;
        QPointer<QMessageBox> seen;
        QString reply;
        WhenShown shown([&](QDialog* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            if (!box) return;
            if (box->windowTitle() == QStringLiteral("Motus2")) {
                questions << box->text();
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == reply) return QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
            if (box == seen.data()) return;
            seen = box;
            ++boxes;
            reply = boxes == 1 ? QStringLiteral("Отмена") : QStringLiteral("Не сохранять");
            // A watchdog: never more boxes than the test needs.
            if (boxes > 3) return box->accept();
            // Closed from outside this poll, which answers the question.
            QTimer::singleShot(0, box, [&, box] {
                QCloseEvent close;
                QCoreApplication::sendEvent(form().windowHandle(), &close);
                if (boxes > 1) return;
                upAfterCancel = box->isVisible() && d_->window.mainOpen();
                box->accept();
                QTimer::singleShot(20, &form(), [&] {
                    field(*d_, Ctl::Text29)->setText(QStringLiteral("1E-40"));
                    form().button(Ctl::Command7)->click();
                });
            });
        });
        click(*d_, Ctl::Command1);
        QCOMPARE(boxes, 2);
        QCOMPARE(questions.size(), qsizetype{2});
        QVERIFY(upAfterCancel);
        QVERIFY(!d_->window.mainOpen());
        QVERIFY(!form().isVisible());
    }

    // The last five files opened or saved, most recent first, kept between
    // starts; one that fails to open leaves the list.
    void recentFiles() {
        QStringList names;
        for (int i = 1; i <= 7; ++i) {
            names.prepend(path(QStringLiteral("r%1.motus2").arg(i)));
            answer(names.first());
            QVERIFY(files().saveAs());
        }
        names = names.mid(0, kRecentFiles);
        QCOMPARE(files().recentFiles(), names);
        const auto shown = [this] {
            QStringList s;
            for (QAction* a : files().recentActions()) {
                s << a->text();
                const int at = int(files().recentActions().indexOf(a));
                if (a->toolTip() != files().recentFiles().at(at)) s << "tooltip " + a->toolTip();
                if (a->statusTip() != files().recentFiles().at(at)) s << "status tip " + a->statusTip();
            }
            return s;
        };
        QCOMPARE(shown(), (QStringList{"&1 r7.motus2", "&2 r6.motus2", "&3 r5.motus2", "&4 r4.motus2", "&5 r3.motus2"}));
        // Kept for the next start.
        d_ = makeDesktop(true, Unsaved::Ask);
        QCOMPARE(shown(), (QStringList{"&1 r7.motus2", "&2 r6.motus2", "&3 r5.motus2", "&4 r4.motus2", "&5 r3.motus2"}));
        // Opened from the list, a file moves to its top.
        files().recentActions().at(2)->trigger();
        QCOMPARE(files().filePath(), names.at(2));
        QCOMPARE(shown().first(), QStringLiteral("&1 r5.motus2"));
        // A file gone since: its message, and it leaves the list.
        QVERIFY(QFile::remove(names.at(0)));
        MessageCatcher boxes;
        files().recentActions().at(1)->trigger();
        QCOMPARE(boxes.texts.size(), qsizetype{1});
        QCOMPARE(files().recentFiles(), (QStringList{names.at(2), names.at(1), names.at(3), names.at(4)}));
        QCOMPARE(files().filePath(), names.at(2));
        // Refused during a run, a file stays.
        duringRun([&] { files().recentActions().at(1)->trigger(); });
        QCOMPARE(boxes.texts.size(), qsizetype{2});
        QCOMPARE(files().recentFiles().size(), qsizetype{4});
    }

    // The results CSV in the kind chosen in the dialog; the locale's kind is
    // preselected.
    void exportResults_data() {
        QTest::addColumn<char>("separator");
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("style");
        QTest::newRow("comma locale, ; and decimal comma") << ',' << 0 << int(CsvStyle::SemicolonComma);
        QTest::newRow("comma locale, , and decimal point") << ',' << 1 << int(CsvStyle::CommaPoint);
        QTest::newRow("point locale, ; and decimal comma") << '.' << 0 << int(CsvStyle::SemicolonComma);
        QTest::newRow("point locale, , and decimal point") << '.' << 1 << int(CsvStyle::CommaPoint);
    }
    void exportResults() {
        QFETCH(char, separator);
        QFETCH(int, filter);
        QFETCH(int, style);
        d_ = std::make_unique<Desktop>(separator);
        d_->show();
        d_->program.now = [] { return std::time_t{1'800'000'000}; };
        click(*d_, Ctl::Command8);
        click(*d_, Ctl::Command1);
        const QString file = path(QStringLiteral("results.csv"));
        answer(file, filter);
        files().exportAction()->trigger();
        QCOMPARE(offered_, (QStringList{QStringLiteral("CSV: «;» и десятичная запятая (*.csv)"),
                                        QStringLiteral("CSV: «,» и десятичная точка (*.csv)")}));
        QCOMPARE(preselected_, offered_.at(separator == ',' ? 0 : 1));
        QCOMPARE(suffix_, QStringLiteral("csv"));
        const QString direct = path(QStringLiteral("direct.csv"));
        QVERIFY(d_->program.exportResults(direct.toStdString(), CsvStyle(style)));
        QVERIFY(!contents(file).isEmpty());
        QCOMPARE(contents(file), contents(direct));
        QCOMPARE(form().statusBar()->currentMessage(), QStringLiteral("Экспортировано: results.csv"));
    }

    // Neither the results, nor a recording, nor a picture goes over the
    // open experiment's file, by its name or through a link to it.
    void exportsNeverReplaceTheOpenExperiment() {
        const QString exp = path(QStringLiteral("feynman.motus2"));
        answer(exp);
        QVERIFY(files().saveAs());
        const QByteArray kept = contents(exp);
        const QString link = path(QStringLiteral("link.csv"));
        QVERIFY(QFile::link(exp, link));
        const struct {
            std::function<bool()> command;
            QString name;
        } cases[] = {
            {[this] { return files().exportResults(); }, exp},
            {[this] { return files().exportResults(); }, link},
            {[this] { return files().record(true); }, link},
        };
        for (const auto& c : cases) {
            answer(c.name, 0);
            MessageCatcher boxes;
            QVERIFY(!c.command());
            QCOMPARE(boxes.texts.size(), qsizetype{1});
            QVERIFY2(boxes.texts.first().contains(QStringLiteral("файл открытого эксперимента")), qPrintable(boxes.texts.first()));
            QCOMPARE(contents(exp), kept);
            QVERIFY(!d_->program.recording());
        }
    }

    void exportFailures() {
        // A cancel writes nothing and says nothing.
        answer(QString());
        MessageCatcher boxes;
        QVERIFY(!files().exportResults());
        QCOMPARE(boxes.texts, QStringList());
        const QString file = path(QStringLiteral("no such folder/results.csv"));
        answer(file, 0);
        QVERIFY(!files().exportResults());
        QCOMPARE(boxes.texts.size(), qsizetype{1});
        QVERIFY(boxes.texts.first().contains(file));
    }

    // The check item is on while a recording is, in the kind chosen; a
    // write failure stops it and unchecks the item, and the run goes on.
    void recording() {
        QAction* item = files().recordAction();
        const QString file = path(QStringLiteral("run.csv"));
        answer(file, 1);
        item->trigger();
        QVERIFY(item->isChecked());
        QVERIFY(d_->program.recording());
        QCOMPARE(offered_.size(), qsizetype{2});
        type(*d_, Ctl::Text54, QStringLiteral("0,01"));
        click(*d_, Ctl::Command1);
        const QList<QByteArray> lines = contents(file).split('\n');
        QVERIFY2(lines.size() > 3, contents(file).constData());
        // The international kind: commas between the columns.
        QVERIFY(lines.at(1).count(',') > 20);
        item->trigger();
        QVERIFY(!item->isChecked());
        QVERIFY(!d_->program.recording());

        // A cancel leaves it off.
        answer(QString());
        item->trigger();
        QVERIFY(!item->isChecked());
        QVERIFY(!d_->program.recording());

        // A device is no file for a series: one message, the item stays off,
        // the run ends as it would.
        answer(QStringLiteral("/dev/full"), 0);
        MessageCatcher boxes;
        item->trigger();
        click(*d_, Ctl::Command5);
        click(*d_, Ctl::Command1);
        QCOMPARE(boxes.texts.size(), qsizetype{1});
        QVERIFY2(boxes.texts.first().contains(QStringLiteral("/dev/full")), qPrintable(boxes.texts.first()));
        QVERIFY(!item->isChecked());
        QVERIFY(!d_->program.recording());
        QCOMPARE(st().StopFlag, 1);
    }

    // Three PNG files at the resolution shown: the trajectory with its scale
    // written below, the oscillogram with its axis numbers and units as the
    // window shows them and the legend of what it draws, and the whole window.
    void pictures() {
        click(*d_, Ctl::Command8);
        click(*d_, Ctl::Command1);
        // T -- U, red as X; ticked after the run, whose scale it would not fit.
        form().selection(Ctl::Check9)->setChecked(true);
        const QString base = path(QStringLiteral("fig"));
        for (const QString& given : {base, base + QStringLiteral(".png")}) {
            answer(given);
            files().picturesAction()->trigger();
            const qreal dpr = form().devicePixelRatioF();
            const auto plain = [](QImage i) {
                i = i.convertToFormat(QImage::Format_RGB32);
                i.setDevicePixelRatio(1);
                return i;
            };
            QImage window(base + QStringLiteral("-window.png"));
            QCOMPARE(window.size(), (QSizeF(form().size()) * dpr).toSize());

            // The trajectory's pixels, then its caption.
            PlotSurface& p1 = form().picture(Ctl::Picture1);
            const QImage trajectory = plain(QImage(base + QStringLiteral("-trajectory.png")));
            const QImage plot1 = plain(p1.image());
            QCOMPARE(trajectory.width(), plot1.width());
            QVERIFY(trajectory.height() > plot1.height());
            QCOMPARE(trajectory.copy(QRect(QPoint(0, 0), plot1.size())), plot1);
            // Below the caption, the legend of the kinds in the plot's colours.
            for (int kind : {1, 4, 5}) {
                const Color c = trajectoryColor(kind);
                bool found = false;
                for (int y = plot1.height(); y < trajectory.height() && !found; ++y)
                    for (int x = 0; x < trajectory.width() && !found; ++x)
                        found = trajectory.pixel(x, y) == qRgb(c.r, c.g, c.b);
                QVERIFY2(found, qPrintable(QString::number(kind)));
            }

            // The oscillogram's pixels where the window has them beside its
            // axis labels, whose ink is in the picture as in the window.
            PlotSurface& p2 = form().picture(Ctl::Picture2);
            const QImage oscillogram = plain(QImage(base + QStringLiteral("-oscillogram.png")));
            const QImage plot2 = plain(p2.image());
            QRect area = p2.geometry();
            for (QLabel* l : form().client().findChildren<QLabel*>())
                if (l->objectName().startsWith(QStringLiteral("Axis"))) area |= l->geometry();
            const QPoint at = ((QPointF(p2.geometry().topLeft() - area.topLeft())) * dpr).toPoint();
            QCOMPARE(oscillogram.copy(QRect(at, plot2.size())), plot2);
            // The numbers of the value axis, left of the plot.
            int ink = 0;
            for (int y = 0; y < oscillogram.height(); ++y)
                for (int x = 0; x < at.x(); ++x) ink += qGray(oscillogram.pixel(x, y)) < 100;
            QVERIFY(ink > 20);
            // Below, the legend: X, Y, Z and T -- U, the red line of T -- U dashed.
            const std::vector<Trace> traces = d_->legend->traces();
            QCOMPARE(int(traces.size()), 4);
            QCOMPARE(legendEntry(traces[3], traces), QStringLiteral("T -- U, Дж·с — цвет как у X"));
            const int below = qRound(area.height() * dpr);
            QVERIFY(oscillogram.height() > below);
            int red = 0;
            for (int y = below; y < oscillogram.height(); ++y)
                for (int x = 0; x < oscillogram.width(); ++x) red += oscillogram.pixel(x, y) == qRgb(250, 0, 0);
            QVERIFY(red > 0);
            QVERIFY(!QFile::exists(base + QStringLiteral(".png-trajectory.png")));
            QVERIFY(form().statusBar()->currentMessage().contains(QStringLiteral("fig-window.png")));
        }
    }

    // The window's legend follows the ticked quantities and "Вид" >
    // "Легенда осциллограммы"; it stands inside the oscillogram.
    void legendInTheWindow() {
        OscillogramLegend* legend = d_->legend;
        QVERIFY(legend->isVisible());
        QCOMPARE(int(legend->traces().size()), 3);  // X, Y, Z at the start
        form().selection(Ctl::Check18)->setChecked(false);
        QVERIFY(!legend->isVisible());
        form().selection(Ctl::Check10)->setChecked(true);
        QVERIFY(legend->isVisible());
        QCOMPARE(int(legend->traces().size()), 1);
        QVERIFY(form().picture(Ctl::Picture2).rect().contains(legend->geometry()));
        legend->setWanted(false);
        QVERIFY(!legend->isVisible());
    }

    // A picture that cannot be written: one message naming it with the
    // reason; those written before it stay.
    void pictureFailure() {
        const QString base = path(QStringLiteral("fig"));
        QVERIFY(QDir().mkdir(base + QStringLiteral("-oscillogram.png")));
        answer(base);
        MessageCatcher boxes;
        QVERIFY(!files().savePictures());
        QCOMPARE(boxes.texts.size(), qsizetype{1});
        QVERIFY2(boxes.texts.first().startsWith(QStringLiteral("Не удалось записать рисунок «%1-oscillogram.png»: ").arg(base)),
                 qPrintable(boxes.texts.first()));
        QVERIFY(!boxes.texts.first().endsWith(QStringLiteral(": ")));
        QVERIFY(!QImage(base + QStringLiteral("-trajectory.png")).isNull());
        QVERIFY(!QFile::exists(base + QStringLiteral("-window.png")));
    }

    void clipboard() {
        click(*d_, Ctl::Command8);
        click(*d_, Ctl::Command1);
        QGuiApplication::clipboard()->clear();
        files().copyAction()->trigger();
        const QString table = QString::fromStdString(d_->program.resultsTable());
        QVERIFY(table.contains('\t'));
        QCOMPARE(QGuiApplication::clipboard()->text(), table);
    }

    // `motus2 FILE`: a good file is opened once the window is up; a bad one
    // leaves the defaults and shows its message over the window.
    void openAtStart_data() {
        QTest::addColumn<bool>("good");
        QTest::newRow("good file") << true;
        QTest::newRow("bad file") << false;
    }
    void openAtStart() {
        QFETCH(bool, good);
        const QString file = good ? goodFile() : path(QStringLiteral("absent.motus2"));
        d_ = std::make_unique<Desktop>(',');
        const QStringList defaults = formState(*d_);
        // The window manager places the window once it is shown.
        d_->show();
        d_->window.form1().move(300, 200);
        MessageCatcher boxes;
        bool shownFirst = false;
        QTimer::singleShot(0, [&] { shownFirst = form().isVisible() && boxes.texts.isEmpty(); });
        d_->openAtStart(file);
        QTRY_VERIFY(!files().filePath().isEmpty() || !boxes.texts.isEmpty());
        QVERIFY(shownFirst);
        if (good) {
            QCOMPARE(fieldText(*d_, Ctl::Text1), QStringLiteral("2,5"));
            QCOMPARE(shownTitle(), QStringLiteral("good.motus2 — Motus2"));
        } else {
            QCOMPARE(boxes.texts.size(), qsizetype{1});
            QVERIFY(boxes.texts.first().contains(file));
            // Over the window, not where the window was before it was placed.
            QVERIFY2(form().frameGeometry().contains(boxes.places.first().center()), "the box is away from the window");
            QCOMPARE(formState(*d_), defaults);
            QCOMPARE(title(), QStringLiteral("Motus2"));
        }
    }

    // The real dialogs: the experiment filter and suffix, the two CSV kinds
    // with the locale's preselected; the name typed there is the one used.
    // The first opens in the home folder, the others in the file's.
    void fileDialogs() {
        const QString file = path(QStringLiteral("dialog"));
        // Saved without a suffix, the dialog adds its own.
        FileDialogAnswer dialogs(file);
        QVERIFY(files().saveAs());
        QCOMPARE(dialogs.filters, QStringList{QStringLiteral("Эксперимент Motus2 (*.motus2)")});
        QCOMPARE(dialogs.suffix, QStringLiteral("motus2"));
        QCOMPARE(files().filePath(), file + QStringLiteral(".motus2"));
        QVERIFY(QFile::exists(file + QStringLiteral(".motus2")));
        QVERIFY(files().exportResults());
        QCOMPARE(dialogs.filters.size(), qsizetype{2});
        QCOMPARE(dialogs.selected, dialogs.filters.at(0));
        QCOMPARE(dialogs.suffix, QStringLiteral("csv"));
        QVERIFY(contents(file + QStringLiteral(".csv")).contains(';'));
        dialogs.name = file + QStringLiteral(".motus2");
        QVERIFY(files().open());
        QCOMPARE(files().filePath(), dialogs.name);
        QCOMPARE(dialogs.opened, (QStringList{home_.path(), dir_->path(), dir_->path()}));
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("file");
        using A = CommandLine::Action;
        QTest::newRow("nothing") << QStringList{"motus2"} << int(A::Run) << QString();
        QTest::newRow("a file") << QStringList{"motus2", "a b.motus2"} << int(A::Run) << QString("a b.motus2");
        QTest::newRow("--version") << QStringList{"motus2", "--version"} << int(A::Version) << QString();
        QTest::newRow("--help") << QStringList{"motus2", "--help"} << int(A::Help) << QString();
        QTest::newRow("-h beside a file") << QStringList{"motus2", "x.motus2", "-h"} << int(A::Help) << QString();
        QTest::newRow("unknown option") << QStringList{"motus2", "--frobnicate"} << int(A::Error) << QString();
        QTest::newRow("two files") << QStringList{"motus2", "a.motus2", "b.motus2"} << int(A::Error) << QString();
    }
    void commandLine() {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        QFETCH(QString, file);
        const CommandLine c = parseCommandLine(args);
        QCOMPARE(int(c.action), action);
        QCOMPARE(c.file, file);
        if (c.action == CommandLine::Action::Version)
            QCOMPARE(c.text, QStringLiteral("motus2 %1\n").arg(programVersion()));
        if (c.action == CommandLine::Action::Help) QVERIFY(c.text.contains("--version") && c.text.contains("FILE"));
        if (c.action == CommandLine::Action::Error) QVERIFY(!c.text.isEmpty());
    }
};

QTEST_MAIN(FileMenuTest)
#include "file_menu_test.moc"
