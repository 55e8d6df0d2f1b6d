/*
 * Routes log lines into a list and unsets the sink at scope end, so two captures must not overlap.
 */
#pragma once
// Collects the log lines written while it lives.
#include <string>
#include <vector>

#include "engine/base/Log.h"

struct LogCapture {
    std::vector<std::string> lines;

    LogCapture() {
        eng::setLogQuiet(true);
        // The sink keeps `this`, so the object must stay where it was built.
        eng::setLogSink([this](eng::LogPriority, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }
    size_t count(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
};
