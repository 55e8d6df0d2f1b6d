/*
 * Maps resolved file paths, or keys chosen by the caller, to textures held by raw pointer. Loading
 * looks in the map first and decodes only on a miss; a failed load stores nothing, so the next
 * call tries again. The map does not count references itself, so each insertion is paired with a
 * retain() and each removal with a release().
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/AssetPath.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace eng {

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() { removeAllTextures(); }

std::string TextureCache::keyFor(const std::string& file) const { return resolveAssetPath(file); }

Texture2D* TextureCache::addImage(const std::string& file) {
    if (file.empty()) {
        logError("TextureCache: no file name given");
        return nullptr;
    }
    const std::string key = keyFor(file);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    Image* image = Image::createWithFile(key);
    if (!image) {
        logError("TextureCache: cannot load \"%s\"", file.c_str());
        return nullptr;
    }
    return addImage(image, key);
}

// When the key is taken, the texture already there is returned and the image is ignored.
Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image) return nullptr;
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    // This is the cache's own reference, the one the remove methods give back.
    texture->retain();
    textures_.emplace(key, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = textures_.find(keyFor(file));
    return it == textures_.end() ? nullptr : it->second;
}

// Searches by pointer, as the key is not known. Other holders keep the texture alive, but a later
// addImage() for the same file loads a new one.
void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            texture->release();
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& file) {
    auto it = textures_.find(keyFor(file));
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference. Of two textures with counts 1 and 3, only the
        // first goes.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            // erase() returns the next entry; the old iterator is no longer valid.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

}  // namespace eng
