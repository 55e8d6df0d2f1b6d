#pragma once
// Eases: wrap a timed action and bend its progress along a curve
// (EaseFunctions.h). The wrapped action keeps its duration.
//
//   node->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 1.0f)));
#include "engine/actions/ActionInterval.h"

namespace eng {

enum class EaseKind {
    In, Out, InOut,  // power curves with a rate
    ExponentialIn, ExponentialOut, ExponentialInOut,
    SineIn, SineOut, SineInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
    ElasticIn, ElasticOut, ElasticInOut,  // with a period
};

// The eased progress of `kind` at t; `parameter` is the rate or period.
float applyEase(EaseKind kind, float t, float parameter);
// The curve that plays `kind` backwards (in <-> out).
EaseKind reverseEase(EaseKind kind);

class ActionEase : public ActionInterval {
public:
    static ActionEase* create(FiniteTimeAction* action, EaseKind kind, float parameter = 0);
    bool init(FiniteTimeAction* action, EaseKind kind, float parameter);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    ActionEase* clone() const override;
    // The reversed action with the mirrored curve; null if the action has no reverse.
    ActionEase* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_; }
    EaseKind getKind() const { return kind_; }
    float getParameter() const { return parameter_; }

private:
    FiniteTimeAction* inner_ = nullptr;  // retained
    EaseKind kind_ = EaseKind::In;
    float parameter_ = 0;
};

// Named eases, so that call sites read like the curve they want.
#define ENG_DECLARE_EASE(Name, Kind)                                                       \
    class Name : public ActionEase {                                                       \
    public:                                                                                \
        static ActionEase* create(FiniteTimeAction* action) {                              \
            return ActionEase::create(action, EaseKind::Kind, 0);                          \
        }                                                                                  \
    };
#define ENG_DECLARE_EASE_WITH(Name, Kind, Param, Default)                                  \
    class Name : public ActionEase {                                                       \
    public:                                                                                \
        static ActionEase* create(FiniteTimeAction* action, float Param = Default) {       \
            return ActionEase::create(action, EaseKind::Kind, Param);                      \
        }                                                                                  \
    };

ENG_DECLARE_EASE_WITH(EaseIn, In, rate, 2.0f)
ENG_DECLARE_EASE_WITH(EaseOut, Out, rate, 2.0f)
ENG_DECLARE_EASE_WITH(EaseInOut, InOut, rate, 2.0f)
ENG_DECLARE_EASE(EaseExponentialIn, ExponentialIn)
ENG_DECLARE_EASE(EaseExponentialOut, ExponentialOut)
ENG_DECLARE_EASE(EaseExponentialInOut, ExponentialInOut)
ENG_DECLARE_EASE(EaseSineIn, SineIn)
ENG_DECLARE_EASE(EaseSineOut, SineOut)
ENG_DECLARE_EASE(EaseSineInOut, SineInOut)
ENG_DECLARE_EASE(EaseBackIn, BackIn)
ENG_DECLARE_EASE(EaseBackOut, BackOut)
ENG_DECLARE_EASE(EaseBackInOut, BackInOut)
ENG_DECLARE_EASE(EaseBounceIn, BounceIn)
ENG_DECLARE_EASE(EaseBounceOut, BounceOut)
ENG_DECLARE_EASE(EaseBounceInOut, BounceInOut)
ENG_DECLARE_EASE_WITH(EaseElasticIn, ElasticIn, period, 0.3f)
ENG_DECLARE_EASE_WITH(EaseElasticOut, ElasticOut, period, 0.3f)
ENG_DECLARE_EASE_WITH(EaseElasticInOut, ElasticInOut, period, 0.3f)

#undef ENG_DECLARE_EASE
#undef ENG_DECLARE_EASE_WITH

}  // namespace eng
