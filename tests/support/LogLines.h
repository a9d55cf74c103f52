/*
 * Turns developer mode on and collects the messages handed to the screen log, so a test can ask
 * afterwards what was logged; destruction detaches the callback and puts the mode back.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/develop/Developer.h"

namespace kestrune::test {

// Captures the engine log's lines while it lives (developer mode on).
class LogLines {
public:
    LogLines() {
        using engine::develop::Developer;
        mWasEnabled = Developer::enabled;
        Developer::enabled = true;
        Developer::setScreenLog(
            [this](const std::string& msg, const std::optional<std::string>&) { lines.push_back(msg); });
    }
    ~LogLines() {
        using engine::develop::Developer;
        // The callback holds this, so it has to be detached before the object goes.
        Developer::setScreenLog({});
        Developer::enabled = mWasEnabled;
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool contains(const std::string& part) const { return count(part) > 0; }
    // Counts lines, not occurrences: a line that holds the part twice adds one, and an empty part
    // matches every line.
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    std::string all() const {
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }
    void clear() { lines.clear(); }

    std::vector<std::string> lines;

private:
    bool mWasEnabled = false;
};

}  // namespace kestrune::test
