#pragma once
#include "engine/scene/Node.h"

namespace eng {

// The root of what is on screen: the size of the design area, anchored in
// the middle but positioned by its lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace eng
