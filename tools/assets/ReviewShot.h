#pragma once
// The review tools' one way to take a picture: show a scene on the headless
// view, let it draw once and save the frame as a PNG.
#include <cstdio>
#include <string>

#include "engine/platform/GLView.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace review {

inline bool showAndSave(eng::Scene* scene, const std::string& out, const char* tool) {
    eng::Director* director = eng::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    director->step(0.0f);  // scene change
    director->step(0.0f);  // draw

    eng::GLView* view = director->getOpenGLView();
    view->makeCurrent();
    const eng::Size frame = view->getFrameSize();
    eng::Image* image = eng::captureFramebuffer(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!image || !image->saveToPNG(out, false)) return false;
    std::printf("%s: %s\n", tool, out.c_str());
    return true;
}

}  // namespace review
