/*
 * Builds the column of cells that shows one question and passes the learner's touches on to a
 * controller, which decides what they mean. loadDisplayData() turns the display data into cells,
 * and layoutCells() stacks them, puts the commit button underneath and sets the scrollable height.
 * Cells are numbered from 0 for each question, so clearLastTimeQuestionView() has to run before
 * the next load, or old cells would remain with the same tags. The numbers of the option cells are
 * written back into the display data. The controller is locked before each call, and touches are
 * dropped once it is gone.
 */
#include "app/player/quiz/VMQuestionScrollView.h"

#include "app/question/model/QuestionValues.h"

using pf::ui::Rect;

namespace {

// Option cell type by question type; options of other types keep the plain type.
std::int32_t optionCellType(std::int64_t questionType) {
    switch (questionType) {
    case 10: return 3;
    case 15: return 4;
    case 18: return 5;
    case 20: return 6;
    case 25: return 7;
    case 30: return 8;
    // Type 1 is also what a sub-question's subject gets, and isOptionCell() excludes it. A new
    // question type whose options should follow setAllOptionViewClick() therefore needs a case of
    // its own here.
    default: return 1;
    }
}

bool isOptionCell(std::int32_t type) { return type != 0 && type != 1 && type != 2 && type != 9; }

}  // namespace

VMQuestionScrollView::VMQuestionScrollView(Rect frame) : QuestionColumn(frame) {}

std::shared_ptr<VMQuestionScrollView> VMQuestionScrollView::initWithFrame_Controller(
    Rect frame, const std::shared_ptr<VMQuestionScrollViewDelegate>& controller) {
    auto pager = std::make_shared<VMQuestionScrollView>(frame);
    pager->build(controller);
    return pager;
}

void VMQuestionScrollView::build(const std::shared_ptr<VMQuestionScrollViewDelegate>& owner) {
    userInteractionEnabled = true;
    setDelegate(owner);
    controller = owner;
    setBackgroundColor(pf::ui::Color::hex(0x111111));

    // The 88 taken off leaves 44 on each side once layoutCells() centres the button: in a column
    // 320 wide it is 232 wide and runs from 44 to 276.
    commitButton = pf::ui::make<pf::ui::Button>(Rect(0, 0, bounds().size.width - 88, 44));
    commitButton->setTitle(std::string("提 交"));
    commitButton->setTitleColor(pf::ui::Color::hex(0xFF8D14));
    commitButton->titleLabel().setFont(pf::ui::Font::systemFont(17));
    commitButton->layer().borderWidth = 1;
    commitButton->layer().borderColor = pf::ui::Color::hex(0x363636);
    commitButton->layer().cornerRadius = 3;
    commitButton->tag = kCommitTag;
    commitButton->setHidden(true);
    // Held weakly because the controller may own this pager, and with it the button and this
    // handler; a strong reference would close the circle.
    std::weak_ptr<VMQuestionScrollViewDelegate> target = owner;
    commitButton->addTarget(this, [target](pf::ui::Control& sender, pf::ui::ControlEvent) {
        if (auto to = target.lock()) to->receiveMsc(static_cast<pf::ui::Button&>(sender));
    }, pf::ui::ControlEventTouchDown);
    addSubview(commitButton);
    addSideSwipes();
}

// The controller is asked first whether it wants swipes, and the side is passed on unchanged as
// the direction.
void VMQuestionScrollView::sideSwiped(int side) {
    auto to = controller.lock();
    if (to && to->answersScrollViewLeftAndRightDarg()) to->scrollViewLeftAndRightDarg(side);
}

std::shared_ptr<VMQuestionCellView> VMQuestionScrollView::addCell(int& k, std::int32_t type,
                                                                  std::vector<std::string> texts,
                                                                  std::int64_t questionType) {
    auto cell = VMQuestionCellView::initWithFrame(Rect(0, 0, bounds().size.width, 1));
    // k counts across the whole column and moves on with each cell, so a tag less kCellTagBase is
    // the cell's position: the third cell gets base + 2. The answering side relies on this to find
    // a cell's neighbours.
    cell->tag = kCellTagBase + k++;
    cell->delegate = std::shared_ptr<VMQuestionCellViewDelegate>(shared(), this);
    cell->setCellType(type);
    cell->questionType = static_cast<std::int32_t>(questionType);
    cell->loadStringArray = std::move(texts);
    addSubview(cell);
    return cell;
}

// The options and the explanation of one question or sub-question (numbered from 1).
void VMQuestionScrollView::addQuestion(int& k, pf::Value& map, const std::string& number) {
    const std::int64_t type = QuestionValues::integer(map, "questionType");
    const pf::Value* selectable = map.get("optionIsSelect");
    const std::vector<std::string> options = QuestionValues::texts(map, "option");
    pf::ValueList tags;
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Noted before addCell(), which moves k on; afterwards it would name the next cell.
        tags.emplace_back(kCellTagBase + k);
        auto cell = addCell(k, optionCellType(type), {options[i]}, type);
        // The letter counts from A and the stored number from 1, so i = 2 gives the mark "C" and,
        // in the first question, the pair {"1", "3"}.
        cell->setChoiseMarkText(std::string(1, static_cast<char>('A' + i)));
        cell->optionIndexArray = {number, std::to_string(i + 1)};
        // Without the flag in the data the option can't be tapped.
        cell->isMayClick = selectable && selectable->toBool();
    }
    map.set("cellViewTag", std::move(tags));
    std::vector<std::string> explanation;
    // Without an answer to show, the explanation cell is still added but left empty. It keeps its
    // place for explanations that arrive later, and it ends the run of option cells.
    if (map.get("disPlayAnswer"))
        explanation = {QuestionValues::text(map, "disPlayAnswer"), QuestionValues::text(map, "explain")};
    addCell(k, 9, std::move(explanation), type);
}

// Cells follow reading order: the stem if there is one, then options and explanation. In a set,
// type 50, "option" holds sub-questions instead of texts, and each brings its own subject, options
// and explanation.
void VMQuestionScrollView::loadDisplayData(pf::Value& displayData) {
    const std::int64_t type = QuestionValues::integer(displayData, "questionType");
    int k = 0;
    if (displayData.get("subject")) {
        auto stem = addCell(k, 2, {QuestionValues::text(displayData, "subject")}, type);
        if (displayData.get("typeTitle")) {
            stem->setQuestionTypeTitle(QuestionValues::text(displayData, "typeTitle"));
            stem->setQuestionTypeTitleFontSize(static_cast<double>(QuestionValues::integer(displayData, "questionTypeFontSize")));
        }
    }
    if (type != 50) {
        addQuestion(k, displayData, "1");
    } else if (pf::Value* subs = displayData.get("option"); subs && subs->isList()) {
        int number = 1;
        for (pf::Value& sub : *subs->listValue()) {
            // An entry that is not an object is passed over without using up a number, so the
            // sub-questions that are shown stay numbered 1, 2, 3 without gaps.
            if (!sub.isObject()) continue;
            addCell(k, 1, {QuestionValues::text(sub, "subject")}, QuestionValues::integer(sub, "questionType"));
            addQuestion(k, sub, std::to_string(number++));
        }
    }
    const pf::Value* commit = displayData.get("commitBtnDisplay");
    commitButton->setHidden(!(commit && commit->toBool()));
}

void VMQuestionScrollView::clearLastTimeQuestionView() {
    for (const auto& cell : cells()) cell->removeFromSuperview();
    // Parks the button above the visible top until the next layout places it: at a height of 44
    // its centre goes to -44, so it spans -66 to -22.
    commitButton->setCenter({commitButton->center().x, -commitButton->frame().size.height});
    isAgainDisplay = true;
}

void VMQuestionScrollView::updateQuestionControllerViewFrame(VMQuestionCellView& cell) { cellRendered(cell); }

void VMQuestionScrollView::layoutCells() {
    const double y = stackCells();
    const double width = bounds().size.width;
    double height = y;
    // A hidden button takes no room. Otherwise, with cells ending at y = 500 and a height of 44,
    // the centre is at 544, the top at 522, and the content height is 522 + 44 + 30 = 596, which
    // leaves 30 free below the button.
    if (!commitButton->hidden()) {
        const double button = commitButton->frame().size.height;
        commitButton->setCenter({width / 2, y + button});
        height = commitButton->frame().origin.y + button + 30;
    }
    setContentSize({width, height});
    // A question shown anew opens at its top, once: the layouts after an option's mark reloads its
    // page keep the column where the learner scrolled it, further down a set's sub-questions.
    if (isAgainDisplay) {
        setContentOffset({0, 0});
        isAgainDisplay = false;
    }
    // Comes last so that the controller, if it asks for this call, finds the content size and
    // scroll position already settled.
    auto to = controller.lock();
    if (to && to->answersAllCellViewsDidFinishLoad()) to->allCellViewsDidFinishLoad();
}

// Subjects, stems and explanations are left alone; just the cells isOptionCell() accepts change.
void VMQuestionScrollView::setAllOptionViewClick(bool mayClick) {
    for (const auto& cell : cells())
        if (isOptionCell(cell->cellType)) cell->isMayClick = mayClick;
}

void VMQuestionScrollView::cellViewSingleClick(VMQuestionCellView& cell) {
    auto to = controller.lock();
    if (to && to->answersCellViewSingleClick()) to->cellViewSingleClick(cell);
}
