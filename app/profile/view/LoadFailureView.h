#pragma once
// The failure view the personal-data form and the organisation pickers show over their table when
// their list could not be fetched: "course_empty" over the text, system 15 in #555555, hidden, a
// tap calling `tapped` while the screen lives; the hidden loading view over the same frame, in front.
#include <functional>

#include "platform/ui/Geometry.h"

class BaseViewController;

void buildLoadFailureView(BaseViewController& screen, const pf::ui::Rect& frame, const char* text,
                          std::function<void()> tapped);
