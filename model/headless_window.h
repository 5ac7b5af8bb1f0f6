// The window without a toolkit: a table of field texts, the set of
// selections, a message log, an event processor that performs scheduled user
// actions, and two recording surfaces.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "recording_surface.h"
#include "window.h"

namespace motus {

class HeadlessWindow : public Window {
public:
    // Recording keeps every drawing operation for a look at it; Checking only
    // checks the coordinates, so that a long run draws without a growing log.
    enum class Drawing { Recording, Checking };

    explicit HeadlessWindow(char decimalSeparator = ',', Drawing drawing = Drawing::Recording);

    void message(std::string_view text) override;
    bool processEvents() override;
    void showHelp() override { helpOpen_ = true; ++helpShows_; }
    void closeAll() override {
        mainOpen_ = false;
        helpOpen_ = false;
    }
    DrawingSurface& surface(Ctl picture) override;

    // What a user does during the event processing of a run: called with the
    // number of the processing (1, 2, ...); returns whether a window of the
    // program is still open. Without it, processing only reports the windows.
    std::function<bool(unsigned long long)> onEvents;
    // Called for every message as it is shown.
    std::function<void(std::string_view)> onMessage;

    const std::vector<std::string>& messages() const { return messages_; }
    void clearMessages() { messages_.clear(); }
    unsigned long long eventCount() const { return events_; }

    bool mainOpen() const { return mainOpen_; }
    bool helpOpen() const { return helpOpen_; }
    int helpShows() const { return helpShows_; }
    void closeHelp() { helpOpen_ = false; }

    RecordingSurface picture1, picture2;
    CheckingSurface checking1, checking2;

protected:
    std::string fieldText(Ctl c) override { return texts_[index(c)]; }
    void writeFieldText(Ctl c, std::string_view t) override { texts_[index(c)].assign(t); }

private:
    Drawing drawing_;
    std::array<std::string, kControlCount> texts_;
    std::vector<std::string> messages_;
    unsigned long long events_ = 0;
    bool mainOpen_ = true;
    bool helpOpen_ = false;
    int helpShows_ = 0;
};

}  // namespace motus
