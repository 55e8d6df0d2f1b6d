/*
 * Keeps a registry of armature files by resolved path and of their armatures by name, and ties the
 * lifetime of sprite sheets to the files that need them. Adding reads and parses the file, loads
 * the sheets it names and registers its armatures; removing undoes just what that add recorded.
 * Sheets are counted across files, so a shared one is unloaded with its last user.
 */
#include "engine/anim/ArmatureDataManager.h"

#include <algorithm>

#include "engine/anim/AnimFiles.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace eng {

namespace {
ArmatureDataManager* g_instance = nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!g_instance) g_instance = new ArmatureDataManager();
    return g_instance;
}

void ArmatureDataManager::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// Uses the resolved path so that different spellings of one file share an entry; a path that
// cannot be resolved stands for itself.
std::string ArmatureDataManager::keyFor(const std::string& path) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

bool ArmatureDataManager::isArmatureFileInfoAdded(const std::string& path) const {
    return files_.count(keyFor(path)) > 0;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    const std::string key = keyFor(path);
    // Adds are not counted: however often a file was added, one remove takes it out.
    if (files_.count(key)) return true;
    std::string text, fullPath;
    if (!readAnimFile(path, text, fullPath)) {
        logError("ArmatureDataManager: cannot read \"%s\"", path.c_str());
        return false;
    }
    ArmatureFileData file;
    std::vector<std::string> problems;
    const bool usable = parseArmatureFile(text, file, problems);
    for (const std::string& p : problems) logError("ArmatureDataManager: %s: %s", path.c_str(), p.c_str());
    if (!usable) {
        logError("ArmatureDataManager: \"%s\" is not an armature file; nothing added", path.c_str());
        return false;
    }
    FileInfo info;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const std::string& sheet : file.sheets) {
        const std::string sheetPath = besideFile(fullPath, sheet);
        auto users = sheetUsers_.find(sheetPath);
        if (users != sheetUsers_.end()) {
            // This manager already loaded the sheet. If files A and B both name it, the count is
            // 2; removing A leaves 1, and removing B then unloads it.
            ++users->second;
            info.ownedSheets.push_back(sheetPath);
        } else if (!cache->isSpriteFramesWithFileLoaded(sheetPath)) {
            // Recorded only when loaded here: a sheet the cache already had from elsewhere gets no
            // entry, so removal leaves it loaded.
            if (cache->addSpriteFramesWithFile(sheetPath)) {
                sheetUsers_[sheetPath] = 1;
                info.ownedSheets.push_back(sheetPath);
            }
        }
    }
    for (const auto& armature : file.armatures) {
        if (armatures_.count(armature->name)) {
            logError("ArmatureDataManager: %s: armature \"%s\" is already added from another file; keeping that one",
                     path.c_str(), armature->name.c_str());
            // The name is not put in `info`, so removing this file does not erase the armature
            // that was kept.
            continue;
        }
        armatures_[armature->name] = armature;
        info.armatures.push_back(armature->name);
    }
    files_[key] = std::move(info);
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
    auto it = files_.find(keyFor(path));
    if (it == files_.end()) return;
    for (const std::string& name : it->second.armatures) armatures_.erase(name);
    for (const std::string& sheet : it->second.ownedSheets) {
        auto users = sheetUsers_.find(sheet);
        if (users == sheetUsers_.end()) continue;
        if (--users->second <= 0) {
            SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
            sheetUsers_.erase(users);
        }
    }
    files_.erase(it);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

}  // namespace eng
