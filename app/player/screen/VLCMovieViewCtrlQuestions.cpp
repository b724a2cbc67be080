// The question points of a video: their marks on the slider, the stop at the first point passed
// whose questions are not all answered, the question panel laid over the video (or turned to
// stand upright when the learner answers from the course page's panel), the answers kept in the
// screen's list and in the video's cached record, so the next opening knows them, also offline.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/player/model/GetVideoUrlModel.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/MainScreen.h"

namespace {

// Question ids are compared as text: a number by its decimal digits, a text as it stands.
std::string idText(const pf::Value& id) { return id.isText() ? id.toText() : std::to_string(id.toInt()); }

std::int64_t pointSecond(const pf::Value& point) {
    const pf::Value* at = point.get("QuestionInTime");
    return at ? at->toInt() : 0;
}

}  // namespace

pf::ValueList VLCMovieViewCtrl::getKeyPointArr() {
    std::stable_sort(questionInfoArr.begin(), questionInfoArr.end(),
                     [](const pf::Value& a, const pf::Value& b) { return pointSecond(a) < pointSecond(b); });
    pf::ValueList points;
    const auto duration = static_cast<double>(movieDutation());
    if (duration <= 0) return points;
    for (const auto& point : questionInfoArr)
        points.emplace_back(static_cast<double>(static_cast<float>(static_cast<double>(pointSecond(point)) / duration)));
    return points;
}

// A point without question ids counts as answered: an empty point must not stop playback for good.
bool VLCMovieViewCtrl::checkQuesitonIsAnswerAtIndex(std::int64_t index) const {
    if (index < 0 || index >= static_cast<std::int64_t>(questionInfoArr.size())) return false;
    const pf::Value* ids = questionInfoArr[static_cast<std::size_t>(index)].get("QuestionIds");
    if (!ids || !ids->listValue()) return true;
    return std::all_of(ids->listValue()->begin(), ids->listValue()->end(), [this](const pf::Value& id) {
        const std::string wanted = idText(id);
        return std::any_of(answerArr.begin(), answerArr.end(), [&wanted](const pf::Value& answer) {
            const pf::Value* answered = answer.get("QuestionId");
            return answered && idText(*answered) == wanted;
        });
    });
}

bool VLCMovieViewCtrl::checkVideoSecondIsAnswerAtSecond(std::int64_t second) {
    for (std::size_t i = 0; i < questionInfoArr.size(); ++i) {
        const auto index = static_cast<std::int64_t>(i);
        if (pointSecond(questionInfoArr[i]) > second || checkQuesitonIsAnswerAtIndex(index)) continue;
        if (!isPlayerPause_) {
            if (mediaPlayer_) mediaPlayer_->pause();
            isPlayerPause_ = true;
        }
        showQuestionIndex_ = index;
        if (isPortraitDisplayMode_) {
            showPortaitAnswerUndoAlertView();
        } else {
            showAnswerUndoWithQuestions(index);
        }
        return false;
    }
    return true;
}

void VLCMovieViewCtrl::showQuestionView(std::int64_t index, int questionMode) {
    if (index < 0 || index >= static_cast<std::int64_t>(questionInfoArr.size()) || quizView) return;
    if (!bufferView->hidden()) bufferView->showBuffer_percent_hasTip(false, 0, false);
    progressSlider->setEnabled(false);
    std::vector<std::string> ids;
    if (const pf::Value* list = questionInfoArr[static_cast<std::size_t>(index)].get("QuestionIds"); list && list->listValue())
        for (const auto& id : *list->listValue()) ids.push_back(idText(id));
    std::shared_ptr<QuizView> quiz;
    if (portraitQuizView_) {
        // Upright for a learner who holds the phone as in the course page's panel, while the
        // player itself stands turned for full screen: a portrait panel turned back a quarter.
        const pf::ui::Rect screen = pf::ui::mainScreenBounds();
        quiz = QuizView::initWithFrame({0, 0, screen.width(), screen.height()});
        quiz->setTransform(pf::ui::AffineTransform::rotation(-std::numbers::pi / 2));
        quiz->setFrame({0, 0, screen.height(), screen.width()});
    } else {
        quiz = QuizView::initWithFrame(view()->bounds());
    }
    quiz->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    quiz->setCourseId(courseId.value_or(0));
    quiz->setSerialId(serialId.value_or(""));
    view()->addSubview(quiz);
    quizView = quiz;
    quiz->setQuestionIdArr_answersArr_questionMode(std::move(ids), answerArr, questionMode);
    quiz->showQuestionAtIndex(0);
    quiz->refreshLayout(isPortraitDisplayMode_);
}

void VLCMovieViewCtrl::closeQuestionView() {
    progressSlider->setEnabled(true);
    progressSlider->setIsUpdatethumbRect(true);
    if (!quizView) return;
    quizView->unloadData();
    quizView->removeFromSuperview();
    quizView.reset();
}

void VLCMovieViewCtrl::quizViewNotification(const pf::Notification& notification) {
    const pf::Value* event = notification.userInfo.get("Event");
    const std::string name = event ? event->toText() : std::string();
    if (name == "CloseQuiz" && quizView && quizView->questionMode == 1 &&
        quizView->userAnswerDic.size() < quizView->questionIdArr.size()) {
        quizView->setHidden(true);
        if (!isPlayerPause_) {
            if (mediaPlayer_) mediaPlayer_->pause();
            isPlayerPause_ = true;
        }
        settingPortrait();
        return showAnswerUndoAlertView();
    }
    if (name == "CloseQuiz" || name == "ContinueVideo") {
        closeQuestionView();
        settingPortrait();
        if (mediaPlayer_) mediaPlayer_->play();
        isPlayerPause_ = false;
        if (mediaPlayer_) mediaPlayer_->setTime(static_cast<std::int64_t>(curPosition_ * 1000));
        return;
    }
    if (name == "CommitAnswer") commitAnswer(notification.userInfo);
}

// The answer takes the place of an earlier one for the same question, or joins the list; the
// video's cached record then holds the whole list.
void VLCMovieViewCtrl::commitAnswer(const pf::Value& userInfo) {
    const pf::Value* id = userInfo.get("QuestionId");
    const std::string text = id ? idText(*id) : std::string();
    auto earlier = std::find_if(answerArr.begin(), answerArr.end(), [&text](const pf::Value& answer) {
        const pf::Value* answered = answer.get("QuestionId");
        return answered && idText(*answered) == text;
    });
    if (earlier != answerArr.end()) {
        const pf::Value* answer = userInfo.get("Answer");
        *earlier = pf::Value::object({{"QuestionId", pf::Value(text)}, {"LastResult", answer ? *answer : pf::Value()}});
    } else {
        answerArr.push_back(userInfo);
    }
    auto cached = pf::fw::Model::modelWithObserver<GetVideoUrlModel>(std::make_shared<pf::fw::Responder>());
    cached->videoId = videoId ? pf::Value(*videoId).toInt() : 0;
    cached->loadCache();
    if (!cached->videoData) return;
    pf::fw::ObjectList answers(answerArr.begin(), answerArr.end());
    cached->videoData->Answers = std::move(answers);
    cached->saveCache();
}

void VLCMovieViewCtrl::settingPortrait() {
    if (!portraitQuizView_) return;
    defaultMsgCenter(kSwitchTag);
    portraitQuizView_ = false;
}

void VLCMovieViewCtrl::rePlayAtLastStudyPoint() {
    progressSlider->setValue(0);
    if (miniProgressView && miniProgressView->sliderProgress.lock()) miniProgressView->sliderProgress.lock()->setValue(0);
    curPosition_ = 0;
    startPosition_ = 0;
    firstStartPosition_ = 0;
    const pf::media::PlayerState state = playerState();
    if (!mediaPlayer_ || state == pf::media::PlayerState::Stopped || state == pf::media::PlayerState::Ended) {
        stopPlayback();
        startPlayback();
        return;
    }
    mediaPlayer_->setTime(0);
    mediaPlayer_->play();
    isPlayerPause_ = false;
}

// Not sent here: a caller replays its cache or sends it.
std::shared_ptr<GetVideoQuestionModel> VLCMovieViewCtrl::getVideoQuestion(const std::string& questionId) {
    auto model = pf::fw::Model::modelWithObserver<GetVideoQuestionModel>(std::static_pointer_cast<pf::fw::Responder>(self()));
    model->courseId = courseId;
    model->qIds = questionId;
    return model;
}
