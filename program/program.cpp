/*
 * Routes button presses to the experiment, the plots or an auxiliary command, and takes the run
 * loop's callbacks in return. The constructor registers the object as plot hooks and run events,
 * so a run calls back here while its button press is still on the stack. The plotting callbacks
 * draw first, then feed the recording and the warnings, which share the experiment's state. File
 * commands get a reason text back from the file layer, empty or null on success, and turn a
 * failure into one message. Change callbacks are optional and tested before each call.
 */
#include "program/program.h"

#include "files/experiment_file.h"
#include "files/file_write.h"

namespace motus {

// Members are built in the order the class declares them: the experiment before the plots that
// refer to it, the window reference last. The experiment is therefore given the parameter w, not
// the member.
Program::Program(Window& w, DrawingSurface& picture1, DrawingSurface& picture2)
    : now([] { return std::time(nullptr); }), experiment(w), plots(experiment, picture1, picture2), window(w) {
    experiment.setPlotHooks(this);
    experiment.setRunEvents(this);
}

// At exit the window may be gone: a failure to write out is not shown.
Program::~Program() { record_.close(); }

void Program::load() {
    plots.load();
    experiment.load();
}

bool Program::press(Ctl button) {
    // Cases that break are run buttons and go on to the energy check and the flush below; the
    // others return at once and skip both.
    switch (button) {
        case Ctl::Command1: experiment.Command1Click(); break;
        case Ctl::Command2: experiment.Command2Click(); return true;
        case Ctl::Command3: experiment.Command3Click(); break;
        case Ctl::Command10: experiment.Command10Click(); break;
        case Ctl::Command5: plots.Command5Click(); return true;
        case Ctl::Command7: plots.Command7Click(); return true;
        case Ctl::Command8: Command8Click(); return true;
        case Ctl::Command9: Command9Click(); return true;
        case Ctl::Command11: Command11Click(); return true;
        case Ctl::Command12: Command12Click(); return true;
        case Ctl::Command4: Command4Click(); return true;
        case Ctl::Command6: Command6Click(); return true;
        default: return false;
    }
    // A run button returns here when its loop has ended: by a stop, the end
    // condition, a failure or a closed window. With no outer loop the run is
    // idle, and what the recording holds goes to the file.
    checkEnergy();
    if (!running()) flushRecording();
    return true;
}

void Program::Command4Click() { window.closeAll(); }

void Program::Command6Click() { window.showHelp(); }

void Program::drawMarkers() {
    plots.drawMarkers();
    const State& st = experiment.st;
    runInputs_.started(st.TrajKind, captureInputs(window));
    if (record_.isOpen())
        if (const char* reason = record_.startRun(st)) recordingFailed(reason);
    // Comes last, so that a listener finds this run's inputs already in runInputs().
    if (onRunStarted) onRunStarted();
}

void Program::plotOscillogram() {
    plots.plotOscillogram();
    tellWarnings(warnings_.plotted(experiment.st));
    if (record_.isOpen())
        if (const char* reason = record_.append(experiment.st)) recordingFailed(reason);
    checkEnergy();
}

void Program::runStarted() {
    warnings_.started(experiment.st, selectedEndCondition(window), window.decimalSeparator());
    // Listeners drop the last run's warnings before tellWarnings(0) sends the new list from its
    // first entry; the other way round they would lose the new ones.
    if (onWarningsCleared) onWarningsCleared();
    tellWarnings(0);
}

void Program::arrived() {
    tellWarnings(warnings_.arrived(experiment.st, selectedEndCondition(window), window.decimalSeparator()));
}

void Program::checkEnergy() { tellWarnings(warnings_.stepDone(experiment.st, window.decimalSeparator())); }

void Program::tellWarnings(std::size_t first) {
    // Without a listener nothing is lost: the texts stay readable through warnings().
    if (!onWarning) return;
    for (std::size_t i = first; i < warnings_.texts().size(); ++i) onWarning(warnings_.texts()[i]);
}

void Program::recordingFailed(const char* reason) {
    const std::string message = recordStoppedMessage(record_.path(), reason);
    if (onRecordingChanged) onRecordingChanged();
    experiment.runMessage(message);
}

bool Program::openExperiment(const std::string& path) {
    if (running()) {
        window.message(openFailedMessage(path, kReasonRunning));
        return false;
    }
    // The file is read in full before anything is set, so a failed read leaves the form, the
    // family, the variations and the lesson as they were.
    const ExperimentRead r = readExperimentFile(path, window.decimalSeparator());
    if (!r.inputs) {
        window.message(openFailedMessage(path, r.reason));
        return false;
    }
    applyInputs(window, *r.inputs);
    family = r.principles;
    if (onFamilyChanged) onFamilyChanged();
    variations = r.variations;
    if (onVariationsChanged) onVariationsChanged();
    lesson = r.lesson;
    if (onLessonChanged) onLessonChanged();
    if (!r.unknownKeys.empty()) window.message(unknownKeysMessage(path, r.unknownKeys));
    return true;
}

// Returns true when the path is refused and the message has been shown; callers then return false
// without a message of their own.
bool Program::refuseRecordingFile(const std::string& path, bool recordingStart) {
    if (!record_.writes(path)) return false;
    window.message(recordingStart ? recordStartFailedMessage(path, kReasonRecordingThere)
                                  : writeFailedMessage(path, kReasonRecordingThere));
    return true;
}

bool Program::saveExperiment(const std::string& path) {
    if (refuseRecordingFile(path, false)) return false;
    const std::string reason = writeFileReplacing(path, experimentFileText());
    if (reason.empty()) return true;
    window.message(writeFailedMessage(path, reason));
    return false;
}

bool Program::exportResults(const std::string& path, CsvStyle style) {
    if (refuseRecordingFile(path, false)) return false;
    // The clock function is a public member and may have been emptied, hence the fallback to the
    // system time.
    const std::string reason = writeFileReplacing(path, resultsCsv(window, runInputs_, style, now ? now() : std::time(nullptr)));
    if (reason.empty()) return true;
    window.message(writeFailedMessage(path, reason));
    return false;
}

bool Program::startRecording(const std::string& path, CsvStyle style) {
    // Opening it again would empty the series being written.
    if (refuseRecordingFile(path, true)) return false;
    const bool was = record_.isOpen();
    // The old series is closed first, and a failure is reported under its own path, which open()
    // below is about to replace.
    if (was)
        if (const char* reason = record_.close()) window.message(recordStoppedMessage(record_.path(), reason));
    const std::string reason = record_.open(path, style);
    if (!reason.empty()) {
        // A failed open is a change only if a recording was going before: that one is closed by
        // now. With none before, listeners have nothing to learn.
        if (was && onRecordingChanged) onRecordingChanged();
        window.message(recordStartFailedMessage(path, reason));
        return false;
    }
    if (onRecordingChanged) onRecordingChanged();
    return true;
}

void Program::stopRecording() {
    if (!record_.isOpen()) return;
    const char* reason = record_.close();
    // Listeners hear of the end whether or not the last write succeeded, and before the message is
    // shown.
    if (onRecordingChanged) onRecordingChanged();
    if (reason) window.message(recordStoppedMessage(record_.path(), reason));
}

bool Program::recording() const { return record_.isOpen(); }

void Program::flushRecording() {
    if (const char* reason = record_.flush()) recordingFailed(reason);
}

std::string Program::resultsTable() { return resultsTsv(window); }

}  // namespace motus
