#pragma once
// The player's settings: booleans, integers, floats and strings by key,
// kept in memory and written to "UserDefault.json" in the writable folder
// by flush() (see SettingsFile.h for the format, AtomicFile.h for how it
// is written). Unflushed changes are flushed when the store is destroyed.
//
// Loading never loses the player's data: a file that cannot be read as
// settings is logged, renamed to "UserDefault.json.bad" and the store
// starts empty; the next flush writes a fresh file beside it.
#include <string>

#include "engine/files/SettingsFile.h"

namespace eng {

class UserDefault {
public:
    static constexpr const char* FILE_NAME = "UserDefault.json";

    // The store of the writable folder, loaded on first use.
    static UserDefault* getInstance();
    // Flushes and deletes it; the next getInstance() loads the file again.
    static void destroyInstance();

    // A store backed by the given file (loaded now).
    explicit UserDefault(std::string filePath);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // Reads give the default when the key is absent or holds another kind
    // of value; integers and floats convert into each other.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string()) const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    // A non-finite number is logged and not stored.
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes the values if anything changed since the last flush. False
    // when the write failed; the values stay in memory and the next flush
    // tries again.
    bool flush();
    bool hasUnflushedChanges() const { return dirty_; }
    const std::string& getFilePath() const { return filePath_; }

private:
    void load();
    void set(const std::string& key, SettingValue value);
    void keepBadFileAside(const std::string& content, const std::string& reason);

    std::string filePath_;
    SettingsMap values_;
    bool dirty_ = false;
    // Set when the file on disk could be the only copy of the player's data
    // and could not be read: flushes then refuse to replace it.
    bool fileProtected_ = false;
};

}  // namespace eng
