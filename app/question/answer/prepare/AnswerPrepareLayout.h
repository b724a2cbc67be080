#pragma once
// The builder of the preparation screen's layout, registered under the screen's layout name
// beside the screen.
#include "platform/ui/LayoutLoad.h"

namespace answer_ui {

void buildPrepareLayout(pf::ui::LayoutLoad& load);

}  // namespace answer_ui
