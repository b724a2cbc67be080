#pragma once
// Pieces the course question and note views build alike: bundle images of the chosen style, the
// grey labels, the grey buttons with a 16-point icon, the learner's round picture and the still
// web view a learner's text is shown in.
#include <memory>
#include <optional>
#include <string>

#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutLoad.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/WebView.h"

namespace qa_view {

// The bundle image of the name in the chosen style.
std::shared_ptr<pf::ui::Image> styled(const char* name);

// A clear label in #999999 that truncates at the tail.
std::shared_ptr<pf::ui::Label> greyLabel(pf::ui::LayoutLoad& load, pf::ui::Rect frame, double size);

// A button titled in #999999 (#333333 pressed) with the icon at 6, 6 inside, kept in `outlet`.
std::shared_ptr<pf::ui::Button> iconButton(pf::ui::LayoutLoad& load, pf::ui::Rect frame, const char* icon,
                                           pf::ui::Outlet<pf::ui::ImageView>& outlet);

// The learner's picture from its address, the default picture without one.
void showLearnerLogo(pf::fw::CachingImageView& logo, const std::optional<std::string>& address);

// A clear web view that neither bounces nor takes touches, reporting to `delegate`.
void makeStillTextView(pf::ui::WebView& view, const std::shared_ptr<pf::ui::WebViewDelegate>& delegate);

}  // namespace qa_view
