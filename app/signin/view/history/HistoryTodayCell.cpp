/*
 * Lays out one history entry from top to bottom: title, text, pictures, separator line. Title,
 * Content and ImgUrls must be set before reset, which fits the labels and rebuilds the picture
 * views from them. A tap on a picture opens the image reader at that picture, and the reader then
 * asks this cell for its photos and captions. The vertical distances have to stay in step with
 * HistoryConfig, which computes the row height separately.
 */
#include "app/signin/view/history/HistoryTodayCell.h"

#include "app/screen/extension/ViewFrameUtil.h"
#include "app/service/util/StringExtension.h"
#include "app/shell/CommonData.h"
#include "app/signin/view/history/HistoryConfig.h"
#include "platform/foundation/Format.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

namespace {

// Height 0 is a placeholder until reset fits the text; zero numberOfLines lets it wrap freely.
std::shared_ptr<pf::ui::Label> bodyLabel(double y, pf::ui::Color colour) {
    auto label = pf::ui::make<pf::ui::Label>(Rect(15, y, pf::ui::mainScreenBounds().size.width - 30, 0));
    label->setBackgroundColor(pf::ui::Color::clear());
    label->setFont(pf::ui::Font::systemFont(15));
    label->textColor = colour;
    label->numberOfLines = 0;
    return label;
}

}  // namespace

HistoryTodayCell::HistoryTodayCell(pf::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(pf::ui::Color::clear());
    selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    titleLabel = bodyLabel(15, pf::ui::Color::hex(0x444444));
    contentLabel = bodyLabel(0, pf::ui::Color::hex(0x999999));
    line = pf::ui::make<pf::ui::View>(Rect(15, 0, frame().size.width - 15, 1));
    line->setBackgroundColor(pf::ui::Color::black().withAlpha(0.14));
    addSubview(titleLabel);
    addSubview(contentLabel);
    addSubview(line);
}

void HistoryTodayCell::reset() {
    HistoryConfig::fitText(*titleLabel, Title);
    HistoryConfig::fitText(*contentLabel, Content);
    // Positions run downwards, so the title must be fitted before the text is placed, and the text
    // before the pictures.
    ViewFrameUtil::setTop(contentLabel.get(), ViewFrameUtil::bottom(titleLabel.get()) + 15);
    // reset can run again on the same cell, so the earlier pictures and buttons go first or they
    // would pile up.
    for (const auto& view : pictureViews_) view->removeFromSuperview();
    pictureViews_.clear();
    const double top = ViewFrameUtil::bottom(contentLabel.get()) + 15;
    auto placeholder = pf::ui::Image::named(CommonData::chgResourceName(kPlaceholder));
    // The cell holds the buttons and they hold the handler; a strong reference in it would keep
    // the cell alive in a cycle.
    std::weak_ptr<pf::ui::View> weak = shared();
    for (std::size_t i = 0; i < ImgUrls.size(); ++i) {
        // Each step of 215 is a 200-point picture plus a 15-point gap, equal to
        // HistoryConfig::kPictureStep.
        const Rect frame(10, top + 215.0 * static_cast<double>(i), 300, 200);
        auto picture = pf::ui::make<pf::fw::CachingImageView>(frame);
        picture->contentMode = pf::ui::ContentMode::ScaleAspectFill;
        picture->setClipsToBounds(true);
        picture->tag = kPictureTag;
        picture->GET(StringExtension::convertUrlWithImageView(ImgUrls[i], picture.get()), true, placeholder);
        auto tapArea = pf::ui::make<pf::ui::Button>(frame, pf::ui::ButtonType::Custom);
        // Carries the picture's index to detailViewTap.
        tapArea->tag = static_cast<int>(i);
        tapArea->addTarget(this, [weak](pf::ui::Control& sender, pf::ui::ControlEvent) {
            if (auto cell = std::static_pointer_cast<HistoryTodayCell>(weak.lock())) cell->detailViewTap(sender);
        }, pf::ui::ControlEventTouchUpInside);
        addSubview(picture);
        // Added after the picture so that it lies on top and receives the tap.
        addSubview(tapArea);
        pictureViews_.push_back(picture);
        pictureViews_.push_back(tapArea);
    }
    // With title 20, text 40 and two pictures, top is 105 and the line sits at 549, inside the
    // computed height of 553.
    ViewFrameUtil::setTop(line.get(), top + 215.0 * static_cast<double>(ImgUrls.size()) + 14);
}

void HistoryTodayCell::detailViewTap(pf::ui::Control& sender) {
    // Shares the cell's ownership while pointing at its delegate base, so no second owner is
    // created.
    std::shared_ptr<ImageGroupReaderDelegate> source(shared(), static_cast<ImageGroupReaderDelegate*>(this));
    auto reader = ImageGroupReader::initWithDelegate(source);
    reader->displayActionButton = true;
    reader->setCurrentPhotoIndex(static_cast<std::size_t>(sender.tag));
    auto* screen = viewController();
    // Without a screen or navigation controller the reader is simply not shown.
    if (auto* navigation = screen ? screen->navigationController() : nullptr) navigation->pushViewController(reader, true);
}

std::shared_ptr<pf::ui::Photo> HistoryTodayCell::photoBrowser_photoAtIndex(ImageGroupReader&, std::size_t index) {
    if (index >= ImgUrls.size()) return nullptr;
    // Falls back to the stored address when the conversion yields none.
    return pf::ui::Photo::photoWithURL(StringExtension::convertUrl(ImgUrls[index], 5, 720, 0).value_or(ImgUrls[index]));
}

std::optional<std::string> HistoryTodayCell::photoBrowser_titleForPhotoAtIndex(ImageGroupReader&, std::size_t index) {
    // The index is zero-based, so the second of three pictures reads 2/3.
    return pf::format("%d/%d", static_cast<int>(index + 1), static_cast<int>(ImgUrls.size()));
}
