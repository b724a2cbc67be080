#pragma once
// The answer card of a timed exam: four pages ("全部", "已做", "未做", "暂不确定") switched by the
// segment control under the title or by swiping, each a six-column grid of numbered cells under
// the paper parts' headers, a mark on the cells of questions marked unsure, and "交卷". Cells
// keep the numbers of the full card on every page and carry the page's tag base plus the global
// index: 600, 700, 800, 900.
#include <cstdint>
#include <memory>

#include "app/exam/model/ExamRecords.h"
#include "app/exam/view/card/ExamQuestionCardDelegate.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/widget/QLSegmentView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/ScrollView.h"

class ExamQuestionCardCtrl : public BaseViewController, public QLSegmentDelegate, public pf::ui::ScrollViewDelegate {
public:
    static constexpr const char* kLayout = "ExamQuestionCardCtrl";
    static constexpr int kTagBases[4] = {600, 700, 800, 900};

    static std::shared_ptr<ExamQuestionCardCtrl> create();
    std::string className() const override { return "ExamQuestionCardCtrl"; }

    ExamPaperCard answerArr, doneAnswerArr, notYetAnswerArr, unSureAnswerArr;
    std::int64_t questionMode = 2;
    int currentAnswerIndex = 0;
    std::weak_ptr<ExamQuestionCardDelegate> delegate;

    std::shared_ptr<QLSegmentView> segmentView;
    int pageInUse = 1;
    double kQuestionButtonHorizontalPadding = 31;

    pf::ui::Outlet<pf::ui::Button> commitButton;
    pf::ui::Outlet<pf::ui::ScrollView> outScrollView, scrollView, doneScrollView, notYetScrollView, unsureScrollView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;

    void qlSegmentSelectBtn(std::int64_t bankId) override;
    void scrollViewDidEndDecelerating(pf::ui::ScrollView* scrollView) override;
    // The page's grid; answers its content height.
    double layoutPage(pf::ui::ScrollView& page, const ExamPaperCard& list, int tagBase);
    void setSelectAnswerAtIndex(int index);
    void updateCommitButton();
    void questionCardBtnPress(pf::ui::Control& sender);
    void commitBtnPress();

private:
    void createViews();
    pf::ui::ScrollView* page(int number) const;
    std::weak_ptr<pf::ui::Button> currentSelectBtn;
};
