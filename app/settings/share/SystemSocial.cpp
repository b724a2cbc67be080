/*
 * Turns a description into share sheet items and opens the sheet once the question of its picture
 * is settled. showSocialShare looks for an address and ends in present by one of three ways:
 * without a picture, with the cached one, or from the loader's callback, which may hand over null.
 */
#include "app/settings/share/SystemSocial.h"

#include "app/settings/share/CommonActivity.h"
#include "platform/framework/ImageCache.h"
#include "platform/framework/CachingImageView.h"

std::shared_ptr<SystemSocial> SystemSocial::initWithViewController(const std::shared_ptr<pf::ui::ViewController>& screen) {
    auto share = std::make_shared<SystemSocial>();
    share->viewController_ = screen;
    return share;
}

// An empty photo address counts as missing, so the cover can stand in for it; an empty cover
// becomes nullopt as well.
std::optional<std::string> SystemSocial::imageAddress() const {
    auto address = info ? info->firstImageUrl() : std::nullopt;
    if ((!address || address->empty()) && !fromSetting && info) address = info->RecommendCoverImg;
    if (address && address->empty()) return std::nullopt;
    return address;
}

std::vector<pf::ui::ActivityItem> SystemSocial::activityItems(const std::shared_ptr<pf::ui::Image>& picture) const {
    std::vector<pf::ui::ActivityItem> items;
    items.push_back(pf::ui::ActivityItem::makeText(info && info->Content ? *info->Content : std::string("(null)")));
    if (info && info->PageUrl && !info->PageUrl->empty()) items.push_back(pf::ui::ActivityItem::makeURL(*info->PageUrl));
    if (picture) items.push_back(pf::ui::ActivityItem::makeImage(picture));
    return items;
}

void SystemSocial::showSocialShare() {
    const auto address = imageAddress();
    if (!address || !pf::fw::CachingImageView::isWebAddress(*address)) {
        present(nullptr);
        return;
    }
    auto& cache = pf::fw::ImageCache::shared();
    if (auto cached = cache.imageForAddress(*address)) {
        present(cached);
        return;
    }
    // The callback owns the share, which keeps it alive during the load after the caller has let
    // it go.
    auto self = shared_from_this();
    cache.load(*address, pf::fw::ImageCache::Fetched::Keep, [self](std::shared_ptr<pf::ui::Image> picture) { self->present(picture); });
}

void SystemSocial::present(const std::shared_ptr<pf::ui::Image>& picture) {
    // A screen that went away during the load gets no sheet.
    auto screen = viewController_.lock();
    if (!screen) return;
    std::vector<std::shared_ptr<pf::ui::Activity>> own{std::make_shared<CopyLinkActivity>(), std::make_shared<ChromeActivity>()};
    auto sheet = std::make_shared<pf::ui::ActivityViewController>(activityItems(picture), std::move(own));
    screen->presentViewController(sheet, true);
}
