// Arbitrary bytes as an experiment file: either the file's values reach the
// form, or the open shows exactly one message, naming the file and the
// reader's reason, and every control is as it was. What opened, saved and
// opened again gives the same form, and saved again the same bytes; a
// refusal's reason is short enough for a box, and every text read is, as a
// results CSV cell, valid UTF-8 and no formula. The
// reader with each decimal separator, the program's open with one.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "files/experiment_file.h"
#include "model/form_inputs.h"
#include "program/program.h"
#include "files/results_export.h"
#include "files/utf8.h"

namespace {

using motus::Ctl;
using motus::FormInputs;

// The two files of this process: the input, and the input saved again.
struct Paths {
    std::string input, saved;
};

const Paths& paths() {
    static const Paths p = [] {
        const std::string base =
            (std::filesystem::temp_directory_path() / ("motus2-fuzz-" + std::to_string(getpid()))).string();
        return Paths{base + "-in.motus2", base + "-saved.motus2"};
    }();
    return p;
}

void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f.flush()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

std::string readBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool same(const FormInputs& a, const FormInputs& b) { return a.texts == b.texts && a.selected == b.selected; }

// The first input of the form (typed field, check box, option of a frame)
// that differs between the two, or empty.
std::string differentInput(const FormInputs& a, const FormInputs& b) {
    for (std::size_t n = 0; n < motus::kInputCount; ++n) {
        const Ctl id = motus::kInputs[n].id;
        const motus::ControlInfo& c = motus::info(id);
        bool differs = false;
        if (c.kind == motus::CtlKind::Text)
            differs = a.texts[index(id)] != b.texts[index(id)];
        else if (c.kind == motus::CtlKind::Check)
            differs = a.selected[index(id)] != b.selected[index(id)];
        else
            for (const motus::ControlInfo& o : motus::kControls)
                if (o.kind == motus::CtlKind::Option && o.frame == id && a.selected[index(o.id)] != b.selected[index(o.id)])
                    differs = true;
        if (differs) return std::string(c.name);
    }
    return {};
}

// The first control whose text or state differs, for the report.
std::string firstDifference(const FormInputs& a, const FormInputs& b) {
    for (std::size_t i = 0; i < a.texts.size(); ++i)
        if (a.texts[i] != b.texts[i] || a.selected[i] != b.selected[i])
            return std::string(motus::info(static_cast<Ctl>(i)).name) + ": \"" + a.texts[i] + "\"/" +
                   std::to_string(a.selected[i]) + " against \"" + b.texts[i] + "\"/" + std::to_string(b.selected[i]);
    return "none";
}

[[noreturn]] void fail(const char* what, const motus::HeadlessWindow& w, const std::string& detail = {}) {
    std::fprintf(stderr, "%s%s%s; messages:\n", what, detail.empty() ? "" : ": ", detail.c_str());
    for (const std::string& m : w.messages()) std::fprintf(stderr, "  \"%s\"\n", m.c_str());
    std::abort();
}

// A loaded program on a headless window, as the driver has it.
struct Session {
    explicit Session(char sep) : window(sep), program(window, picture1, picture2) { program.load(); }
    motus::HeadlessWindow window;
    motus::RecordingSurface picture1{motus::RecordingSurface::Keep::CountOnly},
        picture2{motus::RecordingSurface::Keep::CountOnly};
    motus::Program program;
};

// The reader alone: a refusal has its reason; what it reads, set on a
// window, is the file's values, and written and read again gives the same
// form and the same text.
void read(char sep, std::string_view bytes) {
    const motus::ExperimentRead r = motus::parseExperiment(bytes, sep);
    motus::HeadlessWindow w(sep);
    if (!r.inputs) {
        if (r.reason.empty()) fail("a refusal without a reason", w);
        // What it quotes of the file is cut, so that a box fits the screen.
        if (r.reason.size() > 600) fail("a reason too long for a message box", w, r.reason.substr(0, 200));
        return;
    }
    // Every text, as a CSV cell, is UTF-8 and no formula.
    for (const std::string& t : r.inputs->texts) {
        const std::string cell = motus::csvSafeText(t);
        for (std::size_t i = 0; i < cell.size();) {
            const std::size_t n = motus::utf8Length(cell, i);
            if (n == 0) fail("a CSV cell that is no UTF-8", w, cell.substr(0, 200));
            i += n;
        }
        if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos)
            fail("a CSV cell a spreadsheet takes for a formula", w, cell.substr(0, 200));
    }
    motus::applyInputs(w, *r.inputs);
    if (const std::string d = differentInput(motus::captureInputs(w), *r.inputs); !d.empty())
        fail("the values read did not reach the form", w, d);
    // The family's arcs lie between finite ends a finite width apart.
    const motus::PrinciplesSetup& f = r.principles;
    if (!std::isfinite(f.x4To - f.x4From) || f.count < 1 || f.count > motus::kMaxArcs)
        fail("a family range read that cannot be run", w);
    const std::string text = motus::experimentText(w, f);
    const motus::ExperimentRead again = motus::parseExperiment(text, sep);
    if (!again.inputs || !again.unknownKeys.empty()) fail("the written text does not read back", w, text);
    const motus::PrinciplesSetup& g = again.principles;
    if (g.principle != f.principle || g.x4From != f.x4From || g.x4To != f.x4To || g.count != f.count ||
        g.tolerance != f.tolerance)
        fail("written and read again, the family differs", w, text.substr(text.find("Principles")));
    motus::HeadlessWindow w2(sep);
    motus::applyInputs(w2, *again.inputs);
    if (!same(motus::captureInputs(w), motus::captureInputs(w2)))
        fail("written and read again, the form differs", w2,
             firstDifference(motus::captureInputs(w), motus::captureInputs(w2)));
    if (motus::experimentText(w2, g) != text) fail("written twice, the texts differ", w2, text);
}

// The program's open of the file at p.input, which holds these bytes, in a
// window with this separator, and its save.
void open(char sep, const Paths& p, std::string_view bytes) {
    Session s(sep);
    motus::HeadlessWindow& w = s.window;
    const FormInputs before = motus::captureInputs(w);
    const motus::ExperimentRead read = motus::parseExperiment(bytes, sep);
    const bool opened = s.program.openExperiment(p.input);
    const FormInputs after = motus::captureInputs(w);

    if (opened != read.inputs.has_value()) fail("the open and the reader disagree", w, read.reason);
    if (!opened) {
        if (w.messages().size() != 1) fail("a failed open without exactly one message", w);
        if (w.messages()[0] != motus::openFailedMessage(p.input, read.reason))
            fail("a failed open with another message than the reader's reason", w, read.reason);
        if (!same(before, after)) fail("a failed open changed the form", w, firstDifference(before, after));
        return;
    }
    if (const std::string d = differentInput(after, *read.inputs); !d.empty())
        fail("a good open did not give the file's value", w, d);
    const std::size_t expectedMessages = read.unknownKeys.empty() ? 0 : 1;
    if (w.messages().size() != expectedMessages) fail("a good open with other messages than the unknown keys", w);
    if (expectedMessages == 1 && w.messages()[0] != motus::unknownKeysMessage(p.input, read.unknownKeys))
        fail("the unknown keys' message does not name them", w);

    // Saved and opened again in a fresh window of the same locale: the same
    // form, and the same file once more.
    if (!s.program.saveExperiment(p.saved)) fail("cannot save", w);
    const std::string saved = readBytes(p.saved);
    Session again(sep);
    if (!again.program.openExperiment(p.saved)) fail("the saved file does not open", again.window, saved);
    if (!again.window.messages().empty()) fail("the saved file opens with a message", again.window, saved);
    const FormInputs reopened = motus::captureInputs(again.window);
    if (!same(after, reopened))
        fail("saved and opened again, the form differs", again.window, firstDifference(after, reopened));
    if (!again.program.saveExperiment(p.saved) || readBytes(p.saved) != saved)
        fail("saved twice, the files differ", again.window);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    read(',', bytes);
    read('.', bytes);
    // Every open reads through a buffer of the largest size allowed, which
    // dominates the time: one window a file, its separator from the size.
    const Paths& p = paths();
    writeBytes(p.input, bytes);
    open(size % 2 ? '.' : ',', p, bytes);
    std::remove(p.input.c_str());
    std::remove(p.saved.c_str());
    return 0;
}
