#pragma once
// Key-frame animations whose values follow an easing function, one value per sixtieth of a second.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Animation.h"

// An easing function: elapsed time t, start b, change c, total time d.
using EasingFunction = std::function<double(double t, double b, double c, double d)>;

// A key-frame animation with a timing function per segment.
struct InterpolatedAnimation {
    pf::ui::LayerAnimation animation = pf::ui::LayerAnimation::keyframe({});
    std::vector<pf::ui::AnimationCurve> timingFunctions;
};

namespace AnimationExtension {

using ProcessingBlock = std::function<void(std::vector<pf::Value>& values,
                                           std::vector<pf::ui::AnimationCurve>& timingFunctions, long index,
                                           long count)>;

// Nothing when count is below 2 or the key path is absent or empty; otherwise the block fills the
// values and timing functions once per index 0 .. count - 1.
std::optional<InterpolatedAnimation> animationInterpolationCurveWithKeyPath(const std::optional<std::string>& keyPath,
                                                                            long count, double duration,
                                                                            const ProcessingBlock& block);

}  // namespace AnimationExtension

namespace KeyframeAnimationExtension {

// ceil(60 D) + 2 values for the receiver's duration D, from start to end along the function
// (linear when empty), times in milliseconds.
std::vector<pf::Value> valuesOfFunction(const pf::ui::LayerAnimation& receiver, const EasingFunction& function,
                                        double from, double to);
// A key-frame animation of the duration with those values and linear calculation between them.
pf::ui::LayerAnimation animationWithFunction(const EasingFunction& function, double duration, double startValue,
                                             double endValue);

}  // namespace KeyframeAnimationExtension
