#pragma once
// Lazily created single instances of the game's services.
//
// instance() builds the object the first time it is asked for and never
// autoreleases or retains it, even in the reference-counted flavour: a
// singleton lives until the game controller's destructor deletes it.
#include "engine/base/Ref.h"

namespace qiv {

// The plain flavour's base: nothing but a virtual destructor.
class SingletonBase {
public:
    virtual ~SingletonBase() = default;
};

// The reference-counted flavour derives from the engine's object base; it
// exists so a singleton can be the target of scheduled callbacks and
// observers like any other engine object.
class RefSingletonBase : public eng::Ref {
public:
    RefSingletonBase() = default;
};

template <class T, class B>
class Singleton : public B {
public:
    static T* instance() {
        if (!sm_pInst) sm_pInst = new T();
        return sm_pInst;
    }
    // Deletes the instance if there is one, through its virtual destructor.
    static void destroyInstance() {
        if (!sm_pInst) return;
        delete sm_pInst;
        sm_pInst = nullptr;
    }
    static bool hasInstance() { return sm_pInst != nullptr; }

    static T* sm_pInst;

protected:
    Singleton() = default;
    ~Singleton() override = default;
};

template <class T, class B>
T* Singleton<T, B>::sm_pInst = nullptr;

}  // namespace qiv
