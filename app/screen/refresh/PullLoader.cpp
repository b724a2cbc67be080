/*
 * Maps the loader's state to its look. load sets the starting look, and stateChanged then hands
 * every change to showState, which alone decides opacity, text and which parts are visible.
 */
#include "app/screen/refresh/PullLoader.h"

#include <filesystem>

#include "app/shell/CommonData.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

std::shared_ptr<pf::ui::Image> logo() {
    return pf::ui::Image::named(CommonData::chgResourceName("common-PullDownRefresh"));
}

}  // namespace

std::string PullLoader::resourceFolder() const { return std::filesystem::path(__FILE__).parent_path().string(); }

void PullLoader::load() {
    // Stays invisible until Pulling or Loading raises the alpha to 1.
    setAlpha(0);
    arrow()->setHidden(true);
    logoImage()->setHidden(false);
    logoImage()->setImage(logo());
    indicator()->setStyle(pf::ui::ActivityIndicatorStyle::Gray);
    setBackgroundColor(pf::ui::Color::black());
}

void PullLoader::stateChanged() {
    // Both paths end in showState, so `animated` affects how a change appears and not its result.
    if (!animated) {
        showState();
        return;
    }
    pf::ui::animate(0.25, 0, pf::ui::BeginFromCurrentState | pf::ui::CurveEaseOut, [this] { showState(); }, {}, this);
}

void PullLoader::showState() {
    switch (state()) {
    case pf::fw::PullLoaderState::Pulling:
        setAlpha(1);
        indicator()->setHidden(true);
        status()->setText("释放可以刷新...");
        // The image is looked up again rather than kept from load, so a name that chgResourceName
        // resolves differently by now takes effect.
        logoImage()->setImage(logo());
        logoImage()->setHidden(false);
        break;
    case pf::fw::PullLoaderState::Loading:
        setAlpha(1);
        indicator()->setHidden(false);
        indicator()->startAnimating();
        arrow()->setHidden(true);
        status()->setText("加载中...");
        logoImage()->setHidden(true);
        break;
    // Every state other than Pulling and Loading lands here: the view goes transparent while its
    // parts are set back for the next pull.
    default:
        setAlpha(0);
        indicator()->setHidden(true);
        arrow()->setHidden(false);
        arrow()->setTransform(pf::ui::AffineTransform::identity());
        status()->setText("下拉可以刷新");
        logoImage()->setHidden(false);
        break;
    }
}
