/*
 * Gives a data test its own throwaway asset root and settings folder, and clears process-wide
 * state between tests. SetUp points the shared FileUtils at a fresh temporary directory before the
 * test body first uses a game singleton. TearDown deletes the singletons first, then clears those
 * paths and removes the directory. The log sink appends to lines_ of the running fixture, which
 * logged() searches, so it is detached before the fixture is gone.
 */
#include "DataFixture.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "Core/SaveManage.h"
#include "Core/SoundManage.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/EntityMgr.h"
#include "Entity/JsonReader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/scene/Director.h"

namespace datatest {

void DataTest::SetUp() {
    // A writable array is needed because mkdtemp replaces the six X characters in place.
    char pattern[] = "/tmp/tavrin_data_XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root_ = made;
    mkdir((root_ + "/Config").c_str(), 0755);
    mkdir((root_ + "/user").c_str(), 0755);
    eng::FileUtils::getInstance()->setResourceRoot(root_);
    eng::FileUtils::getInstance()->setWritablePath(root_ + "/user");
    // An earlier test may have left a settings store in memory; dropping it makes the next use
    // load from the new writable path.
    eng::UserDefault::destroyInstance();
    eng::AudioEngine::useRecordingBackend();
    eng::setLogQuiet(true);
    eng::setLogSink([this](eng::LogPriority, const std::string& line) { lines_.push_back(line); });
}

void DataTest::TearDown() {
    // Runs while the paths and the log sink are still set, so anything written or logged during
    // deletion stays inside this test.
    destroyGameSingletons();
    eng::NotificationCenter::destroyInstance();
    eng::UserDefault::destroyInstance();
    eng::FileUtils::getInstance()->setResourceRoot("");
    eng::FileUtils::getInstance()->setWritablePath("");
    eng::Director::reset();
    eng::setLogSink(nullptr);
    eng::setLogQuiet(false);
    const std::string command = "rm -rf '" + root_ + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << root_;
}

// ConfigDataCenter empties the JsonReader cache when it is deleted, so the reader goes after it.
void DataTest::destroyGameSingletons() {
    EntityMgr::destroyInstance();
    ConfigDataCenter::destroyInstance();
    SoundManage::destroyInstance();
    SaveManage::destroyInstance();
    JsonReader::destroyInstance();
}

void DataTest::writeAsset(const std::string& name, const std::string& text) const {
    // Folders on the way are made as needed.
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        // The result is ignored because a folder that already exists makes mkdir fail harmlessly.
        // "Ani/Test.json" creates <root>/Ani here.
        mkdir((root_ + "/" + name.substr(0, slash)).c_str(), 0755);
    }
    std::ofstream out(root_ + "/" + name, std::ios::binary | std::ios::trunc);
    out << text;
}

void DataTest::restartSettings() const { eng::UserDefault::destroyInstance(); }

size_t DataTest::logged(const std::string& part) const {
    size_t n = 0;
    // The comparison adds 0 or 1, so a line that holds the text twice still counts once.
    for (const std::string& line : lines_) n += line.find(part) != std::string::npos;
    return n;
}

}  // namespace datatest
