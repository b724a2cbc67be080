/*
 * Fills one row of the task list and switches its right-hand side between the subclass's mark and
 * the exam state. The constructor adds both views, and `reset` takes out the one the task's kind
 * does not need. `reset` first writes the coloured course text for any kind, then lets the exam
 * branch replace it with the period. Both right-hand views are held by members, so they outlive
 * their removal and can be put back when the row is reused.
 */
#include "app/plan/view/task/MySutdyTableViewCell.h"

#include "app/service/util/PubFunction.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

const Color kFigure = Color::hex(0xE23E2B);
const Color kWords = Color::hex(0x0F0F0F);

pf::ui::AttributedString detailText(const std::string& text) {
    return pf::ui::AttributedString(text, {pf::ui::Font::systemFont(12), {}, {}, {}, {}});
}

}  // namespace

// `mark` must not be null, as it is used at once. `slashColor` is pure virtual and must not be
// called from here, because the subclass is not yet built; colouring waits for `reset`.
MySutdyTableViewCell::MySutdyTableViewCell(std::string reuseIdentifier, std::shared_ptr<pf::ui::View> mark)
    : TableViewCell(pf::ui::TableViewCellStyle::Default, std::move(reuseIdentifier)), mark_(std::move(mark)) {
    const double W = pf::ui::mainScreenBounds().size.width;
    label_title = pf::ui::make<pf::ui::Label>(Rect(15, 20, 200, 15));
    label_title->setFont(pf::ui::Font::systemFont(15));
    label_title->textColor = Color::rgb255(51, 51, 51);
    contentView()->addSubview(label_title);
    leftImgView = pf::ui::make<pf::ui::ImageView>(Rect(15, 48, 30, 16));
    contentView()->addSubview(leftImgView);
    label_detail = pf::ui::make<pf::ui::Label>(Rect(55, 50, 200, 12));
    label_detail->setFont(pf::ui::Font::systemFont(12));
    label_detail->textColor = Color::rgb255(119, 119, 119);
    label_detail->setBackgroundColor(Color::clear());
    contentView()->addSubview(label_detail);
    auto line = pf::ui::make<pf::ui::View>(Rect(15, 79, W - 15, 0.5));
    line->setBackgroundColor(Color::black().withAlpha(0.14));
    contentView()->addSubview(line);
    // Centred in the 80-point row, (80 - 44) / 2 = 18, with 15 points left at the right edge.
    mark_->setFrame(Rect(W - 59, 18, 44, 44));
    contentView()->addSubview(mark_);
    myStudyRightView = pf::ui::make<MyStudyRightView>(Rect(W - 75, 0, 75, 50));
    contentView()->addSubview(myStudyRightView);
}

void MySutdyTableViewCell::reset() {
    // Defaults are written back into the fields, so the three can be dereferenced below and read
    // as set afterwards.
    if (!title) title = "";
    if (!course) course = "0";
    if (!hour) hour = "0";
    label_title->setText(*title);
    // Lengths go in as UTF-16 units, not bytes: each Chinese character of the format counts as one
    // unit but takes three bytes in UTF-8.
    setLabelValue(pf::format("%@课程 / %@学时", *course, *hour), pf::utf16Length(*course), pf::utf16Length(*hour));
    if (TaskType == 2) setLabelValue(pf::format("%@ 学时", *hour), pf::utf16Length(*hour));
    // Runs for exam tasks too, before their mark is taken out.
    resetMark();
    // An absent or unknown kind matches no branch, so the icon and the right-hand views stay as
    // the row last had them.
    if (TaskType == 0) {
        leftImgView->setImage(pf::ui::Image::named("task_require_icon.png"));
        showMark();
    } else if (TaskType == 2) {
        leftImgView->setImage(pf::ui::Image::named("task_option_icon.png"));
        showMark();
    } else if (TaskType == 1) {
        showExam();
    }
}

void MySutdyTableViewCell::showMark() {
    myStudyRightView->removeFromSuperview();
    // The superview test keeps a mark that is already in place from being added again.
    if (!mark_->superview()) contentView()->addSubview(mark_);
}

void MySutdyTableViewCell::showExam() {
    mark_->removeFromSuperview();
    if (!myStudyRightView->superview()) contentView()->addSubview(myStudyRightView);
    myStudyRightView->setExamStatus(ExamStatus);
    myStudyRightView->reset();
    leftImgView->setImage(pf::ui::Image::named("task_exam_icon.png"));
    const std::string pattern = "MM.dd HH:mm";
    // `reset` has already put the coloured course text on this label; it is cleared before the
    // plain period goes in.
    label_detail->setAttributedText(std::nullopt);
    label_detail->setText(pf::format("%@ - %@", PubFunction::getTimeStr(ExamBeginTime.value_or(""), pattern),
                                     PubFunction::getTimeStr(ExamEndTime.value_or(""), pattern)));
}

// The fixed offsets follow the format, so the two must change together. For "12课程 / 3学时", item1 is
// 2 and item2 is 1: units 0-1 are the figure, 2-4 the word and its space, 5-6 the slash and its
// space, 7 the hours and 8-9 the last word.
void MySutdyTableViewCell::setLabelValue(const std::string& text, std::size_t item1, std::size_t item2) {
    auto styled = detailText(text);
    styled.setColor(kFigure, 0, item1);
    styled.setColor(kWords, item1, 3);
    styled.setColor(slashColor(), item1 + 3, 2);
    styled.setColor(kFigure, item1 + 5, item2);
    styled.setColor(kWords, item1 + 5 + item2, 2);
    label_detail->setAttributedText(std::move(styled));
}

void MySutdyTableViewCell::setLabelValue(const std::string& text, std::size_t item1) {
    auto styled = detailText(text);
    styled.setColor(kFigure, 0, item1);
    // The three units are the space and the two characters after the figure.
    styled.setColor(kWords, item1, 3);
    label_detail->setAttributedText(std::move(styled));
}
