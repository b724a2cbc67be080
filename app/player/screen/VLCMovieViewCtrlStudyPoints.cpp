// Where the player meets its video's question points, slides and subtitles. A plain video has
// none of them and takes the branches below; the question panel, the slide layouts and the
// subtitle store fill these in for videos that have them, which until then play as plain videos.
#include <algorithm>

#include "app/player/screen/VLCMovieViewCtrl.h"

// The question points as fractions of the duration, in time order.
pf::ValueList VLCMovieViewCtrl::getKeyPointArr() const {
    pf::ValueList points;
    const auto duration = static_cast<double>(movieDutation());
    if (duration <= 0) return points;
    for (const auto& point : questionInfoArr)
        if (const pf::Value* at = point.get("QuestionInTime")) points.emplace_back(at->toDouble() / duration);
    std::sort(points.begin(), points.end(), [](const pf::Value& a, const pf::Value& b) { return a.toDouble() < b.toDouble(); });
    return points;
}

bool VLCMovieViewCtrl::checkVideoSecondIsAnswerAtSecond(std::int64_t) { return true; }

bool VLCMovieViewCtrl::checkQuesitonIsAnswerAtIndex(std::int64_t index) const {
    if (index < 0 || index >= static_cast<std::int64_t>(questionInfoArr.size())) return true;
    const pf::Value* ids = questionInfoArr[static_cast<std::size_t>(index)].get("QuestionIds");
    if (!ids || !ids->listValue()) return true;
    return std::all_of(ids->listValue()->begin(), ids->listValue()->end(), [this](const pf::Value& id) {
        return std::any_of(answerArr.begin(), answerArr.end(), [&id](const pf::Value& answer) {
            const pf::Value* answered = answer.get("QuestionId");
            return answered && answered->toInt() == id.toInt();
        });
    });
}

void VLCMovieViewCtrl::updateLecture() {}

void VLCMovieViewCtrl::showLectureAtIndex(std::int64_t) {}

std::string VLCMovieViewCtrl::loadSubtitleByTime(std::int64_t) const { return {}; }

void VLCMovieViewCtrl::rePlayAtLastStudyPoint() { playNow(); }

void VLCMovieViewCtrl::closeQuestionView() {
    if (!quizView) return;
    quizView->removeFromSuperview();
    quizView.reset();
}

void VLCMovieViewCtrl::showQuestionView(std::int64_t index, int) { showQuestionIndex_ = index; }
