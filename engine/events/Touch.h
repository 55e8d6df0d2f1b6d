#pragma once
// One finger on the screen, from the moment it goes down until it lifts.
// Locations are in design units, y up.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace eng {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& start);

    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // The finger moved: the current location becomes the previous one.
    void moveTo(const Vec2& location);

    bool init(int id, const Vec2& start);

private:
    Touch() = default;

    int id_ = 0;
    Vec2 location_, previous_, start_;
};

}  // namespace eng
