#pragma once
// The information of one exam before it is taken (the task list and push routing open it with the
// exam's id): the attempts left and the last score, the best score on a ring, the time allowed,
// the pass mark, three instruction lines and one button whose title and state say whether the
// exam can be entered. It counts down to the opening and, at the opening, asks for the
// information once more so that the server decides the window. Its button opens an attempt (or
// resumes the open one from the stored start record, also offline) and hands the paper to the
// exam screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/exam/model/ExamInfoModel.h"
#include "app/exam/model/ExamStartModel.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/widget/LoadDataView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/RichTextLabel.h"

class ExamOnlineInfoViewController : public BaseViewController {
public:
    static constexpr const char* kLayout = "ExamOnlineInfoViewController";

    // From its layout.
    static std::shared_ptr<ExamOnlineInfoViewController> create();
    ExamOnlineInfoViewController();
    ~ExamOnlineInfoViewController() override;
    std::string className() const override { return "ExamOnlineInfoViewController"; }

    std::optional<std::int64_t> examId;
    void setExamId(std::optional<std::int64_t> id) { examId = id; }

    std::shared_ptr<ExamInfoModel> examInfoModel;
    std::shared_ptr<ExamStartModel> myExamStartModel;
    std::int32_t spareTime = 0;
    std::shared_ptr<pf::Timer> timer;
    std::shared_ptr<LoadDataView> myLoadDataView;
    std::shared_ptr<pf::ui::Label> textLab;
    // Every "暂无成绩" label a refresh added, removed by the next.
    std::vector<std::shared_ptr<pf::ui::Label>> noScoreLabels;
    bool askedAtOpening = false;

    pf::ui::Outlet<pf::ui::View> topBgView, specView1, specView2;
    pf::ui::Outlet<pf::ui::RichTextLabel> titleLab, examTimeLab, passlineLab;
    pf::ui::Outlet<pf::ui::ImageView> scoreViewBG, iconImage1, iconImage2, iconImage3;
    pf::ui::Outlet<pf::ui::CircularProgressView> scoreView;
    pf::ui::Outlet<pf::ui::Label> scoreValueLab, bestResultLab, examTime, passLine, examItemLab1, examItemLab2, examItemLab3;
    pf::ui::Outlet<pf::ui::Button> examBtn;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void onApiRoutine(ApiRoutine& routine);

    void getExamOnlineInfoApiRoutine(PrjApiRoutine& routine);
    void emptyViewTap();
    std::int32_t initTimeDiff() const;
    void refreshUI();
    void countDown();
    static std::string getFormatTime(std::int64_t seconds);
    // "<", ">" and "&" of a server text written as entities, so that it cannot add markup.
    static std::string escapeMarkup(const std::string& text);
    void setScore(double score);
    void examBtnPress();
    void examStart();
    void examStartApi(ApiRoutine& routine);
    void pushExamViewCtrl_isNewExam(ExamStartData::HandOver info, bool isNewExam);
    void hiddenExamInstruction();
    void popViewCtrl();

private:
    void createViews();
    void buildOverlays();
    void stopTimer();
    void setButton(const std::string& title, bool enabled);
    void addNoScoreLabel(bool keep);
    std::weak_ptr<ExamOnlineInfoViewController> weakSelf();
};
