#pragma once
// The page of one question: a vertical scroll view stacking the question's cells (stem, options,
// answer and explanation; per sub-question for a set), built from the question model's display map.
// It waits until every cell taking part has rendered, lays them out and tells its controller, and it
// passes option taps, answer-button taps and left or right swipes on. Cells carry the tags 1000 + k
// and the line under each 4000 + k, k counting the cells from 0 in display order.
#include <memory>
#include <string>
#include <vector>

#include "app/question/view/QLQuestionCellView.h"
#include "app/question/view/QuestionColumn.h"
#include "platform/foundation/Value.h"

// The controller of a page (the answering and exam screens), also its scroll-view delegate. The
// optional operations are sent only to a controller that answers them.
class QLQuestionScrollViewDelegate : public pf::ui::ScrollViewDelegate {
public:
    virtual void allCellViewsDidFinishLoad() = 0;

    virtual bool answersScrollViewLeftAndRightDarg() const { return false; }
    // 2 after a left swipe (next question), 1 after a right swipe (previous).
    virtual void scrollViewLeftAndRightDarg(int) {}
    virtual bool answersCellViewSingleClick() const { return false; }
    virtual void cellViewSingleClick(QLQuestionCellView&) {}
    virtual bool answersAnswerBtnSingleClick() const { return false; }
    virtual void answerBtnSingleClick(QLQuestionCellView&) {}
};

class QLQuestionScrollView : public QuestionColumn<QLQuestionCellView>, public QLQuestionCellViewDelegate {
public:
    static constexpr int kLineTagBase = 4000;

    static std::shared_ptr<QLQuestionScrollView> initWithFrame_Controller(
        pf::ui::Rect frame, const std::shared_ptr<QLQuestionScrollViewDelegate>& controller);
    explicit QLQuestionScrollView(pf::ui::Rect frame);
    std::string className() const override { return "QLQuestionScrollView"; }

    std::vector<pf::ui::Color> lineColorArray{pf::ui::Color::hex(0xD2D2D2)};
    std::weak_ptr<QLQuestionScrollViewDelegate> qlquestion_delegate;

    // Builds the cells when `build` is set; always records the option tags ("cellViewTag") into the map.
    void loadDisplayData_withInit(pf::Value& displayData, bool build);
    void setAllOptionViewClick(bool mayClick);
    // The verdicts go on the stems; a stem beyond the list shows right.
    void updateAllExplainViewTrueOrFlaseImage(const pf::ValueList& results) { showVerdicts(results, 2, true); }
    void clearLastTimeQuestionAnswer();
    // The page has no submit button of its own.
    void setCommitBtnHidden(bool) {}

    void updateQuestionControllerViewFrame(QLQuestionCellView& cell) override;
    void cellViewSingleClick(QLQuestionCellView& cell) override;
    void answerBtnSingleClick(QLQuestionCellView& cell) override;

private:
    void sideSwiped(int side) override;
    std::shared_ptr<QLQuestionCellView> addCell(int& k, std::int32_t type, std::vector<std::string> texts,
                                                std::int32_t questionType, bool colouredLine);
    pf::ValueList addOptions(int& k, const pf::Value& map, const std::string& subNumber);
    pf::ValueList builtOptionTags(const std::string& subNumber) const;
    void recordBuiltOptionTags(pf::Value& displayData, bool isSet) const;
    std::shared_ptr<pf::ui::View> lineAt(int k) const override;
    void layoutCells() override;
    void clearNeighbourMarks(const QLQuestionCellView& cell);
};
