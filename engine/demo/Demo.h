#pragma once
// A small showcase scene of the engine: sprites, a colour layer, a running
// action, a layout with widgets, an armature and a particle system.
// `tavrin --demo` shows it.
namespace eng {

class Node;
class Scene;

Scene* createDemoScene();
// Each adds its part of the showcase to the scene.
void addUiDemo(Node* scene);
void addAnimDemo(Node* scene);

}  // namespace eng
