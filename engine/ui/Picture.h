#pragma once
// A picture a widget shows: a sprite frame (the whole texture for a local
// file, the sheet's rectangle for a sprite-sheet frame) and its name.
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

struct Picture {
    std::string name;
    TextureResType type = TextureResType::LOCAL;
    RefPtr<SpriteFrame> frame;
    Size size;  // the picture's own (untrimmed) size in points

    bool isLoaded() const { return static_cast<bool>(frame); }
};

// Finds and loads a picture: a local file through the texture cache, a
// frame from the sprite-frame cache. A missing file or frame is logged
// (naming `owner`, the widget asking) and leaves `out` empty with false.
bool loadPicture(const std::string& name, TextureResType type, const std::string& owner, Picture& out);

}  // namespace eng::ui
