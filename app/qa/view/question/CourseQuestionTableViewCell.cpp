/*
 * Builds the row's views from a registered layout and then fills and sizes them from one question
 * record. A freshly loaded row is 320 wide, has no texts and reports a rowHeight of 0, so fill has
 * to run before the height is used. Everything below the question text is placed from that text's
 * measured height. A reused row can go through fill again, since it sets the texts, pictures and
 * frames that depend on the record anew.
 */
#include "app/qa/view/question/CourseQuestionTableViewCell.h"

#include "app/qa/util/LearnerTextPage.h"
#include "app/qa/util/QAMeasure.h"
#include "app/qa/util/QARelativeTime.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRegistry.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Image> questionCellStyled(const char* name) { return pf::ui::Image::named(CommonData::chgResourceName(name)); }

std::shared_ptr<pf::ui::Label> questionCellLabel(pf::ui::LayoutLoad& load, Rect frame, double size, std::uint32_t colour) {
    auto made = load.make<pf::ui::Label>(frame);
    made->setFont(pf::ui::Font::systemFont(size));
    made->textColor = Color::hex(colour);
    made->setBackgroundColor(Color::clear());
    made->lineBreakMode = pf::ui::LineBreakMode::TailTruncation;
    return made;
}

void buildRow(pf::ui::LayoutLoad& load) {
    using Row = CourseQuestionTableViewCell;
    // The reuse identifier is the same string as the layout's name, and the list dequeues by it.
    // With another string here, rows that scrolled away would not be found again.
    auto cell = load.make<Row>(pf::ui::TableViewCellStyle::Default, std::string(Row::kIdentifier));
    cell->setFrame({0, 0, 320, 110});
    cell->setBackgroundColor(Color::whiteColor());
    cell->selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    auto logo = load.make<pf::fw::CachingImageView>(Rect{15, 10, 22, 22});
    logo->layer().cornerRadius = 11;
    logo->setClipsToBounds(true);
    auto name = questionCellLabel(load, {45, 13, 180, 16}, 14, 0x999999);
    auto content = load.make<pf::ui::RichTextLabel>(Rect{15, Row::kContentTop, 290, 20});
    content->setFont(pf::ui::Font::systemFont(15));
    content->setTextColor(Color::hex(0x333333));
    content->setBackgroundColor(Color::clear());
    // Course and time start at a provisional top of 0; fill moves them directly under the question
    // text.
    auto course = questionCellLabel(load, {15, 0, 200, 20}, 12, 0x999999);
    auto time = questionCellLabel(load, {215, 0, 90, 20}, 12, 0x999999);
    time->textAlignment = pf::ui::TextAlignment::Right;
    auto countImage = load.make<pf::ui::ImageView>(Rect{262, 10, 43, 20});
    auto count = questionCellLabel(load, {262, 10, 43, 18}, 11, 0xFFFFFF);
    count->textColor = Color::whiteColor();
    count->textAlignment = pf::ui::TextAlignment::Center;
    auto recommend = load.make<pf::ui::ImageView>(Rect{230, 10, 25, 20});
    recommend->setImage(questionCellStyled("course_question_recommand"));
    recommend->setHidden(true);
    auto recommendText = questionCellLabel(load, {230, 10, 25, 20}, 11, 0xFFFFFF);
    recommendText->setHidden(true);
    auto separator = load.make<pf::ui::ImageView>(Rect{15, 109.5, 305, 0.5});
    separator->setImage(questionCellStyled("separator"));
    separator->contentMode = pf::ui::ContentMode::ScaleToFill;
    for (const auto& view : std::initializer_list<std::shared_ptr<pf::ui::View>>{
             logo, name, content, course, time, countImage, count, recommend, recommendText, separator})
        cell->contentView()->addSubview(view);
    // fill uses these outlets without checking them, so a view it touches has to be wired here.
    cell->logoImage = logo;
    cell->NameLabel = name;
    cell->contentWebview = content;
    cell->CourseLabel = course;
    cell->TimeLabel = time;
    cell->replyCountImage = countImage;
    cell->replyCountLabel = count;
    cell->recommandImage = recommend;
    cell->recommandLabel = recommendText;
    cell->separatorView = separator;
    load.addTopLevel(cell);
}

PF_REGISTER_LAYOUT(CourseQuestionTableViewCell::kIdentifier, buildRow);

void questionCellSetTop(pf::ui::View& view, double y) {
    Rect frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

}  // namespace

std::shared_ptr<CourseQuestionTableViewCell> CourseQuestionTableViewCell::loadFromLayout() {
    auto objects = pf::ui::LayoutRegistry::shared().load(kIdentifier);
    // The layout's one top-level object is the row. An empty load, or an object of another type,
    // gives null.
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<CourseQuestionTableViewCell>(objects.back());
}

// Static, so a height can be had without building a row. Absent content is measured as an empty
// text.
double CourseQuestionTableViewCell::contentHeight(const std::optional<std::string>& content) {
    const std::string text = content.value_or("");
    return qa::piecesHeight(text, "<br>", 320, 600) + qa::textBlockExtra(text, 8);
}

void CourseQuestionTableViewCell::fill(const EntityQAList3& question, double width) {
    const auto placeholder = questionCellStyled("common_userPic_defult");
    // A question without a user or logo gets the placeholder explicitly; otherwise a reused row
    // would go on showing the previous asker's picture.
    const std::string logo = question.User ? question.User->UserLogo.value_or("") : "";
    if (logo.empty()) {
        logoImage->setImage(placeholder);
    } else {
        logoImage->GET(CommonData::sharedInstance().getFullQAUserLogo(logo), true, placeholder);
    }
    NameLabel->setText(question.User ? question.User->UserName.value_or("") : "");
    contentWebview->setText(qa::breakScriptTags(question.Content.value_or("")));
    CourseLabel->setText(question.CourseTitle.value_or(""));
    TimeLabel->setText(qa::relativeTime(question.CreateTime));
    // A missing count is treated as 0 and gets the zero badge; from 1 upwards the other badge is
    // used.
    const auto replies = question.ReplyCount.value_or(0);
    replyCountImage->setImage(questionCellStyled(replies < 1 ? "course_question_count_zero" : "course_question_count"));
    replyCountLabel->setText(qa::replyCountText(replies));

    const double height = contentHeight(question.Content);
    Rect content = contentWebview->frame();
    content.size.width = width - 30;
    content.size.height = height;
    contentWebview->setFrame(content);
    questionCellSetTop(*CourseLabel, content.maxY());
    questionCellSetTop(*TimeLabel, content.maxY());
    // The text starts at 37 and the line under it is 20 high, which leaves 8 of the 65 as bottom
    // space. For a text height of 40, course and time span 77 to 97 and the row is 105 high.
    rowHeight = height + 65;
    setFrame({0, 0, width, rowHeight});
    contentView()->setFrame({0, 0, width, rowHeight});
    Rect time = TimeLabel->frame();
    // Keeps the time 15 from the right edge at other widths than the layout's 320: its 90 pt label
    // starts at 215 there and at 270 in a row 375 wide.
    time.origin.x = width - 15 - time.size.width;
    TimeLabel->setFrame(time);
    Rect line = separatorView->frame();
    // The line is measured up from the new bottom and runs from its own left inset to the right
    // edge: in a row 375 wide and 105 high it starts at 104.5 and is 360 long.
    line.origin.y = rowHeight - line.size.height;
    line.size.width = width - line.origin.x;
    separatorView->setFrame(line);
}
