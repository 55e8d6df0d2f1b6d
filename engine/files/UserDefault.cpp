/*
 * Keeps the player's settings in memory as typed values and saves them to one file. The
 * constructor loads the file, the getters and setters work on the map alone, and flush() writes
 * the whole map back when dirty_ says something changed; the destructor flushes too. When the file
 * can neither be read nor kept aside, fileProtected_ blocks saving, so that an empty store does
 * not replace the player's data. Getters fall back to the caller's default when a key is absent or
 * its value does not suit the type asked for.
 */
#include "engine/files/UserDefault.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileUtils.h"

namespace eng {
namespace {

UserDefault* g_userDefault = nullptr;

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool readFile(const std::string& path, std::string& out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[16 * 1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, n);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    // The path is fixed here for the life of the instance, so a writable folder set with FileUtils
    // afterwards has no effect on it. The folder ends with '/', so the name can simply be
    // appended.
    if (!g_userDefault) g_userDefault = new UserDefault(FileUtils::getInstance()->getWritablePath() + FILE_NAME);
    return g_userDefault;
}

void UserDefault::destroyInstance() {
    // The destructor flushes, and that may call FileUtils::getInstance(), which creates the object
    // anew if it was destroyed before this one.
    delete g_userDefault;
    g_userDefault = nullptr;
}

UserDefault::UserDefault(std::string filePath) : filePath_(std::move(filePath)) { load(); }

UserDefault::~UserDefault() { flush(); }

// --- loading ---------------------------------------------------------------------

void UserDefault::load() {
    values_.clear();
    dirty_ = false;
    fileProtected_ = false;
    const std::string temp = filePath_ + ".tmp";
    if (exists(temp)) {
        // A write that was cut short; the settings file itself is whole.
        log("UserDefault: removing \"%s\" left by an interrupted write", temp.c_str());
        ::unlink(temp.c_str());
    }
    if (!exists(filePath_)) return;  // first run
    std::string text;
    if (!readFile(filePath_, text)) {
        // The file may be fine and only unreadable right now: leave it be,
        // and do not write over it from an empty store.
        logError("UserDefault: cannot read \"%s\": %s; starting with no settings, which will not be saved",
                 filePath_.c_str(), std::strerror(errno));
        fileProtected_ = true;
        return;
    }
    std::string error;
    // dirty_ stays false here even when the text is bad, so an empty store is not written until a
    // setting changes.
    if (!parseSettings(text, values_, error)) keepBadFileAside(text, error);
}

void UserDefault::keepBadFileAside(const std::string& content, const std::string& reason) {
    const std::string bad = filePath_ + ".bad";
    logError("UserDefault: \"%s\" is not a settings file (%s); it is kept as \"%s\" and the settings start empty",
             filePath_.c_str(), reason.c_str(), bad.c_str());
    values_.clear();
    // The rename takes the bad file out of the way and replaces an older ".bad" file. The next
    // save then creates a new settings file.
    if (::rename(filePath_.c_str(), bad.c_str()) == 0) return;
    logError("UserDefault: cannot rename it to \"%s\": %s; copying it instead", bad.c_str(), std::strerror(errno));
    // The original is still in place in this case, but a later save may replace it, since its
    // content is now in the copy.
    if (writeFileAtomically(bad, content.data(), content.size())) return;
    // No copy anywhere: the only one must not be written over.
    logError("UserDefault: no copy of \"%s\" could be made; the settings will not be saved", filePath_.c_str());
    fileProtected_ = true;
}

// --- reading -------------------------------------------------------------------

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    // Another type gives the default and is not converted: a stored integer 1 does not read as
    // true.
    if (it == values_.end() || it->second.type != SettingValue::Type::Bool) return defaultValue;
    return it->second.boolValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const SettingValue& v = it->second;
    if (v.type == SettingValue::Type::Int) {
        // A whole number from the file that an int cannot hold is as unusable
        // as a float out of range: wrapping it would hand out a made-up value.
        if (v.intValue < INT_MIN || v.intValue > INT_MAX) return defaultValue;
        return static_cast<int>(v.intValue);
    }
    // The range is checked before the cast, because converting a double that does not fit an int
    // is undefined. The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2, while 3e9 gives
    // the default.
    if (v.type == SettingValue::Type::Float && std::isfinite(v.floatValue) && std::fabs(v.floatValue) < 2147483647.0) {
        return static_cast<int>(v.floatValue);
    }
    return defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const SettingValue& v = it->second;
    if (v.type == SettingValue::Type::Float) return v.floatValue;
    // A setting written by hand as 1 is stored as an integer, yet it still has to work where a
    // float is asked for.
    if (v.type == SettingValue::Type::Int) return static_cast<double>(v.intValue);
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.type != SettingValue::Type::String) return defaultValue;
    return it->second.stringValue;
}

// --- writing ---------------------------------------------------------------------

void UserDefault::set(const std::string& key, SettingValue value) {
    auto it = values_.find(key);
    // The comparison includes the type, so storing the float 1.0 over the integer 1 does count as
    // a change.
    if (it != values_.end() && it->second == value) return;  // nothing to write
    values_[key] = std::move(value);
    dirty_ = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, SettingValue::ofBool(value)); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, SettingValue::ofInt(value)); }

// The float is widened exactly: 0.1f is stored as about 0.100000001490116, and getFloatForKey()
// narrows it back to the same float.
void UserDefault::setFloatForKey(const std::string& key, float value) { setDoubleForKey(key, value); }

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    // JSON has no form for infinity or NaN. The value stored earlier under the key, if there is
    // one, stays.
    if (!std::isfinite(value)) {
        logError("UserDefault: \"%s\" cannot hold %f; the value is not stored", key.c_str(), value);
        return;
    }
    set(key, SettingValue::ofFloat(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, SettingValue::ofString(value));
}

void UserDefault::deleteValueForKey(const std::string& key) {
    // erase() returns the number of entries removed, so deleting an absent key does not cause a
    // write.
    if (values_.erase(key)) dirty_ = true;
}

bool UserDefault::flush() {
    // This comes before the protection check, so a protected store with no changes reports success
    // and logs nothing.
    if (!dirty_) return true;
    if (fileProtected_) {
        logError("UserDefault: not writing \"%s\": it could not be read or kept aside", filePath_.c_str());
        return false;
    }
    const std::string folder = folderOf(filePath_);
    // The folder may have gone since the path was worked out, so it is created again if needed
    // before the write.
    if (!folder.empty() && !FileUtils::getInstance()->createDirectory(folder)) {
        logError("UserDefault: cannot create the folder \"%s\"; the settings stay in memory", folder.c_str());
        return false;
    }
    const std::string text = serializeSettings(values_);
    if (!writeFileAtomically(filePath_, text.data(), text.size())) return false;
    // Cleared only after the write succeeded; on each failure above it stays set, and the next
    // flush() tries again.
    dirty_ = false;
    return true;
}

}  // namespace eng
