#pragma once
// The armature data files the game has added, by path, and the armatures
// they define, by name. Adding a file also loads the sprite sheets it names;
// removing it unloads the sheets it loaded (not those loaded by others).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"

namespace eng {

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // True when the file is (or already was) added. A missing or broken
    // file is logged and adds nothing.
    bool addArmatureFileInfo(const std::string& path);
    void removeArmatureFileInfo(const std::string& path);
    bool isArmatureFileInfoAdded(const std::string& path) const;

    // Null when no added file defines it. Armatures made from the data keep
    // it alive after their file is removed.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

private:
    struct FileInfo {
        std::vector<std::string> armatures;   // names this file registered
        std::vector<std::string> ownedSheets; // sheets this file loaded into the cache
    };

    ArmatureDataManager() = default;
    std::string keyFor(const std::string& path) const;

    std::map<std::string, FileInfo> files_;
    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
    std::map<std::string, int> sheetUsers_;  // sheet -> added files naming it that we loaded
};

}  // namespace eng
