/*
 * Implements the share sheet's own activities. Preparation copies the items into url, title and
 * image, and performActivity then works from those fields alone, so it must come after
 * prepareWithActivityItems. Each activity ends by reporting that it has finished, whichever branch
 * it took.
 */
#include "app/settings/share/CommonActivity.h"

#include "app/settings/share/CommenMessage.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pasteboard.h"

using pf::ui::ActivityItem;

bool CommonActivity::canPerformWithActivityItems(const std::vector<ActivityItem>& items) const {
    // Every kind of item counts; an image item without a picture is no image.
    for (const auto& item : items)
        if (item.kind != ActivityItem::Kind::Image || item.image) return true;
    // Reached for an empty list, or when each item is an image without a picture.
    return false;
}

// A later item of the same kind replaces an earlier one. A kind that is absent, or an image item
// without a picture, leaves the field as it was.
void CommonActivity::prepareWithActivityItems(const std::vector<ActivityItem>& items) {
    for (const auto& item : items) {
        switch (item.kind) {
        case ActivityItem::Kind::Image:
            if (item.image) image = item.image;
            break;
        case ActivityItem::Kind::URL: url = item.text; break;
        case ActivityItem::Kind::Text: title = item.text; break;
        }
    }
}

std::shared_ptr<pf::ui::Image> CopyLinkActivity::activityImage() const {
    return pf::ui::Image::named("socialShare_copyLink.png");
}

void CopyLinkActivity::performActivity() {
    if (!url || url->empty()) {
        CommenMessage::showTipMessage(kNotCopied);
    } else {
        pf::ui::Pasteboard::general().setString(*url);
        CommenMessage::showTipMessage(kCopied);
    }
    // Runs after both branches, so the activity also ends when there was no link to copy.
    activityDidFinish(true);
}

std::shared_ptr<pf::ui::Image> ChromeActivity::activityImage() const {
    return pf::ui::Image::named("socialShare_chrom.png");
}

bool ChromeActivity::isWebAddress(const std::optional<std::string>& address) {
    if (!address) return false;
    const std::string lower = pf::toLower(*address);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

void ChromeActivity::performActivity() {
    // The sheet's link comes from a server answer: only a web address leaves the application.
    if (isWebAddress(url)) pf::ui::Application::shared().openURL(*url);
    activityDidFinish(true);
}
