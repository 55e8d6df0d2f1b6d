#pragma once
// Textures by file path, loaded once.
#include "engine/base/Ref.h"

namespace eng {

class TextureCache : public Ref {
public:
    TextureCache();
    ~TextureCache() override;
    void removeUnusedTextures();
};

}  // namespace eng
