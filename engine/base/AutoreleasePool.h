#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class Ref;

// Holds one reference per autorelease() call and drops them all when drained.
// The director drains the pool once at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every object added so far; objects autoreleased while
    // draining are kept for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace eng
