#pragma once
// A sandbox for the data layer: a temporary asset root (config files written
// by the test), a temporary settings folder, the recording audio backend and
// a log capture. TearDown deletes the game's singletons in shutdown order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace datatest {

class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `text` to <asset root>/<name>.
    void writeAsset(const std::string& name, const std::string& text) const;
    // Drops the in-memory settings store; the next use loads the file again,
    // as a restart of the app would.
    void restartSettings() const;
    // Deletes the game's singletons as the game controller does on quitting.
    static void destroyGameSingletons();

    size_t logged(const std::string& part) const;
    const std::vector<std::string>& logLines() const { return lines_; }
    void clearLog() { lines_.clear(); }

    std::string root_;

private:
    std::vector<std::string> lines_;
};

}  // namespace datatest
