// The program put together without a toolkit: the experiment, its plots and
// the auxiliary commands, bound to one window and its two drawing surfaces.
// Both the desktop program and the headless driver press its buttons through
// press().
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/experiment.h"
#include "plots/plots.h"
#include "files/experiment_file.h"
#include "files/results_export.h"
#include "model/run_inputs.h"
#include "files/run_record.h"
#include "model/run_warnings.h"

namespace motus {

// The program stands between the run loop and the plots, so that a recording
// takes its rows at the plotting cadence, and watches the run for its
// warnings.
class Program : private PlotHooks, private RunEvents {
public:
    Program(Window& window, DrawingSurface& picture1, DrawingSurface& picture2);
    // Writes out the recording.
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Form1 Load: clear and frame both plots, then set the constants.
    void load();
    // Runs the handler of a push button of the main window; returns false
    // for a control that is no push button. A recording is written out
    // whenever a run button returns with no run going.
    bool press(Ctl button);

    // Auxiliary commands.
    void Command8Click();   // "задача Фейнмана": the preset experiment
    void Command9Click();   // "Alfa0 -- pi"
    void Command11Click();  // "Alfa0 + pi"
    void Command12Click();  // "V0 -> VX,VY  при  Alfa0="
    void Command4Click();   // "Выход"
    void Command6Click();   // "About"
    // "Расчёт" > "Пуск вдоль направляющей": for the straight or the arc guide
    // selected, the start direction (Text14, "Alfa0") becomes the guide's
    // start tangent towards the end point, and VX, VY follow by "V0 -> VX,VY
    // при Alfa0=" with the speed sqrt(VX^2 + VY^2) the guide geometry writes
    // into V0. The geometry is computed as the preview computes it, into the
    // fields only: a run going on keeps its own. For free motion nothing
    // changes. Returns the text for the status bar.
    std::string launchAlongGuide();
    // "Вид" > "Подобрать масштаб осциллограммы": "M, ед/см" (Text3) from the
    // largest magnitude the ticked quantities reached since the last run
    // start, so that the traces fit the plot's height, and "Mt, с/см"
    // (Text51) from the last plotted time where the run ran past the right
    // edge. Returns the text for the status bar.
    std::string fitOscillogramScale();

    // The warnings of the run started last, in the order raised: at its
    // start (the launch against the guide, the contact against the step), when
    // its end condition is met far from the end point, and when its energy
    // balance breaks (looked at every plotted step and when a run button
    // returns). Nothing a run computes depends on them.
    const std::vector<std::string>& warnings() const { return warnings_.texts(); }
    // Called with each warning as it is raised, and when a run start clears them.
    std::function<void(std::string_view)> onWarning;
    std::function<void()> onWarningsCleared;

    // Files and exports, for the menu "Файл" and the driver. Each shows one
    // message naming the file and the reason when it fails, and then returns
    // false having changed nothing the user keeps (the form's inputs, an
    // existing file).

    // Sets every input of the form from an experiment file, exactly as typing
    // it would, the family of the window "Принципы" (onFamilyChanged
    // follows) and the variations' set-up (onVariationsChanged); runs nothing. Refused with a message while a run is going.
    // Unknown keys are skipped and named once in a message; the open
    // succeeds.
    bool openExperiment(const std::string& path);
    // Writes the form's inputs, the family and the variations' set-up to an
    // experiment file (a temporary file in the same folder, then renamed
    // over the old one).
    bool saveExperiment(const std::string& path);
    // The family of guides the window "Принципы" compares, kept with the
    // experiment; the window sets it as it is edited.
    PrinciplesSetup family;
    std::function<void()> onFamilyChanged;
    // The set-up of the window "Вариации истинного пути", kept with the
    // experiment likewise; onVariationsChanged follows an open.
    VariationsSetup variations;
    std::function<void()> onVariationsChanged;
    // The lesson lock of the file opened last, kept when it is saved again;
    // onLessonChanged follows an open and unlock().
    Lesson lesson;
    std::function<void()> onLessonChanged;
    void unlock() {
        lesson = {};
        if (onLessonChanged) onLessonChanged();
    }
    // The experiment file's text of the form, the family, the lesson and the
    // variations' set-up as they stand.
    std::string experimentFileText() { return experimentText(window, family, lesson, variations); }
    // The results: the inputs, the 43 read-outs and the results table.
    bool exportResults(const std::string& path, CsvStyle style);
    // The run series: from now on every plotted step appends a row, until
    // stopRecording() or a write failure (one message; the run goes on).
    // None of these writes onto the file the recording is writing now.
    bool startRecording(const std::string& path, CsvStyle style);
    void stopRecording();
    bool recording() const;
    // Writes out what the recording holds; called when the loop goes idle.
    void flushRecording();
    // The results table as tab-separated text with its heads, for the clipboard.
    std::string resultsTable();
    // Called when a recording starts or stops (a write failure included).
    std::function<void()> onRecordingChanged;
    // The date written into exports; the clock by default.
    std::function<std::time_t()> now;
    // The inputs each row of the results table was computed from.
    const RunInputs& runInputs() const { return runInputs_; }
    // Called when a run has started and its row has taken its inputs.
    std::function<void()> onRunStarted;
    // A run is going (a run loop is on the stack).
    bool running() const { return experiment.runDepth() > 0; }

    Experiment experiment;
    Plots plots;
    Window& window;

private:
    // The run start's markers; once they are drawn the run starts.
    void drawMarkers() override;
    void plotTrajectory() override { plots.plotTrajectory(); }
    void plotOscillogram() override;
    void runStarted() override;
    void arrived() override;
    void checkEnergy();
    // Tells onWarning the warnings from this one on.
    void tellWarnings(std::size_t first);
    // A save, an export or a new recording onto the file the recording is
    // writing now would destroy the series: refused with its message.
    bool refuseRecordingFile(const std::string& path, bool recordingStart);
    // Ends a recording whose write failed, with its message: the run's,
    // as every write of the series is made by a run command.
    void recordingFailed(const char* reason);

    RunRecord record_;
    RunWarnings warnings_;
    RunInputs runInputs_;
};

}  // namespace motus
