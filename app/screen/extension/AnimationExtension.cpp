/*
 * Builds key-frame animations in two ways. One lets a caller's block fill the values and timing
 * functions index by index, the other samples an easing function over the duration of the
 * animation it is given.
 */
#include "app/screen/extension/AnimationExtension.h"

#include <cmath>

namespace AnimationExtension {

std::optional<InterpolatedAnimation> animationInterpolationCurveWithKeyPath(const std::optional<std::string>& keyPath,
                                                                            long count, double duration,
                                                                            const ProcessingBlock& block) {
    if (count < 2 || !keyPath || keyPath->empty()) return std::nullopt;
    InterpolatedAnimation result;
    result.animation = pf::ui::LayerAnimation::keyframe(*keyPath);
    std::vector<pf::Value> values;
    // The block appends to lists that carry over from index to index, so it can read what earlier
    // calls added. Without a block the animation comes back with no values.
    for (long i = 0; i < count; ++i)
        if (block) block(values, result.timingFunctions, i, count);
    result.animation.values = std::move(values);
    result.animation.duration = duration;
    return result;
}

}  // namespace AnimationExtension

namespace KeyframeAnimationExtension {

std::vector<pf::Value> valuesOfFunction(const pf::ui::LayerAnimation& receiver, const EasingFunction& function,
                                        double from, double to) {
    const double seconds = receiver.duration;
    // Half a second gives 30 + 2 = 32 values in steps of 1/31, so the first lands on time 0 and
    // the last on the full duration.
    const auto count = static_cast<long>(std::ceil(60 * seconds)) + 2;
    EasingFunction easing = function ? function : [](double t, double b, double c, double d) { return t / d * c + b; };
    std::vector<pf::Value> values;
    values.reserve(static_cast<std::size_t>(count));
    for (long k = 0; k < count; ++k) {
        double p = static_cast<double>(k) / static_cast<double>(count - 1);
        // The easing runs from 0 to 1 and is scaled afterwards, so an overshoot such as 1.1 goes
        // past the end value in proportion.
        double eased = easing(p * seconds * 1000, 0, 1, seconds * 1000);
        values.emplace_back(from + (to - from) * eased);
    }
    return values;
}

pf::ui::LayerAnimation animationWithFunction(const EasingFunction& function, double duration, double startValue,
                                             double endValue) {
    pf::ui::LayerAnimation animation = pf::ui::LayerAnimation::keyframe({});
    animation.duration = duration;
    // The duration must be set before this call, which reads it to choose the number of values.
    animation.values = valuesOfFunction(animation, function, startValue, endValue);
    animation.calculationMode = "linear";
    return animation;
}

}  // namespace KeyframeAnimationExtension
