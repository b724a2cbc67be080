#include "app/player/quiz/VMQuestionScrollView.h"

#include "app/question/model/QuestionValues.h"
#include "platform/ui/SwipeGestureRecognizer.h"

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
    default: return 1;
    }
}

bool isOptionCell(std::int32_t type) { return type != 0 && type != 1 && type != 2 && type != 9; }

}  // namespace

VMQuestionScrollView::VMQuestionScrollView(Rect frame) : ScrollView(frame) {}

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

    commitButton = pf::ui::make<pf::ui::Button>(Rect(0, 0, bounds().size.width - 88, 44));
    commitButton->setTitle(std::string("提 交"));
    commitButton->setTitleColor(pf::ui::Color::hex(0xFF8D14));
    commitButton->titleLabel().setFont(pf::ui::Font::systemFont(17));
    commitButton->layer().borderWidth = 1;
    commitButton->layer().borderColor = pf::ui::Color::hex(0x363636);
    commitButton->layer().cornerRadius = 3;
    commitButton->tag = kCommitTag;
    commitButton->setHidden(true);
    std::weak_ptr<VMQuestionScrollViewDelegate> target = owner;
    commitButton->addTarget(this, [target](pf::ui::Control& sender, pf::ui::ControlEvent) {
        if (auto to = target.lock()) to->receiveMsc(static_cast<pf::ui::Button&>(sender));
    }, pf::ui::ControlEventTouchDown);
    addSubview(commitButton);

    std::weak_ptr<VMQuestionScrollView> weak = std::static_pointer_cast<VMQuestionScrollView>(shared());
    for (auto [direction, side] : {std::pair{pf::ui::SwipeLeft, 2}, {pf::ui::SwipeRight, 1}}) {
        auto swipe = std::make_shared<pf::ui::SwipeGestureRecognizer>(this, [weak, report = side](pf::ui::GestureRecognizer&) {
            auto self = weak.lock();
            auto to = self ? self->controller.lock() : nullptr;
            if (to && to->answersScrollViewLeftAndRightDarg()) to->scrollViewLeftAndRightDarg(report);
        });
        swipe->direction = direction;
        swipe->numberOfTouchesRequired = 1;
        addGestureRecognizer(swipe);
    }
}

std::shared_ptr<VMQuestionCellView> VMQuestionScrollView::cellAt(int k) const {
    for (const auto& view : subviews())
        if (view->tag == kCellTagBase + k) return std::dynamic_pointer_cast<VMQuestionCellView>(view);
    return nullptr;
}

std::vector<std::shared_ptr<VMQuestionCellView>> VMQuestionScrollView::cells() const {
    std::vector<std::shared_ptr<VMQuestionCellView>> found;
    for (int k = 0; auto cell = cellAt(k); ++k) found.push_back(std::move(cell));
    return found;
}

std::shared_ptr<VMQuestionCellView> VMQuestionScrollView::addCell(int& k, std::int32_t type,
                                                                  std::vector<std::string> texts,
                                                                  std::int64_t questionType) {
    auto cell = VMQuestionCellView::initWithFrame(Rect(0, 0, bounds().size.width, 1));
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
        tags.emplace_back(kCellTagBase + k);
        auto cell = addCell(k, optionCellType(type), {options[i]}, type);
        cell->setChoiseMarkText(std::string(1, static_cast<char>('A' + i)));
        cell->optionIndexArray = {number, std::to_string(i + 1)};
        cell->isMayClick = selectable && selectable->toBool();
    }
    map.set("cellViewTag", std::move(tags));
    std::vector<std::string> explanation;
    if (map.get("disPlayAnswer"))
        explanation = {QuestionValues::text(map, "disPlayAnswer"), QuestionValues::text(map, "explain")};
    addCell(k, 9, std::move(explanation), type);
}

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
    commitButton->setCenter({commitButton->center().x, -commitButton->frame().size.height});
    isAgainDisplay = true;
}

void VMQuestionScrollView::webViewReloadHtml(std::int32_t leftOutType) {
    webViewState.clear();
    for (const auto& cell : cells()) {
        const bool leftOut = cell->cellType == leftOutType;
        webViewState += leftOut ? '1' : '0';
        cell->isNeedRead = !leftOut;
        if (!leftOut) {
            cell->loadHtmlContent();
            continue;
        }
        Rect frame = cell->frame();
        frame.origin.y = -500;
        cell->setFrame(frame);
        sendSubviewToBack(cell.get());
    }
}

void VMQuestionScrollView::updateQuestionControllerViewFrame(VMQuestionCellView& cell) {
    const int k = cell.tag - kCellTagBase;
    if (k < 0 || k >= static_cast<int>(webViewState.size())) return;
    webViewState[static_cast<std::size_t>(k)] = '1';
    if (webViewState.find('0') != std::string::npos) return;
    layoutCells();
}

void VMQuestionScrollView::layoutCells() {
    double y = 0;
    for (const auto& cell : cells()) {
        if (!cell->isNeedRead) continue;
        cell->setHidden(false);
        Rect frame = cell->frame();
        frame.origin.y = y;
        cell->setFrame(frame);
        y += frame.size.height;
    }
    const double width = bounds().size.width;
    double height = y;
    if (!commitButton->hidden()) {
        const double button = commitButton->frame().size.height;
        commitButton->setCenter({width / 2, y + button});
        height = commitButton->frame().origin.y + button + 30;
    }
    setContentSize({width, height});
    if (isAgainDisplay) setContentOffset({0, 0});
    auto to = controller.lock();
    if (to && to->answersAllCellViewsDidFinishLoad()) to->allCellViewsDidFinishLoad();
}

void VMQuestionScrollView::setAllOptionViewClick(bool mayClick) {
    for (const auto& cell : cells())
        if (isOptionCell(cell->cellType)) cell->isMayClick = mayClick;
}

void VMQuestionScrollView::explainViewReadData(const pf::ValueList& items) {
    std::size_t next = 0;
    for (const auto& cell : cells()) {
        if (cell->cellType != 9 || next >= items.size()) continue;
        std::vector<std::string> texts;
        if (const pf::ValueList* item = items[next++].listValue())
            for (const pf::Value& text : *item) texts.push_back(QuestionValues::text(text));
        // A part without an answer block still renders (empty), so the column's wait can end.
        texts.resize(2);
        cell->loadStringArray = std::move(texts);
    }
}

void VMQuestionScrollView::updateSelectAnswerImageView_isDisplay(const pf::ValueList& tags, bool display) {
    for (const pf::Value& tag : tags)
        if (auto cell = cellAt(static_cast<int>(tag.toInt()) - kCellTagBase)) cell->setShowSelectAnswerHidden(!display);
}

std::vector<std::shared_ptr<VMQuestionCellView>> VMQuestionScrollView::updateCurrentAnswerYetSelectImageView_isSelect(
    const pf::ValueList& tags, bool select) {
    std::vector<std::shared_ptr<VMQuestionCellView>> marked;
    for (const pf::Value& tag : tags) {
        auto cell = cellAt(static_cast<int>(tag.toInt()) - kCellTagBase);
        if (!cell) continue;
        cell->setMarkImageState(select);
        marked.push_back(std::move(cell));
    }
    return marked;
}

void VMQuestionScrollView::updateAllExplainViewTrueOrFlaseImage(const pf::ValueList& results) {
    std::size_t next = 0;
    for (const auto& cell : cells()) {
        if (cell->cellType != 9) continue;
        if (next >= results.size()) return;
        cell->setShowTrueAndFlaseImage(results[next++].toBool());
    }
}

void VMQuestionScrollView::cellViewSingleClick(VMQuestionCellView& cell) {
    auto to = controller.lock();
    if (to && to->answersCellViewSingleClick()) to->cellViewSingleClick(cell);
}
