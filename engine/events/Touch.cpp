/*
 * Starts a touch with its three locations equal, so the delta is zero until moveTo() shifts them.
 */
#include "engine/events/Touch.h"

namespace eng {

Touch* Touch::create(int id, const Vec2& start) { return createAndInit(new Touch(), id, start); }

bool Touch::init(int id, const Vec2& start) {
    id_ = id;
    location_ = previous_ = start_ = start;
    return true;
}

void Touch::moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
}

}  // namespace eng
