/*
 * Shows the player's overlays and question panel without playing a video. It first fetches the
 * video's record for the serial id and the question ids of its first question point, then presents
 * a plain black view controller as a stage on which each piece is laid, drawn and cleared away.
 * The question panel is opened twice from the same ids, in mode 1 to answer and in mode 2 to look
 * again. All waits share one deadline, and the first failure recorded is the one reported.
 */
#include "app/client/media/VideoQuestionsWalk.h"

#include <functional>
#include <memory>

#include "app/client/SampleRecords.h"
#include "app/player/guide/VLCMovieViewGuide.h"
#include "app/player/guide/VLCMovieViewMutilScreenGuide.h"
#include "app/player/model/GetVideoUrlModel.h"
#include "app/player/overlay/VMBufferView.h"
#include "app/player/overlay/VMLectureIndexView.h"
#include "app/player/overlay/VMMiniProgeressView.h"
#include "app/player/overlay/VMPopoverView.h"
#include "app/player/quiz/QuizView.h"
#include "app/player/view/VMOptionSelectView.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

using pf::ui::Rect;

constexpr std::int64_t kSampleVideo = 5001;

// Turns the model's messages into a flag that the walk can poll. Once finished is true it stays
// true, even if a later message is not a finishing one.
class Listener : public pf::fw::Responder {
public:
    Listener() {
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { finished = finished || m.isFinished(); });
    }
    bool finished = false;
};

// The picker reports nothing the walk needs; the player would apply the choices.
class PickerOwner : public VMOptionSelectViewDelegate {
public:
    void VMOptionSelectView_selectIndexPath(VMOptionSelectView&, pf::ui::IndexPath) override {}
};

// Builds one picker row from its title, its choices in order and the number of the chosen one. The
// number goes in as given, with no check against the length of the list.
pf::Value row(const char* title, std::initializer_list<const char*> values, int selected) {
    return pf::Value::object({{"optionTitle", title}, {"optionValueArr", pf::Value(pf::ValueList(values.begin(), values.end()))},
                              {"optionSelect", selected}});
}

class VideoQuestionsWalker {
public:
    // The deadline is fixed here, so the limit covers the whole walk. With 60 seconds, a record
    // that takes 10 leaves at most 50 for everything after it, the settling pauses included.
    VideoQuestionsWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : window_(window), navigation_(navigation), shots_(std::move(shots)), deadline_(pf::RunLoop::main().now() + limit) {}

    VideoQuestionsWalkResult run() {
        auto host = navigation_.topViewController();
        // After a timeout the more exact message from waitFor() is already stored and fail() keeps
        // it. This text is for the other cases: no host screen, no data, or no question ids.
        if (!host || !videoRecord()) return fail("the sample video's record did not come");
        player_ = std::make_shared<pf::ui::ViewController>();
        player_->view()->setBackgroundColor(pf::ui::Color::black());
        host->presentViewController(player_, false);
        settle();
        overlays();
        picker();
        guides();
        // The steps stop at the first false. A panel still open then stays on the stage and goes
        // away with the dismissal below, which runs however this chain ends.
        if (panel(1) && answerFirst() && close() && panel(2)) close();
        player_->dismissViewControllerAnimated(false);
        settle();
        return result_;
    }

private:
    // The first reason wins, so a general message from a caller cannot replace the one closer to
    // the cause.
    VideoQuestionsWalkResult fail(const std::string& what) {
        if (result_.failure.empty()) result_.failure = what;
        return result_;
    }
    bool waitFor(const std::string& what, const std::function<bool()>& ready) {
        const double left = deadline_ - pf::RunLoop::main().now();
        // With no time left this fails at once, without asking ready, even if the condition
        // already holds.
        if (left > 0 && pf::RunLoop::main().runUntil(ready, left)) return true;
        fail(what + " did not come in time");
        return false;
    }
    void settle(double seconds = 0.6) { pf::RunLoop::main().runFor(seconds); }
    // Settles before drawing, so a piece must stay on the stage until this returns. The number
    // comes from the pictures already listed: the first is video-1-loading.png, and a drawing that
    // fails leaves its number to the next.
    void shot(const std::string& name) {
        settle();
        const std::string file = "video-" + std::to_string(result_.shots.size() + 1) + "-" + name + ".png";
        if (pf::render::Renderer::renderToPng(window_, shots_ / file).empty()) result_.shots.push_back(file);
    }
    pf::ui::View& stage() { return *player_->view(); }

    bool videoRecord() {
        auto listener = std::make_shared<Listener>();
        auto address = pf::fw::Model::modelWithObserver<GetVideoUrlModel>(listener);
        address->videoId = kSampleVideo;
        address->courseId = kSampleCourse;
        address->firstPage();
        if (!waitFor("the sample video's record", [&] { return listener->finished; }) || !address->videoData) return false;
        const auto& data = *address->videoData;
        serialId_ = data.SerialId.value_or("");
        if (!data.Questions || data.Questions->empty()) return false;
        const pf::Value point = data.Questions->front().toJson();
        // ids points into point, which is why the JSON value is kept in a local until the loop is
        // done. Only the first question point is read, and its ids are kept as text.
        if (const pf::Value* ids = point.get("QuestionIds"); ids && ids->listValue())
            for (const pf::Value& id : *ids->listValue()) questionIds_.push_back(id.toText());
        return !questionIds_.empty();
    }

    void overlays() {
        // Read after the stage has been presented and settled, since every position below is
        // worked out from it.
        const pf::ui::Size size = stage().bounds().size;
        auto loading = VMBufferView::initWithFrame({});
        loading->setCenter({size.width / 2, size.height / 2});
        stage().addSubview(loading);
        loading->showBuffer_percent_hasTip(true, 0.46, true);
        shot("loading");
        loading->removeFromSuperview();

        auto strip = VMMiniProgeressView::loadFromLayout();
        // The strip takes the bottom 24 units. The counter starts 80 from the right edge and is 70
        // wide, leaving a gap of 10. The bubble's point lies 40 above the bottom, so 16 above the
        // strip's top edge.
        strip->setFrame(Rect(0, size.height - 24, size.width, 24));
        strip->sliderProgress->setValue(0.35);
        strip->labelProgress->setText("00:01/00:03");
        auto counter = VMLectureIndexView::loadFromLayout();
        counter->setFrame(Rect(size.width - 80, 30, 70, 30));
        counter->updateIndex_total(0, 2);
        auto bubble = VMPopoverView::initWithPoint_title_btnImage(
            {size.width / 3, size.height - 40}, "练习 1 单选题", pf::ui::Image::named(CommonData::chgResourceName("video_portrait_pup_pratice")));
        for (const std::shared_ptr<pf::ui::View>& view : std::initializer_list<std::shared_ptr<pf::ui::View>>{strip, counter, bubble})
            stage().addSubview(view);
        shot("bubble-strip-counter");
        for (const std::shared_ptr<pf::ui::View>& view : std::initializer_list<std::shared_ptr<pf::ui::View>>{strip, counter, bubble})
            view->removeFromSuperview();
    }

    void picker() {
        auto owner = std::make_shared<PickerOwner>();
        auto view = VMOptionSelectView::initWithTitle_dataArr_delegate(
            "设置", {row("画面比例：", {"默认", "4:3", "16:9"}, 0), row("清晰度：", {"标清", "高清"}, 0), row("字幕：", {"无", "中文", "English"}, 1)},
            owner);
        stage().addSubview(view);
        shot("option-picker");
        // The buttons are looked for among the children of the panel's first subview and found by
        // class name. A panel with no subviews is passed over without a tap.
        if (auto* close = view->panelView->subviews().empty() ? nullptr : view->panelView->subviews().front().get())
            for (const auto& part : close->subviews())
                if (part->className() == "VMButton") pf::ui::tap(*part);
        settle();
    }

    void guides() {
        auto full = std::make_shared<VLCMovieViewGuide>(player_, "Video1");
        // A guide that declines to show is skipped without a failure, so the number of pictures
        // can differ between runs.
        if (full->showGuide()) {
            shot("guide-fullscreen");
            if (auto* done = pf::ui::findView(*full->guideBg1, "我知道了")) pf::ui::tap(*done);
        }
        auto side = std::make_shared<VLCMovieViewMutilScreenGuide>(player_, "Video2");
        // Set before showGuide(), so the guide knows of it when it decides whether and what to
        // show.
        side->setIsFileSyn(true);
        if (side->showGuide()) {
            shot("guide-side-by-side");
            pf::ui::tapAt(window_, {100, 200});
        }
        settle();
    }

    // As the player opens a question point: the panel over the video, the first question.
    bool panel(int mode) {
        quiz_ = QuizView::initWithFrame(stage().bounds());
        // The course and serial ids go in before the questions are handed over and the first is
        // shown, so the panel has them by the time it needs them.
        quiz_->setCourseId(kSampleCourse);
        quiz_->setSerialId(serialId_);
        stage().addSubview(quiz_);
        quiz_->setQuestionIdArr_answersArr_questionMode(questionIds_, {}, mode);
        quiz_->showQuestionAtIndex(0);
        quiz_->refreshLayout(true);
        auto panel = quiz_;
        // An empty index label means the question is not there yet. The lambda holds its own
        // pointer to the panel, so what it polls stays alive for the whole wait.
        if (!waitFor("the first question", [panel] { return !panel->questionIndexLabel->text().empty(); })) return false;
        shot(mode == 1 ? "questions-answering" : "questions-review");
        return true;
    }

    // The first sample question's right option is B, the third cell under its stem.
    bool answerFirst() {
        // Cells count from 0: the stem is 0, option A is 1 and option B is 2.
        auto option = quiz_->questionScrollView->cellAt(2);
        if (!option) return fail("no option to tap"), false;
        // The tap wants window coordinates, so a point inside the cell is converted first. A cell
        // whose corner is at (0, 300) in the window would be tapped at (50, 319).
        pf::ui::tapAt(window_, option->convertPointTo({50, 19}, &window_));
        auto save = quiz_->saveVideoAnswerModel;
        // The model's saved data stays null until the answer is confirmed, and answerSaved is set
        // only after that.
        if (!waitFor("the answer's confirmation", [save] { return save->saveAnswerData != nullptr; })) return false;
        result_.answerSaved = true;
        shot("questions-answered");
        return true;
    }

    bool close() {
        bool closed = false;
        auto& centre = pf::NotificationCenter::defaultCenter();
        // The observer lives only around the tap. It writes to a local by reference, so it must be
        // removed before this method returns. Nothing runs the loop in between, so the panel has
        // to post its "CloseQuiz" event during the tap itself.
        centre.addObserver(this, QuizView::kNotification, nullptr, [&closed](const pf::Notification& note) {
            const pf::Value* event = note.userInfo.get("Event");
            closed = closed || (event && event->textOr() == "CloseQuiz");
        });
        pf::ui::tap(*quiz_->closeButton);
        centre.removeObserver(this);
        if (!closed) return fail("the close button did not close the panel"), false;
        // The panel is told to unload while it is still on the stage, then removed and released,
        // so the next panel() starts with a new one.
        quiz_->unloadData();
        quiz_->removeFromSuperview();
        quiz_.reset();
        settle();
        return true;
    }

    pf::ui::Window& window_;
    pf::ui::NavigationController& navigation_;
    std::filesystem::path shots_;
    // A moment on the main run loop's clock, not a length of time.
    double deadline_;
    VideoQuestionsWalkResult result_;
    std::shared_ptr<pf::ui::ViewController> player_;
    // Set by panel() and null again after a successful close(); answerFirst() and close() rely on
    // it being set.
    std::shared_ptr<QuizView> quiz_;
    std::vector<std::string> questionIds_;
    std::string serialId_;
};

}  // namespace

VideoQuestionsWalkResult walkVideoQuestions(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                            const std::filesystem::path& shots, double limitSeconds) {
    std::filesystem::create_directories(shots);
    return VideoQuestionsWalker(window, navigation, shots, limitSeconds).run();
}
