// The window without a toolkit: a table of field texts, the set of
// selections, a message log and an event processor that performs scheduled
// user actions.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/window.h"

namespace motus {

class HeadlessWindow : public Window {
public:
    explicit HeadlessWindow(char decimalSeparator = ',');

    void message(std::string_view text) override;
    bool processEvents() override;
    void showHelp() override { helpOpen_ = true; }
    void closeAll() override {
        mainOpen_ = false;
        helpOpen_ = false;
    }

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

protected:
    std::string fieldText(Ctl c) override { return texts_[index(c)]; }
    void writeFieldText(Ctl c, std::string_view t) override { texts_[index(c)].assign(t); }

private:
    std::array<std::string, kControlCount> texts_;
    std::vector<std::string> messages_;
    unsigned long long events_ = 0;
    bool mainOpen_ = true;
    bool helpOpen_ = false;
};

}  // namespace motus
