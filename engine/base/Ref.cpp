/*
 * Counts an object's owners and deletes it when the last one lets go.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace eng {

Ref::Ref() = default;
Ref::~Ref() = default;

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
    if (referenceCount_ == 0) {
        logError("Ref::release on an object with no references left");
        return;
    }
    // The object may be gone after this, so touch no member afterwards.
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    // The count stays unchanged here.
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace eng
