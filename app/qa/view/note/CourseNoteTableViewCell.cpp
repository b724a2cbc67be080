/*
 * Builds note rows from a registered layout and sizes each to its text. A row is loaded, given its
 * width and then filled, in that order, because filling measures the note against the row's
 * current width. Horizontal positions come from the width step and vertical ones from the fill
 * step, so the buttons are in place only after both. Button presses swap the icon and go to the
 * weakly held delegate.
 */
#include "app/qa/view/note/CourseNoteTableViewCell.h"

#include "app/qa/util/LearnerTextPage.h"
#include "app/qa/util/QARelativeTime.h"
#include "app/qa/view/QAViewParts.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

constexpr double kButtonSize = 28;
constexpr double kMargin = 15;

using qa_view::styled;

std::shared_ptr<pf::ui::Label> greyLabel(pf::ui::LayoutLoad& load, Rect frame) { return qa_view::greyLabel(load, frame, 12); }

// The outlet receives the icon's image view, which the press handlers later use to swap the
// picture.
std::shared_ptr<pf::ui::Button> iconButton(pf::ui::LayoutLoad& load, const char* icon,
                                           pf::ui::Outlet<pf::ui::ImageView>& outlet) {
    return qa_view::iconButton(load, Rect{0, 0, kButtonSize, kButtonSize}, icon, outlet);
}

// Frames here are for a template 320 wide and 120 high. The buttons start at the origin and get x
// from layoutForWidth() and y from fill().
void buildRow(pf::ui::LayoutLoad& load) {
    auto cell = load.make<CourseNoteTableViewCell>(pf::ui::TableViewCellStyle::Default,
                                                   std::string(CourseNoteTableViewCell::kIdentifier));
    cell->setFrame({0, 0, 320, 120});
    cell->setBackgroundColor(Color::whiteColor());
    cell->selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    auto content = cell->contentView();

    auto course = greyLabel(load, {kMargin, 12, 190, 15});
    // Placeholder text, replaced when the row is filled.
    course->setText("课程的名字");
    auto time = greyLabel(load, {320 - kMargin - 100, 12, 100, 15});
    time->textAlignment = pf::ui::TextAlignment::Right;
    auto web = load.make<pf::ui::WebView>(Rect{CourseNoteTableViewCell::kBodyX, CourseNoteTableViewCell::kBodyY, 290, 50});
    web->setBackgroundColor(Color::clear());
    web->opaque = false;
    web->scrollView()->bounces = false;
    web->userInteractionEnabled = false;
    auto edit = iconButton(load, "course_question_edit", cell->editIcon);
    auto del = iconButton(load, "course_question_delete", cell->delIcon);
    auto separator = load.make<pf::ui::ImageView>(Rect{kMargin, 119.5, 305, 0.5});
    separator->setImage(styled("separator"));
    for (const auto& view : std::initializer_list<std::shared_ptr<pf::ui::View>>{course, time, web, edit, del, separator})
        content->addSubview(view);

    cell->courseLabel = course;
    cell->timeLabel = time;
    cell->contentWebview = web;
    cell->editButton = edit;
    cell->delButton = del;
    cell->separatorView = separator;
    // Touching down shows the pressed icon; releasing inside restores the normal one and reports
    // to the delegate.
    load.connect(*edit, pf::ui::ControlEventTouchDown, *cell, &CourseNoteTableViewCell::onEditButtonDown);
    load.connect(*edit, pf::ui::ControlEventTouchUpInside, *cell, &CourseNoteTableViewCell::onEditButtonPressed);
    load.connect(*del, pf::ui::ControlEventTouchDown, *cell, &CourseNoteTableViewCell::onDeleteButtonDown);
    load.connect(*del, pf::ui::ControlEventTouchUpInside, *cell, &CourseNoteTableViewCell::onDeleteButtonPressed);
    load.addTopLevel(cell);
}

// Registered under the same identifier that loadFromLayout() asks for; if the two differed, no row
// would be found.
PF_REGISTER_LAYOUT(CourseNoteTableViewCell::kIdentifier, buildRow);

void setFrameX(pf::ui::View& view, double x) {
    Rect frame = view.frame();
    frame.origin.x = x;
    view.setFrame(frame);
}

}  // namespace

// The result is null when the layout yields no objects or its last one is of another type, so
// callers have to check it.
std::shared_ptr<CourseNoteTableViewCell> CourseNoteTableViewCell::loadFromLayout() {
    auto objects = pf::ui::LayoutRegistry::shared().load(kIdentifier);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<CourseNoteTableViewCell>(objects.back());
}

// Estimates the page's height from plain text measured at 15 points. A row 320 wide measures at
// 275, which is 15 narrower than the web view that layoutForWidth() sets.
double CourseNoteTableViewCell::bodyHeight(const std::optional<std::string>& content, double rowWidth) {
    const std::string text = content.value_or("");
    const double width = rowWidth - 30 - kBodyX;
    const double h =
        pf::ui::TextMetrics::sizeOf(text, pf::ui::Font::systemFont(15), {width, 0}, pf::ui::LineBreakMode::CharWrap)
            .height;
    // Text without three-byte characters, as Chinese has in UTF-8, gets a flat 18: a measured 100
    // becomes 118.
    if (!qa::holdsThreeByteCharacter(text)) return h + 18;
    const bool nine = pf::ui::systemVersionAtLeast("9.0");
    // Limits are tested from the largest down and are exclusive, so exactly 1000 falls to the next
    // step. With three-byte text on system 9.0 or later, 300 becomes 382.5 and 100 becomes 138; on
    // earlier systems they become 331.5 and 128.
    if (h > 1000) return h * (nine ? 1.2375 : 1.075);
    if (h > 500) return h * (nine ? 1.25 : 1.095);
    if (h > 200) return h * (nine ? 1.275 : 1.105);
    if (h > 50) return h + (nine ? 38 : 28);
    return h + 18;
}

// Sets only what depends on the width and leaves the height to fill(). At 375 the time starts at
// 260, the body is 345 wide and the separator 360.
void CourseNoteTableViewCell::layoutForWidth(double width) {
    Rect frame = this->frame();
    frame.size.width = width;
    setFrame(frame);
    contentView()->setFrame({0, 0, width, frame.size.height});
    setFrameX(*timeLabel, width - kMargin - timeLabel->frame().size.width);
    Rect body = contentWebview->frame();
    body.size.width = width - 30;
    contentWebview->setFrame(body);
    setFrameX(*delButton, width - kMargin - kButtonSize);
    // Edit is placed from delete's new position, so delete has to move first. At width 375 delete
    // lands at 332 and edit at 289.
    setFrameX(*editButton, delButton->frame().origin.x - kMargin - kButtonSize);
    Rect line = separatorView->frame();
    line.size.width = width - line.origin.x;
    separatorView->setFrame(line);
}

// The id and raw text are kept on the row as well as shown, so they can be read back from it.
// Missing course titles become empty text.
void CourseNoteTableViewCell::fill(const EntityNoteList3& record) {
    noteId = record.Id;
    note = record.Content;
    courseLabel->setText(record.CourseTitle.value_or(""));
    timeLabel->setText(qa::relativeTime(record.PubTime));
    // Shares ownership with the row while pointing at its delegate base, and is handed over weakly
    // to avoid a cycle. It comes before the load so that the row is asked about it.
    contentWebview->setDelegate(std::weak_ptr<pf::ui::WebViewDelegate>(
        std::shared_ptr<pf::ui::WebViewDelegate>(shared(), static_cast<pf::ui::WebViewDelegate*>(this))));
    contentWebview->loadHTMLString(qa::notePage(record.Content));

    const double width = frame().size.width;
    Rect body = contentWebview->frame();
    body.origin.y = kBodyY;
    body.size.height = bodyHeight(record.Content, width);
    contentWebview->setFrame(body);
    const double buttonsTop = body.origin.y + body.size.height;
    for (auto* button : {editButton.get(), delButton.get()}) {
        Rect frame = button->frame();
        frame.origin.y = buttonsTop;
        button->setFrame(frame);
    }
    // The 65 is the body's top of 37 plus the 28 of the buttons. A body of 100 puts the buttons at
    // 137 and ends them at the row's bottom, 165. rowHeight() in the header adds the same 65, and
    // the two have to change together.
    const double height = body.size.height + 65;
    Rect frame = this->frame();
    frame.size.height = height;
    setFrame(frame);
    contentView()->setFrame({0, 0, width, height});
    Rect line = separatorView->frame();
    // The line's own height is subtracted to keep it inside the row: at height 165 the half-point
    // line starts at 164.5.
    line.origin.y = height - line.size.height;
    separatorView->setFrame(line);
}

void CourseNoteTableViewCell::onEditButtonDown() { editIcon->setImage(styled("course_question_edit_h")); }

void CourseNoteTableViewCell::onDeleteButtonDown() { delIcon->setImage(styled("course_question_delete_h")); }

void CourseNoteTableViewCell::onEditButtonPressed(pf::ui::Control& sender) {
    editIcon->setImage(styled("course_question_edit"));
    // The row's tag is copied to the button because the delegate receives only the button and can
    // tell the row from it.
    sender.tag = tag;
    if (auto list = delegate.lock()) list->onEditButtonPressed(static_cast<pf::ui::Button&>(sender));
}

void CourseNoteTableViewCell::onDeleteButtonPressed(pf::ui::Control& sender) {
    delIcon->setImage(styled("course_question_delete"));
    // A list that has gone gets no call. The cast holds because this handler is connected to a
    // button.
    if (auto list = delegate.lock()) list->onDeleteButtonPressed(static_cast<pf::ui::Button&>(sender));
}

// Only the navigation type Other counts as not user-driven; qa::isOwnPageLoad then decides from
// that and the address.
bool CourseNoteTableViewCell::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*,
                                                                                const pf::ui::WebRequest& request,
                                                                                pf::ui::WebViewNavigationType type) {
    return qa::isOwnPageLoad(request.url, type != pf::ui::WebViewNavigationType::Other);
}
