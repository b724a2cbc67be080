#include "app/rank/view/study/StudyRankPanes.h"

#include <algorithm>

#include "app/screen/extension/LabelZtLabel.h"
#include "app/screen/util/StyledImage.h"
#include "app/screen/widget/EmptyView.h"
#include "platform/foundation/Format.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;
using pf::ui::TextAlignment;

namespace study_rank_panes {
namespace {

const Color kWhite = Color::whiteColor();
const Color kHalfWhite = Color::whiteColor().withAlpha(0.5);
constexpr double kValueHeight = 18;
constexpr double kCaptionHeight = 11;
constexpr double kCaptionGap = 4;

std::shared_ptr<pf::ui::Label> paneLabel(pf::ui::View& pane, Rect frame, double fontSize, Color colour, TextAlignment alignment,
                                     const std::string& text) {
    return LabelZtLabel::makeLabel(text, frame, fontSize, colour, alignment, &pane);
}

// A name over as many lines as it needs at the width, `lineSpacing` between them.
std::shared_ptr<pf::ui::Label> nameLabel(pf::ui::View& pane, pf::ui::Point at, double width, const std::string& text,
                                         double lineSpacing) {
    auto name = paneLabel(pane, Rect(at.x, at.y, width, 0), 17, kWhite, TextAlignment::Left, text);
    name->numberOfLines = 0;
    name->lineBreakMode = pf::ui::LineBreakMode::WordWrap;
    if (lineSpacing > 0 && !text.empty()) {
        pf::ui::AttributedString spaced(text);
        pf::ui::ParagraphStyle style;
        style.lineSpacing = lineSpacing;
        spaced.setParagraphStyle(style);
        name->setAttributedText(std::move(spaced));
    }
    name->setFrame(Rect(at.x, at.y, width, name->sizeThatFits({width, 0}).height));
    return name;
}

void separator(pf::ui::View& pane, double x, double top) {
    auto line = pf::ui::make<pf::ui::View>(Rect(x, top, 0.5, kValueHeight + kCaptionGap + kCaptionHeight));
    line->setBackgroundColor(Color::whiteColor().withAlpha(0.22));
    pane.addSubview(line);
}

// A figure centred over its caption at x; answers the caption's right edge.
double column(pf::ui::View& pane, double x, double top, double valueWidth, double captionWidth, const std::string& value,
              const char* caption) {
    auto under = paneLabel(pane, Rect(x, top + kValueHeight + kCaptionGap, captionWidth, kCaptionHeight), 11, kHalfWhite,
                       TextAlignment::Center, caption);
    auto figure = paneLabel(pane, Rect(x, top, valueWidth, kValueHeight), 18, kWhite, TextAlignment::Center, value);
    figure->setCenter({under->center().x, figure->center().y});
    return under->frame().maxX();
}

std::string placeText(const std::optional<std::int64_t>& index) { return std::to_string(index.value_or(0)); }

std::string shareText(const std::optional<double>& exceed) { return pf::format("%.0f%%", exceed.value_or(0) * 100); }

// The place at x over "当前排名"; fitted, as wide as the narrower of its text and "666666".
std::shared_ptr<pf::ui::Label> placeColumn(pf::ui::View& pane, double x, double top, double width, double captionWidth,
                                           const std::optional<std::int64_t>& index, double fontSize, bool fitted) {
    auto place = paneLabel(pane, Rect(x, top, width, kValueHeight), fontSize, kWhite, TextAlignment::Center, placeText(index));
    if (fitted) {
        pf::ui::Label widest(Rect(0, 0, 0, kValueHeight));
        widest.setFont(place->font());
        widest.setText("666666");
        const double narrower = std::min(place->sizeThatFits({0, 0}).width, widest.sizeThatFits({0, 0}).width);
        place->setFrame(Rect(x, top, narrower, kValueHeight));
    }
    paneLabel(pane, Rect(x, top + kValueHeight + kCaptionGap, captionWidth, kCaptionHeight), 11, kHalfWhite, TextAlignment::Left,
          "当前排名");
    return place;
}

void failure(pf::ui::View& pane, const char* text) {
    auto size = pane.frame().size;
    auto empty = pf::ui::make<EmptyView>(Rect(0, -40, size.width, size.height));
    empty->setBackgroundColor(Color::clear());
    empty->setEmptyImg(std::nullopt, std::string(text));
    empty->textLab()->textColor = kWhite;
    empty->textLab()->setFont(pf::ui::Font::systemFont(17));
    // Moved up over the kind switch, a text that answers no touch must not take the switch's.
    empty->userInteractionEnabled = false;
    pane.addSubview(empty);
}

void clear(pf::ui::View& pane) {
    for (const auto& sub : std::vector<std::shared_ptr<pf::ui::View>>(pane.subviews())) sub->removeFromSuperview();
}

}  // namespace

void fillLearnerPane(pf::ui::View& pane, Kind kind, const std::shared_ptr<PersonalRankDetailSet>& place,
                     const std::optional<std::string>& headImage) {
    clear(pane);
    const bool inside = kind == Kind::InOrganisation;
    if (!place) {
        failure(pane, inside ? "加载组织内排行详情失败" : "加载个人排行详情失败");
        return;
    }
    const double width = pane.frame().size.width;
    auto frame = pf::ui::make<pf::ui::ImageView>(Rect(10, 23, 80, 80));
    frame->setImage(styledBundleImage(std::string("my_headNewBg")));
    pane.addSubview(frame);
    auto head = pf::ui::make<pf::fw::CachingImageView>(Rect(0, 0, 76, 76));
    head->setCenter(frame->center());
    head->layer().cornerRadius = 38;
    head->layer().masksToBounds = true;
    head->setClipsToBounds(true);
    head->contentMode = pf::ui::ContentMode::ScaleAspectFill;
    head->GET(headImage.value_or(""), true, styledBundleImage(std::string("common_userPic_defult")));
    pane.addSubview(head);
    auto name = nameLabel(pane, {100, 36}, width - (inside ? 100 : 123), place->UserName.value_or(""), 0);
    const double top = 36 + name->frame().size.height + 11;
    auto organisation = std::dynamic_pointer_cast<InDeparmentRankEntity>(place);
    if (inside && (!organisation || organisation->DepartmentId.value_or(0) == 0)) {
        paneLabel(pane, Rect(100, top, name->frame().size.width, name->frame().size.height), 17, kWhite, TextAlignment::Left,
              "系统暂无您的组织信息");
        return;
    }
    const std::int64_t index = place->Index.value_or(0);
    const double fontSize = inside ? (index >= 999 ? 12 : 18) : (index >= 1000 ? 16 : 18);
    auto placeLabel = placeColumn(pane, 100, top, 42, 52, place->Index, fontSize, true);
    const double captionWidth = 52;
    placeLabel->setCenter({100 + captionWidth / 2 - 2, placeLabel->center().y});
    const double firstLine = 100 + std::max(placeLabel->frame().size.width, captionWidth) + 10;
    separator(pane, firstLine, top);
    const double hoursEnd = column(pane, firstLine + 0.5 + 12, top, 60, 48, pf::format("%.1f", place->UserHour.value_or(0)), "获得学时");
    const double secondLine = hoursEnd + 12;
    separator(pane, secondLine, top);
    column(pane, secondLine + 0.5 + 11, top, 55, 45, shareText(place->Exceed), "超过人数");
}

void fillOrganisationPane(pf::ui::View& pane, const std::shared_ptr<DepartmentRankDetailSet>& place) {
    clear(pane);
    if (!place || place->DepartmentId.value_or(0) == 0) {
        failure(pane, "系统暂无您的组织信息");
        return;
    }
    auto name = nameLabel(pane, {28, 23}, pane.frame().size.width - 77, place->DepartmentName.value_or(""), 5);
    const double top = 23 + name->frame().size.height + 16;
    const double fontSize = place->Index.value_or(0) >= 1000 ? 16 : 18;
    auto placeLabel = placeColumn(pane, 28, top, 41, 51, place->Index, fontSize, false);
    double x = placeLabel->frame().maxX() + 10;
    separator(pane, x, top);
    x = column(pane, x + 0.5 + 10, top, 52, 52, std::to_string(place->StudyCount.value_or(0)), "学习人数") + 10;
    separator(pane, x, top);
    x = column(pane, x + 0.5 + 10, top, 47, 47, pf::Value(place->AvgUserHour.value_or(0)).toText(), "人均学时") + 10;
    separator(pane, x, top);
    column(pane, x + 0.5 + 10, top, 57, 57, shareText(place->Exceed), "超过组织数");
}

std::shared_ptr<pf::ui::View> sectionHeader(Kind kind, double width) {
    const double screen = pf::ui::mainScreenBounds().size.width;
    auto bar = pf::ui::make<pf::ui::View>(Rect(0, 0, width, 40));
    bar->setBackgroundColor(Color::hex(0xF8F8F8));
    const Color grey = Color::hex(0x777777);
    const bool organisations = kind == Kind::Organisations;
    auto first = paneLabel(*bar, Rect(15, 12.5, 60, 15), 15, grey, TextAlignment::Left, "排名");
    paneLabel(*bar, Rect(first->frame().maxX(), 12.5, 170, 15), 15, grey, TextAlignment::Center, organisations ? "组织名称" : "姓名");
    if (organisations) paneLabel(*bar, Rect(screen - 80, 12.5, 60, 15), 15, grey, TextAlignment::Right, "人均学时");
    else paneLabel(*bar, Rect(screen - 75, 12.5, 45, 15), 15, grey, TextAlignment::Right, "学时");
    auto line = pf::ui::make<pf::ui::View>(Rect(0, 39.5, screen, 0.5));
    line->setBackgroundColor(Color::black().withAlpha(0.14));
    bar->addSubview(line);
    return bar;
}

}  // namespace study_rank_panes
