// Renders the front door's moving assets headless, for review: the home
// screen's start animation over the title scene, the loading animation over
// the logo screen's background, and the message box with a question, each as
// a row of moments in one picture per subject.
//
//   render_front OUT_DIR
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"

namespace {

constexpr int kWidth = 640, kHeight = 960;

// Builds the scene, then saves a frame at each of the given times.
bool renderMoments(const std::string& out, const std::function<void(eng::Scene*)>& build,
                   const std::vector<float>& times) {
    // The times must be in ascending order, because the clock only moves forward. A time earlier
    // than the last one would be captured at the moment already reached. Both calls after the
    // first find a running scene and replace it.
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    build(scene);
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    // This step adds no time, so the clock below starts at 0 with the scene already handed to the
    // director.
    director->step(0);
    float now = 0;
    int index = 0;
    for (float t : times) {
        // Adding up steps of 1/60 leaves rounding errors, and the tolerance keeps a tiny remainder
        // from causing one more step. Going from 0.1 to 0.25 takes about nine steps. A time of 0
        // takes none.
        while (now + 1e-4f < t) {
            // The last step is cut short to land on the wanted time: for 0.04 the steps are 1/60,
            // 1/60 and about 0.0067.
            const float dt = std::min(1.0f / 60, t - now);
            director->step(dt);
            now += dt;
        }
        // The clock stays on the wanted moment here, and a time of 0 still gets a step of its own
        // right before the capture.
        director->step(0);
        director->getOpenGLView()->makeCurrent();
        eng::RefPtr<eng::Image> image(eng::captureFramebuffer(kWidth, kHeight));
        char name[64];
        std::snprintf(name, sizeof name, "_%02d.png", index++);
        // The first failed capture or save ends this subject, and the pictures saved before it
        // stay on disk. Names count from zero, as in OUT_DIR/start_00.png.
        if (!image || !image->saveToPNG(out + name, false)) return false;
    }
    std::printf("render_front: %s_*.png\n", out.c_str());
    return true;
}

// Needs the armature data that main registers, since the armature is created by name. The z-order
// of 10 keeps it above the title or background, which are added without one.
eng::Armature* playArmature(eng::Scene* scene, const char* movement, float x, float y) {
    eng::Armature* armature = eng::Armature::create("GameAnimation");
    if (!armature) return nullptr;
    armature->setPosition(x, y);
    scene->addChild(armature, 10);
    armature->getAnimation()->play(movement, -1, -1);
    return armature;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_front OUT_DIR\n");
        return 2;
    }
    // Used only as a prefix for the file names; nothing here creates the directory.
    const std::string dir = argv[1];
    eng::FileUtils* files = eng::FileUtils::getInstance();
    for (const char* path : {"UI", "Ani", "Config"}) files->addSearchPath(path);
    eng::HeadlessGLView* view = eng::HeadlessGLView::create(kWidth, kHeight);
    if (!view) return 1;
    view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::EXACT_FIT);
    eng::Director::getInstance()->setOpenGLView(view);
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo("Ani/GameAnimation.json");

    bool ok = renderMoments(dir + "/start", [](eng::Scene* scene) {
        if (auto* title = eng::SkeletonAnimation::create("Ani/zhujiemian.json", "zhujiemian.atlas")) {
            title->setPosition(kWidth / 2, kHeight / 2);
            title->setAnimation(0, "animation", true);
            scene->addChild(title);
        }
        playArmature(scene, "Ani_start", 320, 230);
    }, {0.1f, 0.25f, 0.5f, 0.7f, 0.9f, 1.1f, 1.3f});
    // "&& ok" comes after the call, so this subject is rendered even when the one before it
    // failed, while the exit code still reports the failure.
    ok = renderMoments(dir + "/load", [](eng::Scene* scene) {
        if (auto* bg = eng::Sprite::create("Ani/bg_640x960.jpg")) {
            bg->setPosition(kWidth / 2, kHeight / 2);
            scene->addChild(bg);
        }
        playArmature(scene, "Ani_load", 320, kHeight * 0.28f);
    }, {0.0f, 0.25f, 0.5f, 0.75f}) && ok;
    ok = renderMoments(dir + "/message", [](eng::Scene* scene) {
        eng::ui::Widget* box = eng::ui::loadLayout("UI_MessageBox.json");
        if (!box) return;
        if (auto* label = dynamic_cast<eng::ui::Text*>(eng::ui::seekWidgetByName(box, "Label_text")))
            label->setString("Leave the hospital and go home?");
        scene->addChild(box);
    }, {0.0f}) && ok;
    // The director is reset before the animation and frame caches are destroyed, the same order as
    // in the teardown of FrontAssetsTest.
    eng::Director::reset();
    eng::ArmatureDataManager::destroyInstance();
    eng::SpriteFrameCache::destroyInstance();
    return ok ? 0 : 1;
}
