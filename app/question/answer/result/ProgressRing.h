#pragma once
// The rate rings of the card header, the result screen and the preparation screen: a picture
// ("course_main_header_progess_finished" unless a screen names its own) along an arc from the
// top, start and end angle 90, so the whole circle is progress 2. A rate of p % fills in 2p + 1
// steps over 1.5 s, step i at i / (2p) x 1.5 s showing progress i / 100; 0 % takes no steps.
// Steps of a ring that is gone do nothing.
#include <memory>
#include <string>

#include "platform/ui/CircularProgressView.h"

namespace answer_ui {

constexpr double kRingSeconds = 1.5;

// Empty ring, the picture, the angles and the thickness ratio 0.04.
void resetRing(pf::ui::CircularProgressView& ring, const std::string& picture = "course_main_header_progess_finished");
// The whole percent of right / total, cut towards zero; 0 for no total or a rate not above 0.
int wholePercent(std::int64_t right, std::int64_t total);
void fillRing(const std::shared_ptr<pf::ui::CircularProgressView>& ring, int percent);

}  // namespace answer_ui
