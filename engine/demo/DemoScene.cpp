#include "engine/demo/Demo.h"

#include "engine/scene/Scene.h"

namespace eng {

Scene* createDemoScene() {
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    addUiDemo(scene);
    addAnimDemo(scene);
    return scene;
}

}  // namespace eng
