/*
 * Lays out and fills one question row. Subviews are made once for a given width; filling then
 * writes the texts, loads the page and derives the row's height from the same time, catalogue and
 * content strings that the page shows. That height drives the web view, the row, its content view
 * and the separator, so it has to be known before they are placed. The height calculation is
 * static and can be used without a row.
 */
#include "app/qa/view/myqa/MyQATableViewCell.h"

#include <algorithm>

#include "app/qa/util/LearnerTextPage.h"
#include "app/qa/util/QAMeasure.h"
#include "app/qa/util/QARelativeTime.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {
// The name goes through the style lookup first; callers that read the image's size allow for a
// null result.
std::shared_ptr<pf::ui::Image> myQACellStyled(const char* name) { return pf::ui::Image::named(CommonData::chgResourceName(name)); }
}  // namespace

// Rows have to be made here: the constructor creates no subviews, and filling dereferences them
// unchecked.
std::shared_ptr<MyQATableViewCell> MyQATableViewCell::create(double width) {
    auto row = pf::ui::make<MyQATableViewCell>();
    row->build(width);
    return row;
}

// The height of 90 is provisional and holds until fill() sets the real one.
void MyQATableViewCell::build(double width) {
    setFrame({0, 0, width, 90});
    setBackgroundColor(Color::whiteColor());
    auto selected = pf::ui::make<pf::ui::View>(Rect{0, 0, width, 90});
    selected->setBackgroundColor(Color::whiteColor());
    setSelectedBackgroundView(selected);

    CourseLabel = pf::ui::make<pf::ui::Label>(Rect{15, 15, kMaxCourseWidth, 17});
    CourseLabel->setFont(pf::ui::Font::systemFont(17));
    CourseLabel->setBackgroundColor(Color::clear());
    CourseLabel->lineBreakMode = pf::ui::LineBreakMode::TailTruncation;
    auto badge = myQACellStyled("QA-list-myQuestion");
    // Without an image the badge takes 16 by 16. Its x of 0 is a placeholder that placeCourse()
    // replaces once the title's width is known.
    wenImageView = pf::ui::make<pf::ui::ImageView>(
        Rect{0, 15, badge ? badge->size().width : 16, badge ? badge->size().height : 16});
    wenImageView->setImage(badge);
    auto answer = myQACellStyled("QA-list-answer");
    const pf::ui::Size icon = answer ? answer->size() : pf::ui::Size{14, 12};
    // The icon's right edge lies 30 from the row's right edge, which leaves room for the count. At
    // width 320 with a 14 wide icon it starts at 276, and the count runs from 298 to 318.
    myBgQuanView = pf::ui::make<pf::ui::ImageView>(Rect{width - 30 - icon.width, 14, icon.width, icon.height});
    myBgQuanView->setImage(answer);
    replyCountLabel = pf::ui::make<pf::ui::Label>(Rect{myBgQuanView->frame().maxX() + 8, 14, 20, 11});
    replyCountLabel->setFont(pf::ui::Font::systemFont(11));
    replyCountLabel->textColor = Color::hex(0x999999);
    replyCountLabel->setBackgroundColor(Color::clear());
    // This label and the catalogue label stay hidden with empty frames; they carry the texts,
    // while the visible time and catalogue are part of the web page.
    TimeLabel = pf::ui::make<pf::ui::Label>(Rect{});
    TimeLabel->setHidden(true);
    catalogLable = pf::ui::make<pf::ui::Label>(Rect{});
    catalogLable->setHidden(true);
    contentWebview = pf::ui::make<pf::ui::WebView>(Rect{7, 36, 306, 30});
    contentWebview->setBackgroundColor(Color::clear());
    contentWebview->opaque = false;
    contentWebview->scrollView()->bounces = false;
    // Without interaction the web view does not take the touches meant for selecting the row.
    contentWebview->userInteractionEnabled = false;
    separatorView = pf::ui::make<pf::ui::ImageView>(Rect{15, 89, width - 15, 1});
    separatorView->setImage(myQACellStyled("separator.png"));
    separatorView->contentMode = pf::ui::ContentMode::ScaleToFill;
    for (const auto& view : std::initializer_list<std::shared_ptr<pf::ui::View>>{
             CourseLabel, wenImageView, myBgQuanView, replyCountLabel, TimeLabel, catalogLable, contentWebview, separatorView})
        contentView()->addSubview(view);
}

// Missing content is treated as empty text. Time and catalogue are joined in front because they
// share the page's first line and take up room there.
double MyQATableViewCell::contentHeight(const std::optional<std::string>& content, const std::string& time,
                                        const std::string& catalogue) {
    const std::string text = content.value_or("");
    return qa::piecesHeight(text, "<br/>", 290, 0, time + " " + catalogue) + qa::textBlockExtra(text, 8);
}

// The test looks at the wording, not at the age: a text containing "前", such as "5分钟前", gets the
// style's colour and other texts get grey. It therefore depends on how qa::relativeTime phrases
// its result.
std::string MyQATableViewCell::timeColour(const std::string& time) {
    return time.find("前") != std::string::npos ? ColorScheme::sharedInstance().QATimeColor : std::string("#b2b2b2");
}

// Both branches set colour and width, so a row filled again keeps nothing from its previous
// question. A badged title measuring 100 ends at 115 and puts the badge at 120; a very long one is
// cut at 230, with the badge at 250.
void MyQATableViewCell::placeCourse(const std::string& title, bool ownBadge) {
    CourseLabel->setText(title);
    wenImageView->setHidden(!ownBadge);
    Rect course = CourseLabel->frame();
    if (ownBadge) {
        CourseLabel->textColor = ColorScheme::sharedInstance().QAMyCourseColor;
        // The label shrinks to its text so that the badge follows directly after the title; the
        // cap keeps long titles at the normal width.
        course.size.width = std::min(kMaxCourseWidth, pf::ui::TextMetrics::sizeOf(title, pf::ui::Font::systemFont(17), {290, 0},
                                                                                  pf::ui::LineBreakMode::TailTruncation).width);
    } else {
        CourseLabel->textColor = Color::black();
        course.size.width = kMaxCourseWidth;
    }
    CourseLabel->setFrame(course);
    Rect badge = wenImageView->frame();
    badge.origin.x = course.maxX() + 5;
    wenImageView->setFrame(badge);
}

// The badge needs both list type 1 and a question by the signed-in user. Missing titles become
// empty text and a missing reply count becomes 0.
void MyQATableViewCell::fill(const EntityQAList3& question, int listType, bool lastOfEarlierMonth) {
    placeCourse(question.CourseTitle.value_or(""), listType == 1 && qa::isSignedInUser(question.UserId));
    replyCountLabel->setText(qa::replyCountText(question.ReplyCount.value_or(0)));
    const std::string time = qa::relativeTime(question.CreateTime);
    const std::string catalogue = "[" + question.CatalogTitle.value_or("") + "]";
    TimeLabel->setText(time);
    catalogLable->setText(catalogue);
    // This pointer shares the row's ownership but points at its delegate base. The web view gets
    // it only weakly, so row and web view do not keep each other alive. It is set before loading
    // so that the row can judge that load too.
    contentWebview->setDelegate(std::weak_ptr<pf::ui::WebViewDelegate>(
        std::shared_ptr<pf::ui::WebViewDelegate>(shared(), static_cast<pf::ui::WebViewDelegate*>(this))));
    contentWebview->loadHTMLString(qa::questionLinePage(time, timeColour(time), catalogue,
                                                        ColorScheme::sharedInstance().QACatalogColor, question.Content));
    const double height = contentHeight(question.Content, time, catalogue);
    Rect line = contentWebview->frame();
    line.size.height = height;
    contentWebview->setFrame(line);
    // The 45 is the 36 above the web view plus 9 below it. A content height of 30 gives a row of
    // 75 with its separator at 74.
    rowHeight = height + 45;
    const double width = frame().size.width;
    setFrame({0, 0, width, rowHeight});
    contentView()->setFrame({0, 0, width, rowHeight});
    Rect separator = separatorView->frame();
    separator.origin.y = rowHeight - 1;
    separatorView->setFrame(separator);
    // Set on each fill, so a reused row shows its separator again when it no longer ends a month.
    separatorView->setHidden(lastOfEarlierMonth);
}

// Navigation types other than Other, such as a tapped link, are passed on as true;
// qa::isOwnPageLoad decides from that flag and the address.
bool MyQATableViewCell::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*,
                                                                        const pf::ui::WebRequest& request,
                                                                        pf::ui::WebViewNavigationType type) {
    return qa::isOwnPageLoad(request.url, type != pf::ui::WebViewNavigationType::Other);
}
