/*
 * Stacks an article's title, tags, rich text, pictures, meeting time and footer into one scrolling
 * page, and opens its pictures in a full reader. initUIWithInfo runs the add methods from top to
 * bottom; those that take up variable space return the y or the height from which the next part is
 * placed, so their order cannot change freely. The picture buttons and the photos list share one
 * index, which leads from a tap to the right photo in the reader. The margins set by initWithFrame
 * have to be in place before the layout starts.
 */
#include "app/article/view/party/RurIviduArticleDetailView.h"

#include "app/article/view/comment/ArticlePageParts.h"
#include "app/screen/extension/ImageExtensions.h"
#include "app/service/util/StringExtension.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ViewController.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

constexpr double kLineAlpha = 0.14;
const Color kDetailRed = Color::rgb255(226, 62, 43);
const Color kTextGrey = Color::white(51 / 255.0);
const Color kFooterGrey = Color::white(153 / 255.0);

// A missing number gives an empty text, not "0". The cast makes the argument match the %lld format
// whatever type int64_t is on the platform.
std::string numberText(const std::optional<std::int64_t>& value) {
    return value ? pf::format("%lld", static_cast<long long>(*value)) : std::string();
}

}  // namespace

RurIviduArticleDetailView::RurIviduArticleDetailView(Rect frame) : ScrollView(frame) {}

std::shared_ptr<RurIviduArticleDetailView> RurIviduArticleDetailView::initWithFrame(Rect frame) {
    auto view = pf::ui::make<RurIviduArticleDetailView>(frame);
    view->setBackgroundColor(Color::whiteColor());
    view->viewPadx = kPaddingX;
    view->viewPady = kPaddingY;
    return view;
}

void RurIviduArticleDetailView::initUIWithInfo(const std::shared_ptr<RurIviduDetailUnit>& detail) {
    // A null record is replaced by an empty one, so the page still gets its lines, labels and
    // footer.
    auto record = detail ? detail : std::make_shared<RurIviduDetailUnit>();
    info = record;
    // The screen's width, not the view's: the page lays the article out for the whole screen.
    const double width = pf::ui::mainScreenBounds().size.width;
    // addTitle returns a height, so the top margin is added here; the later methods take a y and
    // return one.
    const double y0 = viewPady + addTitle(*record, width) + 10;
    const double y1 = addTags(*record, y0, width);
    addLine(y1, width);
    const double y = addContent(*record, y1, width);
    const auto urls = record->imageUrls();
    // Without pictures the line stands 30 below the text. With them, 15 points go above the first
    // picture and 15 below the position addPictures returns.
    const double y2 = urls.empty() ? y + 30 : addPictures(urls, y + 15, width) + 15;
    // Rebuilt from the same urls in the same order as the pictures, so that photo i belongs to the
    // button with tag i.
    photos.clear();
    for (const auto& url : urls) photos.push_back(pf::ui::Photo::photoWithURL(url));
    addLine(y2, width);
    const double y3 = addMeetingTime(*record, y2, width);
    addLine(y3, width);
    addFooter(*record, y3, width);
    // The footer starts 15 below the last line, its icon is 12 high and 15 more stay free under
    // it, so the content ends 42 below that line.
    myHeight = y3 + 15 + 12 + 15;
    setContentSize({width, myHeight});
}

double RurIviduArticleDetailView::addTitle(const RurIviduDetailUnit& detail, double width) {
    const std::string title = detail.Title.value_or("");
    const auto font = pf::ui::Font::systemFont(16);
    // The measuring width equals the label's own, so that the text wraps in the label as it did
    // when measured.
    const double height = pf::ui::TextMetrics::sizeOf(title, font, {width - 2 * viewPadx, 0}).height;
    auto label = article_parts::plainLabel(Rect(viewPadx, viewPady, width - 2 * viewPadx, height), 16, kTextGrey);
    label->numberOfLines = 0;
    label->lineBreakMode = pf::ui::LineBreakMode::WordWrap;
    label->setText(title);
    addSubview(label);
    return height;
}

double RurIviduArticleDetailView::addTags(const RurIviduDetailUnit& detail, double y0, double width) {
    auto background = ImageZTImage::stretchAtCenter(pf::ui::Image::named("rurividu_class_small"));
    int column = 0;
    int row = 0;
    for (const auto& type : detail.types()) {
        // Only the tag's left edge is tested, so a last tag may reach past the margin.
        if (viewPadx + kTagStep * column > width - viewPadx) {
            // Starts a new row for the current tag, which is then placed in column 0 and not lost.
            column = 0;
            ++row;
        }
        auto tag = pf::ui::make<pf::ui::Button>(Rect(viewPadx + kTagStep * column, y0 + kTagRowStep * row, kTagWidth, kTagHeight),
                                                pf::ui::ButtonType::Custom);
        tag->userInteractionEnabled = false;
        tag->setTitle(type->Title.value_or(""));
        tag->setTitleColor(kDetailRed);
        tag->titleLabel().setFont(pf::ui::Font::systemFont(10));
        tag->titleLabel().textAlignment = pf::ui::TextAlignment::Center;
        tag->setBackgroundImage(background);
        tag->layer().cornerRadius = 7;
        tag->setClipsToBounds(true);
        addSubview(tag);
        ++column;
    }
    // row is the index of the last row, so one tag height is added for it. An article without tags
    // still leaves the space of one row.
    return y0 + kTagRowStep * row + kTagHeight + 15;
}

void RurIviduArticleDetailView::addLine(double y, double width) {
    auto line = pf::ui::make<pf::ui::View>(Rect(viewPadx, y, width - 2 * viewPadx, 1));
    line->setBackgroundColor(Color::black().withAlpha(kLineAlpha));
    addSubview(line);
}

double RurIviduArticleDetailView::addContent(RurIviduDetailUnit& detail, double y1, double width) {
    // Without text the position comes back unchanged and no label is made.
    if (detail.RichTextContent.value_or("").empty()) return y1;
    // Written back, so that a second view built from the same record shows the same text.
    detail.RichTextContent = pf::replaceAll(pf::replaceAll(*detail.RichTextContent, "&nbsp;", " "), "\n", "<br/>");
    contentLabel = pf::ui::make<pf::ui::RichTextLabel>(Rect(viewPadx, y1 + 15, width - 2 * viewPadx, 0));
    contentLabel->setText(*detail.RichTextContent);
    Rect frame = contentLabel->frame();
    // The label was made with its final width and no height; the best height can be asked for only
    // now that the width and text are set.
    frame.size.height = contentLabel->optimumSize().height;
    contentLabel->setFrame(frame);
    contentLabel->userInteractionEnabled = true;
    contentLabel->delegate = std::shared_ptr<pf::ui::RichTextLabelDelegate>(shared(), this);
    addSubview(contentLabel);
    // The next part moves 8 points up towards the text: a label 200 high under a line at 100 gives
    // 100 + 15 + 200 - 8 = 307.
    return y1 + 15 + frame.size.height - 8;
}

double RurIviduArticleDetailView::addPictures(const std::vector<std::string>& urls, double yp, double width) {
    auto placeholder = pf::ui::Image::named("rurividu_default_big");
    for (std::size_t i = 0; i < urls.size(); ++i) {
        auto picture = pf::ui::make<pf::fw::CachingImageView>(Rect{});
        picture->contentMode = pf::ui::ContentMode::ScaleAspectFit;
        picture->GET(StringExtension::convertUrl(urls[i], 5, static_cast<int>(width - 40), 0), true, placeholder);
        // Laid out once, at the size known when the load started: the stored picture or the placeholder.
        const auto held = picture->image() ? picture->image()->size() : pf::ui::Size{};
        // Centred across the screen: a picture 280 wide on a screen of 320 starts at x 20. With
        // neither a stored picture nor a placeholder the frame has no size.
        const Rect frame((width - held.width) / 2, yp, held.width, held.height);
        picture->setFrame(frame);
        addSubview(picture);
        // A clear button of the same frame lies over the picture to take the tap, and its tag
        // carries the picture's index.
        auto cover = pf::ui::make<pf::ui::Button>(frame, pf::ui::ButtonType::Custom);
        cover->setBackgroundColor(Color::clear());
        cover->tag = static_cast<int>(i);
        // The closure belongs to a button inside this view. A strong pointer would make the view
        // keep itself alive, so the tap locks a weak one first.
        std::weak_ptr<pf::ui::View> weak = shared();
        cover->addTarget(
            this,
            [weak](pf::ui::Control& sender, pf::ui::ControlEvent) {
                if (auto view = std::static_pointer_cast<RurIviduArticleDetailView>(weak.lock())) view->detailViewTap(sender);
            },
            pf::ui::ControlEventTouchUpInside);
        addSubview(cover);
        // The fraction of the height is dropped: a picture 150.6 high moves the next one down by
        // 155.
        yp += static_cast<int>(frame.size.height) + 5;
    }
    return yp;
}

double RurIviduArticleDetailView::addMeetingTime(const RurIviduDetailUnit& detail, double y2, double width) {
    auto label = article_parts::plainLabel(Rect(viewPadx, y2 + 16 - 7, width - 2 * viewPadx, 14), 14, kTextGrey);
    label->setText(pf::format("会议时间：%@", detail.MeetingTime.value_or("")));
    addSubview(label);
    // The label runs from 9 to 23 below the line above, so the next line at 32 leaves the same 9
    // points under it.
    return y2 + 32;
}

void RurIviduArticleDetailView::addFooter(const RurIviduDetailUnit& detail, double y3, double width) {
    auto icon = pf::ui::make<pf::ui::ImageView>(Rect(viewPadx, y3 + 15, 12, 12));
    icon->setImage(pf::ui::Image::named("rurividu_readImg"));
    addSubview(icon);
    const double middle = icon->center().y;
    auto reads = article_parts::plainLabel(Rect(32, y3 + 15, 50, 10), 10, kFooterGrey);
    reads->setText(numberText(detail.ReadCount));
    // The 10-point labels start level with the 12-point icon and would sit one point too high, so
    // their centres are moved to the icon's.
    reads->setCenter({reads->center().x, middle});
    addSubview(reads);
    // Starts where the read count ends, 32 + 50 = 82, and stops 15 short of the right edge: on a
    // screen of 320 it is 223 wide and ends at 305.
    auto created = article_parts::plainLabel(Rect(82, y3 + 15, width - 97, 10), 10, kFooterGrey, pf::ui::TextAlignment::Right);
    created->setText(detail.CreateTime.value_or(""));
    created->setCenter({created->center().x, middle});
    addSubview(created);
}

// ---- the reader and the links

void RurIviduArticleDetailView::detailViewTap(const pf::ui::Control& button) {
    // Each tap makes a new reader, which asks this view for its photos and titles through the
    // delegate methods below.
    browser = ImageGroupReader::initWithDelegate(std::shared_ptr<ImageGroupReaderDelegate>(shared(), this));
    browser->displayActionButton = true;
    // A negative tag would turn into a huge index when cast to size_t, so it is raised to 0 first.
    browser->setCurrentPhotoIndex(static_cast<std::size_t>(std::max(0, button.tag)));
    auto* screen = viewController();
    // A view that is on no screen, or on one without a navigation controller, does not push the
    // reader.
    if (auto* navigation = screen ? screen->navigationController() : nullptr) navigation->pushViewController(browser, true);
}

std::shared_ptr<pf::ui::Photo> RurIviduArticleDetailView::photoBrowser_photoAtIndex(ImageGroupReader&, std::size_t index) {
    // An index past the end gives no photo instead of reading outside the list.
    return index < photos.size() ? photos[index] : nullptr;
}

std::optional<std::string> RurIviduArticleDetailView::photoBrowser_titleForPhotoAtIndex(ImageGroupReader&, std::size_t index) {
    // The reader counts from 0 and the title from 1: index 0 of three photos reads "1/3".
    return pf::format("%d/%d", static_cast<int>(index + 1), static_cast<int>(photos.size()));
}

void RurIviduArticleDetailView::richTextLabel_didSelectLinkWithURL(pf::ui::RichTextLabel&, const std::string& address) {
    article_parts::openWebLink(address);
}
