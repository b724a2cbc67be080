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
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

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

class VMQuestionScrollView : public pf::ui::ScrollView,
                             public VMQuestionCellViewDelegate,
                             public VMQuestionImageHost {
public:
    static constexpr int kCellTagBase = 1000;
    static constexpr int kCommitTag = 999;

    static std::shared_ptr<VMQuestionScrollView> initWithFrame_Controller(
        pf::ui::Rect frame, const std::shared_ptr<VMQuestionScrollViewDelegate>& controller);
    explicit VMQuestionScrollView(pf::ui::Rect frame);
    std::string className() const override { return "VMQuestionScrollView"; }

    std::string webViewState;  // per cell: "0" still loading, "1" finished or left out
    bool isAgainDisplay = false;
    std::weak_ptr<VMQuestionScrollViewDelegate> controller;
    std::shared_ptr<pf::ui::Button> commitButton;

    // Builds the cells and writes each question's option tags back as "cellViewTag".
    void loadDisplayData(pf::Value& displayData);
    void clearLastTimeQuestionView();
    // Loads every cell but those of the type, which leave the page (y −500) and the wait.
    void webViewReloadHtml(std::int32_t leftOutType);
    void setCommitBtnHidden(bool hidden) { commitButton->setHidden(hidden); }
    void setAllOptionViewClick(bool mayClick);
    // Items of [answer block, explanation] for the explanation cells, in tag order.
    void explainViewReadData(const pf::ValueList& items);
    void updateSelectAnswerImageView_isDisplay(const pf::ValueList& tags, bool display);
    std::vector<std::shared_ptr<VMQuestionCellView>> updateCurrentAnswerYetSelectImageView_isSelect(
        const pf::ValueList& tags, bool select);
    void updateAllExplainViewTrueOrFlaseImage(const pf::ValueList& results);

    bool getIsAgainDisplay() const { return isAgainDisplay; }
    void setIsAgainDisplay(bool again) { isAgainDisplay = again; }
    // VMQuestionImageHost: the busy flag of image taps; the panel shows no picture viewer.
    bool isAnimation() const override { return isAnimation_; }
    void setIsAnimation(bool busy) override { isAnimation_ = busy; }
    bool answersShowBagScrollView() const override { return false; }
    void showBagScrollView(const std::string&) override {}

    std::shared_ptr<VMQuestionCellView> cellAt(int k) const;
    std::vector<std::shared_ptr<VMQuestionCellView>> cells() const;

    void updateQuestionControllerViewFrame(VMQuestionCellView& cell) override;
    void cellViewSingleClick(VMQuestionCellView& cell) override;

private:
    void build(const std::shared_ptr<VMQuestionScrollViewDelegate>& owner);
    std::shared_ptr<VMQuestionCellView> addCell(int& k, std::int32_t type, std::vector<std::string> texts,
                                                std::int64_t questionType);
    void addQuestion(int& k, pf::Value& map, const std::string& number);
    void layoutCells();

    bool isAnimation_ = false;
};
