#pragma once
// The vocabulary of message boxes that every form shares.
#include <map>
#include <string>

namespace eng {
class Ref;
}

// Which button of a message box was tapped.
enum MBCLICK_TYPE {
    MB_CLICK_YES = 0,
    MB_CLICK_NO = 1,
};

// One button or two.
enum MT_TYPE {
    MT_YES = 0,
    MT_YESNO = 1,
};

// Who hears the answer of a box: a plain function, or a member function of
// an engine object; the data pointer goes to whichever is called.
struct AlertHandler {
    using MemberCallback = void (eng::Ref::*)(MBCLICK_TYPE, void*);
    using PlainCallback = void (*)(MBCLICK_TYPE, void*);

    eng::Ref* target = nullptr;
    MemberCallback member = nullptr;
    PlainCallback plain = nullptr;
    void* data = nullptr;

    AlertHandler() = default;
    AlertHandler(PlainCallback callback, void* userData) : plain(callback), data(userData) {}
    template <class T>
    AlertHandler(T* object, void (T::*callback)(MBCLICK_TYPE, void*), void* userData)
        : target(object), member(static_cast<MemberCallback>(callback)), data(userData) {}

    // The plain callback if set, else the member one if a target is set.
    void call(MBCLICK_TYPE answer) const {
        if (plain) {
            plain(answer, data);
        } else if (target && member) {
            (target->*member)(answer, data);
        }
    }
};

// How a placeholder in a message is styled; no screen uses it yet.
struct FontStyle {
    std::string fontName;
    int fontSize = 0;
};

struct MessageBoxArg {
    explicit MessageBoxArg(const AlertHandler* handler) : alertHandler(handler) {}

    std::string text;
    const AlertHandler* alertHandler;
    MT_TYPE type = MT_YES;
    std::map<std::string, FontStyle> styles;
};
