#pragma once
#include "engine/scene/Node.h"

namespace eng {

// A full-screen container; like a scene it is positioned by its corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace eng
