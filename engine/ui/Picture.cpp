#include "engine/ui/Picture.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"

namespace eng::ui {
namespace {

bool loadLocalPicture(const std::string& name, const std::string& owner, Picture& out) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        logError("UI '%s': picture file '%s' not found", owner.c_str(), name.c_str());
        return false;
    }
    RefPtr<Image> image(Image::createWithFile(path));
    Texture2D* texture = image ? Texture2D::createWithImage(image.get()) : nullptr;
    if (!texture) {
        logError("UI '%s': picture file '%s' could not be read", owner.c_str(), name.c_str());
        return false;
    }
    out.texture = texture;
    out.rect = Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    out.rotated = false;
    out.size = texture->getContentSize();
    return true;
}

bool loadFramePicture(const std::string& name, const std::string& owner, Picture&) {
    logError("UI '%s': sprite frame '%s' not found", owner.c_str(), name.c_str());
    return false;
}

}  // namespace

bool loadPicture(const std::string& name, TextureResType type, const std::string& owner, Picture& out) {
    out = Picture();
    out.name = name;
    out.type = type;
    if (name.empty()) return false;
    return type == TextureResType::PLIST ? loadFramePicture(name, owner, out)
                                         : loadLocalPicture(name, owner, out);
}

}  // namespace eng::ui
