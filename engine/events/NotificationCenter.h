#pragma once
// Named broadcasts between forms and widgets that do not know each other.
//
// An observer is a (target, name) pair with a callback. Posting a name calls
// every observer of that name at once, on the calling (game) thread, in the
// order they were added. The list may change while a post is running:
//   - an observer removed during the post is not called afterwards,
//   - an observer added during the post is first called by the next post,
//   - adding the same (target, name) twice keeps the first one only,
// so a form that closes itself from a handler never gets a call after it died.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// The callback gets the object handed to the post (null when none).
using NotificationCallback = std::function<void(Ref* object)>;

class NotificationCenter {
public:
    static NotificationCenter* getInstance();
    // Drops every observer; the next getInstance() starts empty.
    static void destroyInstance();

    // `target` only identifies the observer (any pointer, usually `this`).
    // With a non-null `sender`, the observer only hears posts that carry
    // that object.
    void addObserver(const void* target, NotificationCallback callback, const std::string& name,
                     Ref* sender = nullptr);
    template <class T>
    void addObserver(T* target, void (T::*method)(Ref*), const std::string& name, Ref* sender = nullptr) {
        addObserver(static_cast<const void*>(target), [target, method](Ref* o) { (target->*method)(o); }, name,
                    sender);
    }

    void removeObserver(const void* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(const void* target);

    void postNotification(const std::string& name, Ref* object = nullptr);

    bool hasObserver(const void* target, const std::string& name) const;
    size_t getObserverCount() const { return observers_.size(); }

private:
    struct Observer {
        const void* target;
        std::string name;
        Ref* sender;
        NotificationCallback callback;
        bool alive = true;
    };

    NotificationCenter() = default;
    ~NotificationCenter();

    // Shared so that a post in progress keeps the observers it is walking
    // alive while callbacks remove them from the list.
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace eng
