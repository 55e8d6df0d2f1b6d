// Renders every UI layout of the asset root through the engine, headless,
// one page each, as a 640 x 960 screen shows it: the review gallery's
// layout pages. The file name is written in the corner of each page.
//
//   render_layouts OUT_DIR [RESOURCES_DIR]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ReviewShot.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kWidth = 640, kHeight = 960;

// Layout files are the JSON files of UI/ with a "root" widget.
std::vector<std::string> layoutFiles(const std::string& root) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/UI", ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string text = eng::FileUtils::getInstance()->getStringFromFile(entry.path().string());
        if (text.find("\"root\"") != std::string::npos) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool renderLayout(const std::string& name, const std::string& outDir) {
    eng::ui::Widget* layout = eng::ui::loadLayout(name);
    if (!layout) return false;
    eng::Scene* scene = eng::Scene::create();
    // A checker-free mid grey shows what is transparent.
    scene->addChild(eng::LayerColor::create(eng::Color4B(120, 128, 136, 255), kWidth, kHeight));
    scene->addChild(layout);
    if (eng::ui::Text* label = eng::ui::Text::create(name, "", 22)) {
        label->setAnchorPoint(eng::Vec2(0, 0));
        label->setPosition(eng::Vec2(8, 8));
        label->setTextColor(eng::Color4B(255, 255, 255, 255));
        scene->addChild(label, 1000);
    }
    const std::string out = outDir + "/layout_" + std::filesystem::path(name).stem().string() + ".png";
    return review::showAndSave(scene, out, "render_layouts");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_layouts OUT_DIR [RESOURCES_DIR]\n");
        return 2;
    }
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (argc > 2) files->setResourceRoot(argv[2]);
    files->addSearchPath("UI");
    files->addSearchPath("Ani");
    files->addSearchPath("Config");
    eng::HeadlessGLView* view = eng::HeadlessGLView::create(kWidth, kHeight);
    if (!view) return 1;
    view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::EXACT_FIT);
    eng::Director::getInstance()->setOpenGLView(view);
    const std::string root = argc > 2 ? argv[2] : files->getResourceRoot();
    int failures = 0;
    for (const std::string& name : layoutFiles(root)) {
        if (!renderLayout(name, argv[1])) {
            eng::logError("render_layouts: %s failed", name.c_str());
            ++failures;
        }
    }
    eng::Director::reset();
    eng::SpriteFrameCache::destroyInstance();
    return failures ? 1 : 0;
}
