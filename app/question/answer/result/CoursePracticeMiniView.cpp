/*
 * Lays out and drives the course page's practice panel, whose look follows exerciseStatus.
 * create() loads the registered layout and awakeFromNib finishes the views, so the spinner exists
 * only on a panel that has gone through both. The page fills in the public fields, then
 * startLoading covers the content with the type picture and spinner, updateUIStatusBeforeShow
 * picks the visible buttons and stopLoading fades the picture and spinner out. loadBestResultData
 * makes the panel the shared data centre's delegate; the answer comes back through the two
 * dataCenterManagerType callbacks, which end in freshData. Presses go out through the weak
 * delegate.
 */
#include "app/question/answer/result/CoursePracticeMiniView.h"

#include "app/question/answer/AnswerImages.h"
#include "app/question/answer/AnswerLayout.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"

namespace {

using answer_ui::place;
using pf::ui::Rect;

// A panel of the width of the screen and 200 high: the picture behind, the title and count at the
// top beside the page's close button, the type picture, the enter buttons and the rate with its
// two buttons in the middle.
void buildPanelLayout(pf::ui::LayoutLoad& load) {
    // The enter buttons and the rate group share the middle of the panel. On a screen 375 wide the
    // enter button spans 117.5 to 257.5 while the right-hand restart begins at 215, so one group
    // has to be hidden whenever the other shows; updateUIStatusBeforeShow sees to that.
    const double width = pf::ui::mainScreenBounds().size.width;
    auto panel = load.make<CoursePracticeMiniView>(Rect(0, 0, width, 200));
    auto bg = place<pf::ui::ImageView>(load, *panel, Rect(0, 0, width, 200));
    // Lets the background follow when create(frame) gives the panel another size. The labels and
    // buttons get no mask here; their places are worked out from the screen width.
    bg->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    // The course page's close button stands over the panel's top left corner, 45 wide.
    auto title = place<pf::ui::Label>(load, *panel, Rect(50, 12, width - 65, 22));
    auto count = place<pf::ui::Label>(load, *panel, Rect(50, 36, width - 65, 16));
    // Centred at half the width and 100 down; awakeFromNib puts the spinner on the same centre.
    auto type = place<pf::ui::ImageView>(load, *panel, Rect(width / 2 - 25, 75, 50, 50));
    // Every button a finger's height (44).
    auto enter = place<pf::ui::Button>(load, *panel, Rect(width / 2 - 70, 80, 140, 44));
    auto restartStudy = place<pf::ui::Button>(load, *panel, Rect(width / 2 - 70, 132, 140, 44));
    auto circle = place<pf::ui::ImageView>(load, *panel, Rect(30, 62, 90, 90));
    auto number = place<pf::ui::Label>(load, *panel, Rect(35, 85, 60, 40));
    auto percent = place<pf::ui::Label>(load, *panel, Rect(92, 98, 20, 20));
    auto best = place<pf::ui::Label>(load, *panel, Rect(30, 158, 90, 18));
    auto restart = place<pf::ui::Button>(load, *panel, Rect(width - 160, 62, 130, 44));
    auto look = place<pf::ui::Button>(load, *panel, Rect(width - 160, 114, 130, 44));
    number->textAlignment = pf::ui::TextAlignment::Center;
    number->textColor = pf::ui::Color::whiteColor();
    number->setFont(pf::ui::Font::systemFont(26));
    percent->setText(std::string("%"));
    percent->textColor = pf::ui::Color::whiteColor();
    best->setText(std::string("最佳正确率"));
    best->textColor = pf::ui::Color::whiteColor();
    best->setFont(pf::ui::Font::systemFont(12));
    best->textAlignment = pf::ui::TextAlignment::Center;
    restart->setTitle(std::string("重新练习"));
    look->setTitle(std::string("回顾上次练习"));
    for (auto& button : {restart, look}) {
        button->setTitleColor(pf::ui::Color::whiteColor());
        button->setTitleColor(pf::ui::Color::whiteColor().withAlpha(0.5), pf::ui::ControlStateHighlighted);
    }
    panel->imageViewBg = bg;
    panel->labelTitle = title;
    panel->labelPraticeCount = count;
    panel->ImageViewType = type;
    panel->btnEnterStudy = enter;
    panel->btnRestartStudy = restartStudy;
    panel->imageViewPecentCircle = circle;
    panel->pecentNumLab = number;
    panel->pecentLab = percent;
    panel->labelBestCorrect = best;
    panel->btnRestart = restart;
    panel->btnLookBack = look;
    // The enter button is the one wired in the layout. The other three get their targets in
    // awakeFromNib; connecting them here as well would report one press twice.
    load.connect(*enter, pf::ui::ControlEventTouchUpInside, *panel, &CoursePracticeMiniView::enterStudyBtnPress);
    load.addTopLevel(panel);
}

PF_REGISTER_LAYOUT(CoursePracticeMiniView::kLayout, buildPanelLayout);

}  // namespace

// Null when the layout yields no objects or its last one is of another class, so callers have to
// check the result.
std::shared_ptr<CoursePracticeMiniView> CoursePracticeMiniView::create() {
    auto objects = pf::ui::LayoutRegistry::shared().load(kLayout, nullptr);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<CoursePracticeMiniView>(objects.back());
}

std::shared_ptr<CoursePracticeMiniView> CoursePracticeMiniView::create(Rect frame) {
    auto panel = create();
    if (panel) panel->setFrame(frame);
    return panel;
}

// The outlets are filled by the layout before this runs, yet each is checked, so a layout without
// one of them still loads.
void CoursePracticeMiniView::awakeFromNib() {
    View::awakeFromNib();
    setBackgroundColor(pf::ui::Color::clear());
    if (auto* title = labelTitle.get()) {
        title->setText(std::string(""));
        title->textColor = pf::ui::Color::whiteColor();
        title->setBackgroundColor(pf::ui::Color::clear());
        title->setFont(pf::ui::Font::systemFont(18));
    }
    if (auto* count = labelPraticeCount.get()) {
        count->setText(std::string("习题：0 / 0题"));
        count->textColor = pf::ui::Color::whiteColor();
        count->setBackgroundColor(pf::ui::Color::clear());
        count->setFont(pf::ui::Font::systemFont(12));
    }
    if (btnEnterStudy) btnEnterStudy->setTitle(std::string("进入练习"));
    if (btnRestartStudy) btnRestartStudy->setTitle(std::string("重新练习"));
    // The panel owns its buttons, so a shared pointer held in their targets would form a cycle and
    // keep the panel alive for good. The weak pointer is tested before this is used. It would be
    // empty in a constructor, where no shared pointer owns the panel yet.
    std::weak_ptr<pf::ui::View> weak = weak_from_this();
    for (auto* button : {btnEnterStudy.get(), btnRestartStudy.get(), btnRestart.get(), btnLookBack.get()}) {
        if (!button) continue;
        button->setTitleColor(pf::ui::Color::whiteColor());
        button->setTitleColor(pf::ui::Color::whiteColor().withAlpha(0.5), pf::ui::ControlStateHighlighted);
        button->setBackgroundImage(answer_ui::stretched("btn_bolder_white_normal"));
        button->setBackgroundImage(answer_ui::stretched("btn_bolder_white_click"), pf::ui::ControlStateHighlighted);
    }
    // Two buttons, one action: btnRestartStudy stands under the enter button of an exercise in
    // progress, btnRestart beside the rate of a finished one.
    for (auto* button : {btnRestartStudy.get(), btnRestart.get()})
        if (button)
            button->addTarget(this, [weak, this](pf::ui::Control& sender, pf::ui::ControlEvent) {
                if (weak.lock()) restartPracBtnPress(sender);
            }, pf::ui::ControlEventTouchUpInside);
    if (auto* look = btnLookBack.get())
        look->addTarget(this, [weak, this](pf::ui::Control& sender, pf::ui::ControlEvent) {
            if (weak.lock()) lookBackBtnPress(sender);
        }, pf::ui::ControlEventTouchUpInside);
    // Hidden until a status or a load asks for them: updateUIStatusBeforeShow reveals the restart
    // button, startLoading the type picture.
    if (btnRestartStudy) btnRestartStudy->setHidden(true);
    if (ImageViewType) ImageViewType->setHidden(true);
    if (auto* circle = imageViewPecentCircle.get()) circle->setImage(answer_ui::stretched("courseDetail_prac_prepare_circle"));
    activityView = CMActivityIndicatorView::initWithActivityIndicatorStyle(answer_ui::image("course_main_preview_loading"));
    if (auto* type = ImageViewType.get()) {
        activityView->setCenter(type->center());
    }
    // Flexible margins on all four sides keep the spinner in the same relative place when the
    // panel is resized.
    activityView->autoresizingMask = pf::ui::FlexibleLeftMargin | pf::ui::FlexibleRightMargin | pf::ui::FlexibleTopMargin |
                                     pf::ui::FlexibleBottomMargin;
    activityView->setHidden(true);
    addSubview(activityView);
}

// Chooses the picture shown while loading: 1 gives the video one, 2 the document one and any other
// value, 0 included, the practice one.
void CoursePracticeMiniView::setResourceType(std::int64_t type) {
    const char* name = type == 1 ? "course_main_preview_video" : type == 2 ? "course_main_preview_doc" : "course_main_preview_practice";
    if (auto* picture = ImageViewType.get()) picture->setImage(answer_ui::image(name));
}

void CoursePracticeMiniView::startLoading() {
    // The outlets hold labels, images and buttons; the casts give the braced list the single
    // element type it needs.
    for (pf::ui::View* v : {static_cast<pf::ui::View*>(btnEnterStudy.get()), static_cast<pf::ui::View*>(labelBestCorrect.get()),
                            static_cast<pf::ui::View*>(pecentLab.get()), static_cast<pf::ui::View*>(pecentNumLab.get()),
                            static_cast<pf::ui::View*>(imageViewPecentCircle.get()), static_cast<pf::ui::View*>(btnRestart.get()),
                            static_cast<pf::ui::View*>(btnLookBack.get())})
        if (v) v->setHidden(true);
    if (ImageViewType) ImageViewType->setHidden(false);
    activityView->setHidden(false);
    activityView->startAnimating();
}

// Fades the loading views out over 0.3 s while the alpha of the status's views goes to 1. It does
// not unhide what startLoading hid, so updateUIStatusBeforeShow has to run between the two or the
// buttons stay away.
void CoursePracticeMiniView::stopLoading() {
    std::weak_ptr<pf::ui::View> weak = weak_from_this();
    pf::ui::animate(0.3, [weak, this] {
        if (!weak.lock()) return;
        updateUIStatusAfterShow();
        activityView->setAlpha(0);
        if (ImageViewType) ImageViewType->setAlpha(0);
    }, [weak, this](bool) {
        // Once hidden, the loading views get alpha 1 back. startLoading changes only their hidden
        // flag, so without this the next load would show nothing.
        if (!weak.lock()) return;
        activityView->setHidden(true);
        activityView->setAlpha(1);
        if (ImageViewType) {
            ImageViewType->setHidden(true);
            ImageViewType->setAlpha(1);
        }
        activityView->stopAnimating();
    });
}

void CoursePracticeMiniView::updateUIStatusBeforeShow() {
    // A missing status becomes -1, which matches no branch: the views stay as they were. The same
    // holds for unknown values.
    const auto status = exerciseStatus.value_or(-1);
    auto show = [](pf::ui::View* v, bool shown) {
        if (v) v->setHidden(!shown);
    };
    pf::ui::View* finished[] = {labelBestCorrect.get(), pecentLab.get(), pecentNumLab.get(), imageViewPecentCircle.get(),
                                btnRestart.get(), btnLookBack.get()};
    // Status 0 offers a first entry with no restart; 1 and 3 offer to continue, with the restart
    // under it. Status 2 swaps both buttons for the rate, restart and look-back.
    if (status == 0 || status == 1 || status == 3) {
        show(btnEnterStudy.get(), true);
        if (btnEnterStudy) btnEnterStudy->setTitle(std::string(status == 0 ? "进入练习" : "继续上次练习"));
        show(btnRestartStudy.get(), status != 0);
        for (auto* v : finished) show(v, false);
    } else if (status == 2) {
        for (auto* v : finished) show(v, true);
        show(btnEnterStudy.get(), false);
        show(btnRestartStudy.get(), false);
    }
}

// Touches alpha alone, so that it can run inside stopLoading's animation block; which views are
// visible is already settled by updateUIStatusBeforeShow.
void CoursePracticeMiniView::updateUIStatusAfterShow() {
    const auto status = exerciseStatus.value_or(-1);
    if (status == 2) {
        for (pf::ui::View* v : {static_cast<pf::ui::View*>(labelBestCorrect.get()), static_cast<pf::ui::View*>(pecentLab.get()),
                                static_cast<pf::ui::View*>(pecentNumLab.get()), static_cast<pf::ui::View*>(imageViewPecentCircle.get()),
                                static_cast<pf::ui::View*>(btnRestart.get()), static_cast<pf::ui::View*>(btnLookBack.get())})
            if (v) v->setAlpha(1);
    } else if (status == 0 || status == 1 || status == 3) {
        if (btnEnterStudy) btnEnterStudy->setAlpha(1);
    }
}

void CoursePracticeMiniView::loadBestResultData() {
    auto model = pf::fw::Model::modelWithObserver<BestResultModel>(nullptr);
    model->courseId = courseId;
    model->unitResourceId = unitResourceId;
    model->exerciseType = exerciseType;
    auto centre = QuestionDataCenterManager::sharedInstance();
    // shared_from_this yields a pointer to the view base, which is unrelated to the delegate
    // interface. This form shares the panel's ownership while pointing at its delegate part. It is
    // set before the request so that the answer finds its receiver.
    centre->setDelegate(std::shared_ptr<QuestionDataCenterManagerDelegate>(
        shared_from_this(), static_cast<QuestionDataCenterManagerDelegate*>(this)));
    centre->requestExerciseDataType_withModel(QuestionDataCenterManager::Best, model);
}

void CoursePracticeMiniView::freshData(bool online) {
    auto* number = pecentNumLab.get();
    if (!number) return;
    // With no result the number label carries a request to go online, in a smaller font, and the
    // percent sign would make no sense after it.
    if (!online) {
        number->setText(std::string("请联网获取"));
        number->textColor = pf::ui::Color::whiteColor();
        number->setFont(pf::ui::Font::systemFont(14));
        if (pecentLab) pecentLab->setHidden(true);
        return;
    }
    // Multiplied before dividing, since 2 / 3 in whole numbers would be 0; 2 right of 3 gives 200
    // / 3 = 66, cut towards zero. A total of 0 gives 0 rather than a division by zero.
    int percent = totoalCount > 0 ? static_cast<int>(rigntCount * 100 / totoalCount) : 0;
    // The right count can exceed the total, because the success callback keeps the larger right
    // count but takes the total as it comes: 12 of 10 would read 120 and is held at 100.
    if (totoalCount > 0 && rigntCount >= totoalCount) {
        percent = 100;
        number->setFont(pf::ui::Font::systemFont(pf::ui::mainScreenBounds().size.height == 480 ? 29 : 32));
    }
    pecentNumLabText = std::to_string(percent);
    number->setText(pecentNumLabText);
    // An earlier offline answer may have hidden the sign. It is lined up last, after the number
    // has its text and font.
    if (pecentLab) {
        pecentLab->setHidden(false);
        answer_ui::keepSignAfterNumber(*number, *pecentLab);
    }
}

void CoursePracticeMiniView::setBlurImageView(const std::optional<std::string>& address) {
    auto* holder = imageViewBg.get();
    if (!holder) return;
    auto picture = std::make_shared<pf::fw::CachingImageView>(Rect(0, 0, holder->frame().size.width, holder->frame().size.height));
    picture->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    // A missing or empty address is replaced by "1", so GET is never handed an empty one; the
    // bundled course picture goes with the request.
    const std::string url = address && !address->empty() ? *address : std::string("1");
    picture->GET(url, true, answer_ui::image("course-trainProgress-bg.jpg"));
    // The blur needs a picture that is present as soon as GET returns; with none there the step is
    // skipped.
    if (auto shown = picture->image()) picture->setImage(shown->blurred(pf::ui::BlurEffect{20, pf::ui::Color::black().withAlpha(0.4), 1.8}));
    picture->contentMode = pf::ui::ContentMode::ScaleAspectFill;
    picture->setCenter(pf::ui::Point{frame().size.width / 2, frame().size.height / 2});
    holder->addSubview(picture);
}

// The delegate is held weakly, so a press after it has gone does nothing.
void CoursePracticeMiniView::enterStudyBtnPress(pf::ui::Control& sender) {
    if (auto target = delegate.lock()) target->preView_sender(*this, sender);
}

// Reached from both restart buttons; the sender tells the delegate which one was pressed.
void CoursePracticeMiniView::restartPracBtnPress(pf::ui::Control& sender) {
    if (auto target = delegate.lock()) target->restartPrac_sender(*this, sender);
}

void CoursePracticeMiniView::lookBackBtnPress(pf::ui::Control& sender) {
    if (auto target = delegate.lock()) target->lookBackPrac_sender(*this, sender);
}

void CoursePracticeMiniView::dataCenterManagerType_withSuccessResult(std::int64_t, const DataCenterResult& result) {
    auto best = result.recordAs<BestResultEntity>();
    if (!best) return;
    // Counts the page has already set are not lowered by the answer: with 7 right here and 5 in
    // the answer, 7 stays. Missing fields count as 0, and a missing total therefore shows a rate
    // of 0. A result without a best-result record leaves everything unchanged.
    rigntCount = std::max(rigntCount, best->CorrectCount.value_or(0));
    doneCount = std::max(doneCount, best->DoneCount.value_or(0));
    totoalCount = best->TotalCount.value_or(0);
    freshData(true);
}

// The counts are kept, so a later success still compares against them.
void CoursePracticeMiniView::dataCenterManagerType_withFailResult(std::int64_t, const DataCenterResult&) { freshData(false); }
