/*
 * Builds the header for one rank kind and fills it with figures. The constructor chooses a layout
 * from the kind, and that layout creates just the labels it needs, leaving the other label members
 * null. setRankDetailView can then be called repeatedly to turn optional strings into text.
 * Positions are chained: the rank label has to exist before the rules icon, which is placed from
 * its frame. A tap on the rules button leaves as a notification whose object is an address inside
 * kKinds, and kindOf turns that address back into a number.
 */
#include "app/rank/view/detail/RankDetailView.h"

#include <tuple>

#include "app/screen/extension/ViewCopying.h"
#include "app/screen/extension/ViewFrameUtil.h"
#include "app/screen/util/StyledImage.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

// The numbers the rules notice points at: one per kind, alive for the whole run.
constexpr std::int64_t kKinds[] = {0, 1, 2, 100, 101, 102};

// Hands out the address of the table's own element, since kindOf compares addresses. The loop has
// to bind by reference: a copy would yield the address of a local that is gone on return. A kind
// outside the table gives null.
const std::int64_t* kindNumber(std::int64_t kind) {
    for (const auto& k : kKinds)
        if (k == kind) return &k;
    return nullptr;
}

const Color kGrey = Color::hex(0x777777);

// A plain "0" is a real value and passes through, so a rate of zero still shows as "0%".
std::string dashed(const std::optional<std::string>& value) {
    return !value || value->empty() || *value == "-1" ? std::string("--") : *value;
}

// "85" becomes "85%", and a dashed value keeps the sign as "--%".
std::string percent(const std::string& value) { return pf::format("%@%%", value); }

// The null check lets setRankDetailView write every figure without asking which layout was built;
// finishLab, for example, is null in kinds 100 and 101.
void setText(const std::shared_ptr<pf::ui::Label>& label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace

// Kinds 0 and 1 share one layout, and 100 and 101 another. The tag is kept because the later
// filling and the rules button both depend on it.
RankDetailView::RankDetailView(Rect frame, std::int64_t tag) : View(frame), rankTag(tag) {
    setBackgroundColor(Color::whiteColor());
    switch (tag) {
    case 0: initPersonalView(); break;
    case 1: initInIndpartView(); break;
    case 2: initIndpartView(); break;
    case 100: initStudyTotalView(); break;
    case 101: initStudyInIndpartView(); break;
    case 102: initStudyIndpartView(); break;
    default: break;
    }
}

// Matches by address and not by value, so the object of a foreign notification is never
// dereferenced, and a number equal to a kind but stored elsewhere gives nothing.
std::optional<std::int64_t> RankDetailView::kindOf(const pf::Notification& note) {
    for (const auto& k : kKinds)
        if (note.object == &k) return k;
    return std::nullopt;
}

std::shared_ptr<pf::ui::View> RankDetailView::addContainer() {
    auto container = pf::ui::make<pf::ui::View>(frame());
    container->setBackgroundColor(Color::whiteColor());
    addSubview(container);
    return container;
}

// Callers pass square frames, so half the width as radius makes a circle: 60 by 60 gives a radius
// of 30. The masking cuts the picture to that shape.
void RankDetailView::addHeadImage(pf::ui::View& container, Rect frame, Color background) {
    picImgView = pf::ui::make<pf::fw::CachingImageView>(frame);
    picImgView->layer().cornerRadius = frame.size.width / 2;
    picImgView->layer().masksToBounds = true;
    picImgView->setClipsToBounds(true);
    picImgView->setBackgroundColor(background);
    container.addSubview(picImgView);
}

std::shared_ptr<pf::ui::Label> RankDetailView::addRankLabel(pf::ui::View& container, Rect frame, double fontSize,
                                                            pf::ui::TextAlignment alignment, Color colour) {
    rankLab = pf::ui::make<pf::ui::Label>(frame);
    rankLab->setFont(pf::ui::Font::systemFont(fontSize));
    rankLab->textAlignment = alignment;
    rankLab->textColor = colour;
    container.addSubview(rankLab);
    return rankLab;
}

void RankDetailView::addRules(pf::ui::View& container) {
    auto icon = styledBundleImage(std::string("rank_rule"));
    // Without an icon the image view gets no area, but the button below keeps its full touch size.
    const auto size = icon ? icon->size() : pf::ui::Size{};
    rankRuleImg = pf::ui::make<pf::ui::ImageView>(Rect(rankLab->frame().maxX() + 6, rankLab->frame().origin.y, size.width, size.height));
    rankRuleImg->setImage(icon);
    container.addSubview(rankRuleImg);
    // The zero origin is provisional: the button is centred on the icon in the next step, giving a
    // 50 by 50 touch area whatever the icon's size.
    rankRuleBtn = pf::ui::make<pf::ui::Button>(Rect(0, 0, 50, 50));
    rankRuleBtn->setCenter(rankRuleImg->center());
    // The closure holds a bare this, so the button must not outlive this view, which owns it
    // through rankRuleBtn.
    rankRuleBtn->addTarget(
        this, [this](pf::ui::Control&, pf::ui::ControlEvent) { rankRuleBtnPress(); }, pf::ui::ControlEventTouchUpInside);
    container.addSubview(rankRuleBtn);
}

std::shared_ptr<pf::ui::Label> RankDetailView::addValue(pf::ui::View& container, Rect frame, double fontSize, Color colour) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setFont(pf::ui::Font::systemFont(fontSize));
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->textColor = colour;
    container.addSubview(label);
    return label;
}

// Starts from a copy of the value label, so whatever is not set here, such as the alignment, is
// what the copy carries over. A value at y 55 with height 15 ends at 70 and puts its caption at
// 75.
std::shared_ptr<pf::ui::Label> RankDetailView::addCaption(pf::ui::View& container, const pf::ui::Label& value,
                                                          const char* text, Color colour) {
    auto caption = ViewCopying::copyOf(&value);
    caption->setFrame(Rect(value.frame().origin.x, value.frame().maxY() + 5, value.frame().size.width, 10));
    caption->setFont(pf::ui::Font::systemFont(10));
    caption->textColor = colour;
    caption->setText(text);
    container.addSubview(caption);
    return caption;
}

void RankDetailView::addSeparator(pf::ui::View& container, Rect frame, Color colour) {
    auto line = pf::ui::make<pf::ui::View>(frame);
    line->setBackgroundColor(colour);
    container.addSubview(line);
}

// Goes into this view and not into the container, so it has to be added after the container, whose
// white background could otherwise cover it.
void RankDetailView::addBottomLine() {
    auto line = pf::ui::make<pf::ui::View>(Rect(0, frame().size.height - 0.5, pf::ui::mainScreenBounds().size.width, 0.5));
    line->setBackgroundColor(Color::hex(0xDBDBDB));
    addSubview(line);
}

// Walks x from left to right and returns the columns in caption order. With origin 90, width 55
// and gaps of 15 and 15, the columns start at 90, 175.5 and 261, with separators at 160 and 245.5.
std::vector<RankDetailView::Column> RankDetailView::addFigures(pf::ui::View& container, const FigureRow& row,
                                                              const std::vector<const char*>& captions) {
    std::vector<Column> columns;
    double x = row.origin.x;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (i > 0) {
            // The gaps need one pair fewer than there are captions; a shorter list would be read
            // past its end.
            x += row.gaps[i - 1].first;
            addSeparator(container, Rect(x, row.origin.y, 0.5, row.separatorHeight), row.separator);
            x += 0.5 + row.gaps[i - 1].second;
        }
        auto value = addValue(container, Rect(x, row.origin.y, row.width, 15), row.fontSize, row.value);
        columns.push_back({value, addCaption(container, *value, captions[i], row.caption)});
        x += row.width;
    }
    return columns;
}

void RankDetailView::initInIndpartView() {
    inIndepartView = addContainer();
    auto& box = *inIndepartView;
    addHeadImage(box, Rect(24, 20, 60, 60), Color::clear());
    addRankLabel(box, Rect(picImgView->frame().maxX() + 6, 20, 47, 20), 17, pf::ui::TextAlignment::Left, Color::hex(0xE23E2B));
    addRules(box);
    const FigureRow row{{rankLab->frame().origin.x, rankLab->frame().maxY() + 15}, 55, 14, kGrey, kGrey.withAlpha(0.8),
                        kGrey.withAlpha(0.2), 26, {{15, 15}, {15, 15}}};
    const auto columns = addFigures(box, row, {"学习完成率", "考试合格率", "超过人数"});
    // Tying both sides copies the value and caption pointers of a column together. The indexes
    // follow the caption order above, so reordering the captions means reordering these lines too.
    std::tie(finishLab, finishTextLab) = std::tie(columns[0].value, columns[0].caption);
    std::tie(passLab, passTextLab) = std::tie(columns[1].value, columns[1].caption);
    std::tie(moreLab, moreTextLab) = std::tie(columns[2].value, columns[2].caption);
    addBottomLine();
}

void RankDetailView::initIndpartView() {
    indepartView = addContainer();
    auto& box = *indepartView;
    addRankLabel(box, Rect(0, 15, 55, 22), 22, pf::ui::TextAlignment::Center, Color::hex(0xE23E2B));
    // Copied after the rank label has its colour and alignment, then given its own frame, font and
    // text.
    rankTextLab = ViewCopying::copyOf(rankLab.get());
    rankTextLab->setFrame(Rect(0, rankLab->frame().maxY() + 5, 55, 12));
    rankTextLab->setFont(pf::ui::Font::systemFont(12));
    rankTextLab->setText("当前排名");
    box.addSubview(rankTextLab);
    // Starts at 115 and leaves 25 free on the right: a 375 wide screen gives a width of 235.
    ogarLab = pf::ui::make<pf::ui::Label>(Rect(115, 15, pf::ui::mainScreenBounds().size.width - 140, 37));
    ogarLab->setFont(pf::ui::Font::systemFont(15));
    ogarLab->numberOfLines = 2;
    box.addSubview(ogarLab);
    addRules(box);
    // The uneven gaps mirror each other, leaving 18 on both sides of the middle column: the
    // columns start at 43, 146.5 and 250.
    const FigureRow row{{43, 65}, 70, 14, kGrey, kGrey.withAlpha(0.8), Color::black().withAlpha(0.2), 26, {{15, 18}, {18, 15}}};
    const auto columns = addFigures(box, row, {"平均学习完成率", "平均考试合格率", "超过组织数"});
    std::tie(finishLab, finishTextLab) = std::tie(columns[0].value, columns[0].caption);
    std::tie(passLab, passTextLab) = std::tie(columns[1].value, columns[1].caption);
    std::tie(moreLab, moreTextLab) = std::tie(columns[2].value, columns[2].caption);
    addBottomLine();
}

// The shared layout must be built first, because the two caption labels are null until then. The
// third caption is kept.
void RankDetailView::initStudyIndpartView() {
    initIndpartView();
    finishTextLab->setText("考核人数");
    passTextLab->setText("人均学时");
}

// Shows two figures, so one gap pair is enough. finishLab and the caption members stay null here:
// the hours arrive as the "pass" argument and the finish argument is not shown.
void RankDetailView::initStudyInIndpartView() {
    inIndepartView = addContainer();
    auto& box = *inIndepartView;
    addHeadImage(box, Rect(24, 15, 65, 65), Color::red());
    addRankLabel(box, Rect(picImgView->frame().maxX() + 6, 20, 47, 20), 15, pf::ui::TextAlignment::Left, Color::hex(0xDD3421));
    addRules(box);
    const Color value = kGrey.withAlpha(0.8);
    const FigureRow row{{rankLab->frame().origin.x, rankLab->frame().maxY() + 15}, 55, 13, value, value,
                        Color::black().withAlpha(0.2), 27, {{14, 15}}};
    const auto columns = addFigures(box, row, {"获得学时", "超过人数"});
    passLab = columns[0].value;
    moreLab = columns[1].value;
    addBottomLine();
}

void RankDetailView::setRankDetailView(const std::optional<std::string>& organisationId, std::optional<std::string> index,
                                       const std::optional<std::string>& orgName, std::optional<std::string> finish,
                                       std::optional<std::string> pass, std::optional<std::string> more) {
    if (picImgView)
        picImgView->GET(pf::UserDefaults::standard().string("userLogo"), true,
                        styledBundleImage(std::string("common_userPic_defult")));
    std::string place = dashed(index), first = dashed(finish), second = dashed(pass), third = dashed(more);
    // A missing organisation id does not blank the figures; just the two listed values do.
    if (organisationId && (*organisationId == "0" || *organisationId == "-1")) place = first = second = third = "--";
    setText(rankLab, pf::format("第%@名", place));
    setText(finishLab, percent(first));
    // The study-hour kinds carry hours in this figure, so they take no percent sign.
    setText(passLab, rankTag == 100 || rankTag == 101 || rankTag == 102 ? second : percent(second));
    setText(moreLab, percent(third));
    setText(ogarLab, orgName.value_or(""));
    // Overwrites the percent text set above, because in this kind the figure is a head count.
    if (rankTag == 102) setText(finishLab, first);
    // Replaces "第3名" with a bare "3". rankTextLab is created by the organisation layout alone,
    // which serves exactly these two kinds.
    if (rankTag == 2 || rankTag == 102) {
        setText(rankLab, place);
        ViewFrameUtil::setCenterX(rankLab.get(), 50);
        ViewFrameUtil::setCenterX(rankTextLab.get(), 50);
    }
    // Has to come after the last change of the rank text, because it measures that text.
    followRankText();
}

// Needs all three views, so a header of an unknown kind returns at once. A rank text ending at x
// 130 moves the icon to 136, and the button is centred again because it does not follow the icon
// by itself.
void RankDetailView::followRankText() {
    if (!rankLab || !rankRuleImg || !rankRuleBtn) return;
    // Its text's width on one line: the toolkit's width fitting measures nothing when the font's
    // line is taller than the label, as the rank's is.
    ViewFrameUtil::setWidth(rankLab.get(), rankLab->sizeThatFits({0, 0}).width);
    ViewFrameUtil::setLeft(rankRuleImg.get(), rankLab->frame().maxX() + 6);
    rankRuleBtn->setCenter(rankRuleImg->center());
}

void RankDetailView::rankRuleBtnPress() {
    pf::NotificationCenter::defaultCenter().post(kRuleNotification, kindNumber(rankTag));
}
