// Feeds arbitrary bytes to the settings parser. Whatever it accepts must
// write back out and parse again to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/files/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::SettingsMap values;
    std::string error;
    if (!eng::parseSettings(text, values, error)) {
        if (!values.empty()) std::abort();  // a rejected file leaves nothing behind
        return 0;
    }
    eng::SettingsMap again;
    if (!eng::parseSettings(eng::serializeSettings(values), again, error)) std::abort();
    if (again.size() != values.size()) std::abort();
    for (const auto& [key, value] : values) {
        auto it = again.find(key);
        if (it == again.end()) std::abort();
        // Floats go through text and may lose their last bit; kinds must hold.
        if (it->second.type != value.type) std::abort();
        if (value.type != eng::SettingValue::Type::Float && it->second != value) std::abort();
    }
    return 0;
}
