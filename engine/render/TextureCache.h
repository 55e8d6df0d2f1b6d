#pragma once
// Textures by file, loaded once. The cache holds one reference to each of
// its textures; sprites and program states hold their own. A texture that
// only the cache still holds is "unused" and goes with removeUnusedTextures().
#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace eng {

class Image;
class Texture2D;

class TextureCache : public Ref {
public:
    TextureCache();
    ~TextureCache() override;

    // Loads a PNG or JPEG file (resolved against the asset root) or returns
    // the texture already loaded from it. Null and a log line when the file
    // is missing or broken.
    Texture2D* addImage(const std::string& file);
    // A texture of a decoded image under a key of the caller's choice.
    Texture2D* addImage(Image* image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& file) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& file);
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    std::string keyFor(const std::string& file) const;

    std::map<std::string, Texture2D*> textures_;
};

}  // namespace eng
