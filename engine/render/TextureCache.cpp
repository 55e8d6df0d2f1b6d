#include "engine/render/TextureCache.h"

namespace eng {

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;
void TextureCache::removeUnusedTextures() {}

}  // namespace eng
