#pragma once
// A picture a widget shows: a texture and the rectangle of it that is the
// picture (the whole texture for a local file, a frame's rectangle for a
// sprite-sheet frame).
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

struct Picture {
    std::string name;
    TextureResType type = TextureResType::LOCAL;
    RefPtr<Texture2D> texture;
    Rect rect;             // in texture pixels, origin top-left
    bool rotated = false;  // stored turned 90 degrees in its sheet
    Size size;             // the picture's size in points

    bool isLoaded() const { return static_cast<bool>(texture); }
};

// Finds and loads a picture. A missing file or frame is logged (naming
// `owner`, the widget asking) and leaves `out` empty with false.
bool loadPicture(const std::string& name, TextureResType type, const std::string& owner, Picture& out);

}  // namespace eng::ui
