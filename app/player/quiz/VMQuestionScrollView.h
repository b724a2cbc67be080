#pragma once
// The scrolling column of one in-video question: the stem, a cell per option and an explanation
// cell (per sub-question for a set), built from the in-video model's display map. It stacks the
// cells once every loading cell has reported, shows the commit button "提 交" under them for the
// types that need one, passes option taps and left or right swipes to its controller and carries
// out the marking commands the panel relays from the model. Cells carry the tags 1000 + k in
// display order; the commit button 999.
#include <memory>
#include <string>
#include <vector>

#include "app/player/VMQuestionCellView.h"
#include "app/question/view/QuestionColumn.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"

// The pager's controller (the question panel), also its scroll-view delegate. The optional
// operations are sent only to a controller that answers them.
class VMQuestionScrollViewDelegate : public pf::ui::ScrollViewDelegate {
public:
    // The commit button, at touch-down.
    virtual void receiveMsc(pf::ui::Button& sender) = 0;

    virtual bool answersCellViewSingleClick() const { return false; }
    virtual void cellViewSingleClick(VMQuestionCellView&) {}
    virtual bool answersScrollViewLeftAndRightDarg() const { return false; }
    // 2 after a left swipe (next question), 1 after a right swipe (previous).
    virtual void scrollViewLeftAndRightDarg(int) {}
    virtual bool answersAllCellViewsDidFinishLoad() const { return false; }
    virtual void allCellViewsDidFinishLoad() {}
};

class VMQuestionScrollView : public QuestionColumn<VMQuestionCellView>,
                             public VMQuestionCellViewDelegate,
                             public VMQuestionImageHost {
public:
    static constexpr int kCommitTag = 999;

    static std::shared_ptr<VMQuestionScrollView> initWithFrame_Controller(
        pf::ui::Rect frame, const std::shared_ptr<VMQuestionScrollViewDelegate>& controller);
    explicit VMQuestionScrollView(pf::ui::Rect frame);
    std::string className() const override { return "VMQuestionScrollView"; }

    std::weak_ptr<VMQuestionScrollViewDelegate> controller;
    std::shared_ptr<pf::ui::Button> commitButton;

    // Builds the cells and writes each question's option tags back as "cellViewTag".
    void loadDisplayData(pf::Value& displayData);
    void clearLastTimeQuestionView();
    void setCommitBtnHidden(bool hidden) { commitButton->setHidden(hidden); }
    void setAllOptionViewClick(bool mayClick);
    // The verdicts go on the explanation cells; those beyond the list keep theirs.
    void updateAllExplainViewTrueOrFlaseImage(const pf::ValueList& results) { showVerdicts(results, 9, std::nullopt); }

    bool getIsAgainDisplay() const { return isAgainDisplay; }
    void setIsAgainDisplay(bool again) { isAgainDisplay = again; }
    // VMQuestionImageHost: the busy flag of image taps; the panel shows no picture viewer.
    bool isAnimation() const override { return isAnimation_; }
    void setIsAnimation(bool busy) override { isAnimation_ = busy; }
    bool answersShowBagScrollView() const override { return false; }
    void showBagScrollView(const std::string&) override {}

    void updateQuestionControllerViewFrame(VMQuestionCellView& cell) override;
    void cellViewSingleClick(VMQuestionCellView& cell) override;

private:
    void sideSwiped(int side) override;
    void build(const std::shared_ptr<VMQuestionScrollViewDelegate>& owner);
    std::shared_ptr<VMQuestionCellView> addCell(int& k, std::int32_t type, std::vector<std::string> texts,
                                                std::int64_t questionType);
    void addQuestion(int& k, pf::Value& map, const std::string& number);
    void layoutCells() override;

    bool isAnimation_ = false;
};
