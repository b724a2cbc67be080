/*
 * Turns the display map of one question into a column of cells and writes the tags of the option
 * cells back into the map, so that answers can be matched to cells. The first showing builds the
 * cells; later ones only record the tags again. Cells load their pages by themselves and report
 * back when rendered, after which the column is stacked and the controller told. Taps pass through
 * here on their way to the controller, so that marks which no longer hold are cleared first.
 */
#include "app/question/view/QLQuestionScrollView.h"

#include "app/question/model/QLQuestionModel.h"
#include "app/question/model/QuestionValues.h"

using pf::ui::Rect;

namespace {

// Option cell type by question type; other types show as single choice.
std::int32_t optionCellType(std::int64_t questionType) {
    // The result picks the look of the option: 15 and 18 become 4 and 5, the two types with box
    // marks.
    switch (questionType) {
    case 15: return 4;
    case 18: return 5;
    case 20: return 6;
    case 25: return 7;
    case 30: return 8;
    default: return 3;
    }
}

// Types 4 and 5 are left out because several of their marks may stand at once.
bool isOneChoiceCell(std::int32_t type) { return type == 3 || type == 6 || type == 7 || type == 8; }

// Each object among a set's sub-questions, with the number ("1", "2", ...) its option cells carry.
template <class Each>
void forEachSubQuestion(pf::Value& displayData, Each&& each) {
    // Only objects are counted, so an object, a text and another object yield "1" and "2".
    // Building and recording both number through this walk, which is what makes their numbers
    // agree. Each map is passed by reference, so changes land in the caller's data.
    pf::Value* subs = displayData.get("option");
    if (!subs || !subs->isList()) return;
    int number = 1;
    for (pf::Value& sub : *subs->listValue())
        if (sub.isObject()) each(sub, std::to_string(number++));
}

}  // namespace

QLQuestionScrollView::QLQuestionScrollView(Rect frame) : QuestionColumn(frame) {}

std::shared_ptr<QLQuestionScrollView> QLQuestionScrollView::initWithFrame_Controller(
    Rect frame, const std::shared_ptr<QLQuestionScrollViewDelegate>& controller) {
    auto page = std::make_shared<QLQuestionScrollView>(frame);
    page->userInteractionEnabled = true;
    page->setDelegate(controller);
    // The controller gets both roles, scroll view delegate and receiver of the question events.
    page->qlquestion_delegate = controller;
    page->addSideSwipes();
    return page;
}

void QLQuestionScrollView::sideSwiped(int side) {
    auto target = qlquestion_delegate.lock();
    // The event is forwarded only if the controller says it answers it; the tap handlers below do
    // the same.
    if (target && target->answersScrollViewLeftAndRightDarg()) target->scrollViewLeftAndRightDarg(side);
}

std::shared_ptr<pf::ui::View> QLQuestionScrollView::lineAt(int k) const {
    for (const auto& view : subviews())
        if (view->tag == kLineTagBase + k) return view;
    return nullptr;
}

// Appends a cell and the line that goes with it, both tagged with k, and then moves k on. It does
// not start the load: callers first set the buttons, marks and click state, and the layout after
// loading depends on which of these are visible.
std::shared_ptr<QLQuestionCellView> QLQuestionScrollView::addCell(int& k, std::int32_t type,
                                                                  std::vector<std::string> texts,
                                                                  std::int32_t questionType, bool colouredLine) {
    const double width = bounds().size.width;
    auto cell = QLQuestionCellView::initWithFrame(Rect(0, 0, width, 1));
    cell->tag = kCellTagBase + k;
    // The cell holds this weakly, so it does not keep the page alive; the pointer shares the
    // page's own count and can be locked as long as the page lives.
    cell->delegate = std::shared_ptr<QLQuestionCellViewDelegate>(shared(), this);
    cell->loadStringArray = std::move(texts);
    // Comes before any load because types 9 and 10 get their second text view here.
    cell->setCellType(type);
    cell->questionType = questionType;
    addSubview(cell);

    const double lineHeight = colouredLine ? static_cast<double>(lineColorArray.size()) : 0;
    auto line = pf::ui::make<pf::ui::View>(Rect(0, 1, width, lineHeight));
    line->tag = kLineTagBase + k;
    line->setBackgroundColor(pf::ui::Color::clear());
    if (colouredLine) {
        for (std::size_t i = 0; i < lineColorArray.size(); ++i) {
            auto stripe = pf::ui::make<pf::ui::View>(Rect(0, static_cast<double>(i), width, 1));
            stripe->setBackgroundColor(lineColorArray[i]);
            line->addSubview(stripe);
        }
    }
    addSubview(line);
    ++k;
    return cell;
}

pf::ValueList QLQuestionScrollView::addOptions(int& k, const pf::Value& map, const std::string& subNumber) {
    const std::int64_t type = QuestionValues::integer(map, "questionType");
    const pf::Value* selectable = map.get("optionIsSelect");
    pf::ValueList tags;
    const std::vector<std::string> options = QuestionValues::texts(map, "option");
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Taken before addCell, which moves k on to the next cell.
        tags.emplace_back(kCellTagBase + k);
        auto cell = addCell(k, optionCellType(type), {options[i]}, static_cast<std::int32_t>(type), false);
        cell->setChoiseMarkText(std::string(1, static_cast<char>('A' + i)));
        // The third option of sub-question 2 shows the letter C and carries {"2", "3"};
        // builtOptionTags later finds it by the first of these.
        cell->optionIndexArray = {subNumber, std::to_string(i + 1)};
        // Without "optionIsSelect" in the map the option cannot be tapped.
        cell->isMayClick = selectable && selectable->toBool();
        cell->loadHtmlContent();
    }
    return tags;
}

// Recovers from the cells the tags that addOptions returned when it made them.
pf::ValueList QLQuestionScrollView::builtOptionTags(const std::string& subNumber) const {
    pf::ValueList tags;
    for (const auto& cell : cells())
        if (cell->isOption() && !cell->optionIndexArray.empty() && cell->optionIndexArray[0] == subNumber)
            tags.emplace_back(cell->tag);
    return tags;
}

// A page shown again gets a fresh display map: it needs the tags of the cells already built, or the
// stored answer could not be marked and taken back into the model's choices.
void QLQuestionScrollView::recordBuiltOptionTags(pf::Value& displayData, bool isSet) const {
    if (!isSet) {
        // "1" is the number loadDisplayData_withInit gives the options of a question that is not a
        // set.
        displayData.set("cellViewTag", builtOptionTags("1"));
        return;
    }
    forEachSubQuestion(displayData, [this](pf::Value& sub, const std::string& number) {
        pf::ValueList tags = builtOptionTags(number);
        if (!tags.empty()) sub.set("cellViewTag", std::move(tags));
    });
}

// Building starts k at 0 and so expects a page without cells; building twice would repeat tags.
// With build false no cell is touched and only the tags go into the map.
void QLQuestionScrollView::loadDisplayData_withInit(pf::Value& displayData, bool build) {
    const std::int64_t type = QuestionValues::integer(displayData, "questionType");
    const bool isSet = type == 50;
    if (!build) {
        recordBuiltOptionTags(displayData, isSet);
        return;
    }
    const bool isExamShortAnswer = QuestionValues::integer(displayData, "disPlayMode") == 5 && type == 25;
    const bool typedAnswer = isExamShortAnswer && !QuestionValues::text(displayData, "disPlayAnswer").empty();
    int k = 0;
    if (displayData.get("subject")) {
        auto stem = addCell(k, 2, {QuestionValues::text(displayData, "subject")}, static_cast<std::int32_t>(type), false);
        // An unanswered short answer in an exam offers its button under the stem; once there is an
        // answer, the button appears in the answer block instead.
        stem->answerBtn->setHidden(!(isExamShortAnswer && !typedAnswer));
        stem->loadHtmlContent();
    }
    // The block always has two texts, even if empty, so the cell waits for both pages before it
    // lays itself out.
    auto addAnswerBlock = [&](const pf::Value& map, bool typed, bool colouredLine) {
        auto block = addCell(k, typed ? 10 : 9,
                             {QuestionValues::text(map, "disPlayAnswer"), QuestionValues::text(map, "explain")},
                             static_cast<std::int32_t>(QuestionValues::integer(map, "questionType")), colouredLine);
        block->answerLab->setHidden(!typed);
        block->answerBtn->setHidden(!typed);
        block->loadHtmlContent();
    };
    if (!isSet) {
        displayData.set("cellViewTag", addOptions(k, displayData, "1"));
        addAnswerBlock(displayData, typedAnswer, false);
        return;
    }
    // k runs on across the whole set. With a main stem at 0 and two options each, the first
    // sub-question takes 1 to 4 (stem, options, answer) and the second begins at 5; the first
    // one's recorded tags are those of cells 2 and 3.
    forEachSubQuestion(displayData, [&](pf::Value& sub, const std::string& number) {
        auto stem = addCell(k, 1, {QuestionValues::text(sub, "subject")},
                            static_cast<std::int32_t>(QuestionValues::integer(sub, "questionType")), true);
        stem->loadHtmlContent();
        sub.set("cellViewTag", addOptions(k, sub, number));
        addAnswerBlock(sub, false, true);
    });
}

void QLQuestionScrollView::updateQuestionControllerViewFrame(QLQuestionCellView& cell) { cellRendered(cell); }

void QLQuestionScrollView::layoutCells() {
    // Leaves 44 points free below the last cell. The controller is told last, when the content
    // size is set.
    setContentSize({bounds().size.width, stackCells() + 44});
    if (isAgainDisplay) setContentOffset({0, 0});
    if (auto target = qlquestion_delegate.lock()) target->allCellViewsDidFinishLoad();
}

void QLQuestionScrollView::setAllOptionViewClick(bool mayClick) {
    for (const auto& cell : cells())
        if (cell->isOption()) cell->isMayClick = mayClick;
}

void QLQuestionScrollView::clearLastTimeQuestionAnswer() {
    for (const auto& cell : cells()) cell->setMarkImageState(false);
}

// Clears the other options of the same sub-question. They lie side by side between its stem and
// its answer block, so the walk in each direction ends at the first cell of another type. With
// options at 2 to 4 and a tap on 3, it clears 4 and stops at 5, then clears 2 and stops at 1. The
// tapped cell itself is left to the caller.
void QLQuestionScrollView::clearNeighbourMarks(const QLQuestionCellView& cell) {
    const int k = cell.tag - kCellTagBase;
    for (int step : {1, -1}) {
        for (int n = 1; n <= 9; ++n) {
            auto neighbour = cellAt(k + step * n);
            if (!neighbour || neighbour->cellType != cell.cellType) break;
            neighbour->setMarkImageState(false);
        }
    }
}

// Decides which marks a tap removes before the controller hears of it. Types 15 and 18 keep the
// other marks, a set clears only the tapped sub-question and only for one-choice cells, and the
// rest clear the whole page. With no current question the type counts as 0 and the page is
// cleared.
void QLQuestionScrollView::cellViewSingleClick(QLQuestionCellView& cell) {
    const auto& question = QLQuestionModel::shareInstance().curQuestion;
    const std::int32_t type = question ? question->questionType : 0;
    if (type != 15 && type != 18 && type != 50) clearLastTimeQuestionAnswer();
    if (type == 50 && isOneChoiceCell(cell.cellType)) {
        cell.setMarkImageState(false);
        clearNeighbourMarks(cell);
    }
    auto target = qlquestion_delegate.lock();
    if (target && target->answersCellViewSingleClick()) target->cellViewSingleClick(cell);
}

void QLQuestionScrollView::answerBtnSingleClick(QLQuestionCellView& cell) {
    auto target = qlquestion_delegate.lock();
    if (target && target->answersAnswerBtnSingleClick()) target->answerBtnSingleClick(cell);
}
