#pragma once
// Animations, headless: changes take their final values at once; completions and did-stop calls
// run when the loop clock has passed delay + duration (× repeats), with finished = true, or
// earlier with finished = false when the animation is cut short. Every animation is recorded
// (AnimationRecorder.h) so tests can read what was asked for.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace pf::ui {

class View;

enum class AnimationCurve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

// View animation options; the curve sits in bits 16-19 and the transition in bits 20-23.
enum AnimationOptions : unsigned {
    AnimationOptionNone = 0,
    AllowUserInteraction = 1u << 1,
    BeginFromCurrentState = 1u << 2,
    RepeatAnimation = 1u << 3,
    Autoreverse = 1u << 4,
    CurveEaseInOut = 0u << 16,
    CurveEaseIn = 1u << 16,
    CurveEaseOut = 2u << 16,
    CurveLinear = 3u << 16,
    TransitionFlipFromLeft = 1u << 20,
    TransitionFlipFromRight = 2u << 20,
    TransitionCurlUp = 3u << 20,
    TransitionCurlDown = 4u << 20,
    TransitionCrossDissolve = 5u << 20,
    TransitionFlipFromTop = 6u << 20,
    TransitionFlipFromBottom = 7u << 20,
};
AnimationCurve curveOf(unsigned options);

using AnimationCompletion = std::function<void(bool finished)>;

// Block animations. `target`, when given, is the view whose properties change: a later
// begin-from-current-state animation of the same view cuts this one short, and so does removing
// the view's animations.
int animate(double duration, double delay, unsigned options, const std::function<void()>& changes,
            AnimationCompletion completion = {}, View* target = nullptr);
int animate(double duration, const std::function<void()>& changes, AnimationCompletion completion = {},
            View* target = nullptr);

// View transitions: the completion runs only when the transition finished.
int transitionWithView(View& view, double duration, unsigned options, const std::function<void()>& changes,
                       AnimationCompletion completion = {});

// Named begin/commit animations. Changes made between the two apply at once; the did-stop call
// gets the name and whether it finished.
void beginAnimations(const std::string& name);
void setAnimationDuration(double seconds);
void setAnimationDelay(double seconds);
void setAnimationCurve(AnimationCurve curve);
void setAnimationDidStop(std::function<void(const std::string& name, bool finished)> didStop);
int commitAnimations();

// Layer animations by key: basic (from / to / by), key-frame (values at key times) and layer
// transitions (type and subtype).
struct LayerAnimation {
    enum class Kind { Basic, Keyframe, Transition };
    // "The largest float": repeats until removed.
    static constexpr double forever = std::numeric_limits<float>::max();

    Kind kind = Kind::Basic;
    std::string keyPath;
    std::optional<Value> fromValue, toValue, byValue;
    std::vector<Value> values;
    std::vector<double> keyTimes;
    std::string calculationMode;          // key-frame: "linear", "discrete", "paced"
    std::string type, subtype;            // transitions: "moveIn", "reveal", "push", "cube"; "fromTop", ...
    double duration = 0.25;
    AnimationCurve timing = AnimationCurve::Linear;
    double repeatCount = 0;
    bool autoreverses = false;
    bool cumulative = false;
    bool fillForwards = false;
    bool removedOnCompletion = true;
    std::function<void()> didStart;
    AnimationCompletion didStop;

    static LayerAnimation basic(std::string keyPath);
    static LayerAnimation keyframe(std::string keyPath);
    static LayerAnimation transition(std::string type, std::string subtype = {});
    // Loop seconds from start to the natural end; infinite for forever repeats.
    double totalTime() const;
};

// Adding under a key already in flight on the view replaces that animation (cut short).
int addAnimation(View& view, LayerAnimation animation, const std::string& key);
// The animation the view holds under the key (in flight, or kept because it is not removed on
// completion), if any.
const LayerAnimation* animationForKey(const View& view, const std::string& key);
std::vector<std::string> animationKeys(const View& view);
void removeAnimationForKey(View& view, const std::string& key);
// Cuts short the view's layer and targeted block animations.
void removeAllAnimations(View& view);
// For a view being destroyed: its forever-repeating animations stop without calling back, and
// nothing in flight is found by its address any more (a new view may get it).
void forgetAnimations(const View& view);

// Implicit-animation transactions: the duration and whether actions are disabled.
class Transaction {
public:
    static void begin();
    static void commit();
    static void setAnimationDuration(double seconds);
    static void setDisableActions(bool disabled);
    static double animationDuration();
    static bool disableActions();
};

}  // namespace pf::ui
