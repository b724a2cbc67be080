/*
 * Empties a ring, cuts counts to a whole percent and fills the ring by a row of delayed steps.
 * resetRing belongs before fillRing, which neither sets the angles nor clears earlier progress.
 */
#include "app/question/answer/result/ProgressRing.h"

#include "app/question/answer/AnswerImages.h"
#include "platform/foundation/RunLoop.h"

namespace answer_ui {

void resetRing(pf::ui::CircularProgressView& ring, const std::string& picture) {
    ring.progressImage = image(picture);
    ring.startAngle = 90;
    ring.endAngle = 90;
    ring.thicknessRatio = 0.04;
    ring.setProgress(0);
    ring.loadLayers();
}

int wholePercent(std::int64_t right, std::int64_t total) {
    if (total <= 0 || right <= 0) return 0;
    return static_cast<int>(right * 100 / total);
}

void fillRing(const std::shared_ptr<pf::ui::CircularProgressView>& ring, int percent) {
    // Below 1 there would be no steps, and the delay would divide by zero.
    if (!ring || percent < 1) return;
    std::weak_ptr<pf::ui::CircularProgressView> weak = ring;
    const int steps = 2 * percent;
    // For 50 % steps is 100, and the last step sets progress 1, half of the full circle's 2.
    for (int i = 0; i <= steps; ++i) {
        pf::dispatchAfter(kRingSeconds * i / steps, [weak, i] {
            if (auto alive = weak.lock()) alive->setProgress(i / 100.0);
        });
    }
}

}  // namespace answer_ui
