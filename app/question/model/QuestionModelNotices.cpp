/*
 * Announces changes in a question model to whoever listens on the default notification centre. The
 * public methods choose an event name and wrap their arguments as values, and post packs these
 * into one info map and sends it under the name given at construction. The object keeps no state
 * besides that name, so the methods can be called in any order.
 */
#include "app/question/model/QuestionModelNotices.h"

#include <utility>

#include "platform/foundation/NotificationCenter.h"

// A parameter that is not given adds no key, so a receiver must test for the key: "updateTime"
// carries "eventName" alone.
void QuestionModelNotices::post(const std::string& name, std::optional<pf::Value> first,
                                std::optional<pf::Value> second) const {
    pf::Value info(pf::ValueObject{});
    info.set("eventName", name);
    if (first) info.set("eventParameter1", std::move(*first));
    if (second) info.set("eventParameter2", std::move(*second));
    pf::NotificationCenter::defaultCenter().post(notification_, nullptr, std::move(info));
}

void QuestionModelNotices::viewControllerUploadAnswer_answer(const std::optional<pf::ValueList>& answers,
                                                             std::int64_t seconds) {
    // Only a missing list is held back; an empty one is still posted.
    if (answers) post("updateAnswer", pf::Value(*answers), pf::Value(seconds));
}

void QuestionModelNotices::viewControllerUpdateRightAnswer(const std::optional<pf::ValueList>& tags) {
    if (tags) post("selectAnswerUpdate", pf::Value(*tags));
}

void QuestionModelNotices::viewControllerUpdateCurrentAnswer(const std::optional<pf::ValueList>& tags) {
    if (tags) post("currentAnswerUpdate", pf::Value(*tags));
}

void QuestionModelNotices::viewControllerUpdateTrueOrFlaseImage(const std::optional<pf::ValueList>& results) {
    if (results) post("trueOrFlaseImageUpdate", pf::Value(*results));
}

void QuestionModelNotices::viewControllerUpdateTime() { post("updateTime"); }

void QuestionModelNotices::viewControllerUpdateAllExplainView(bool show) { post("allExplainUpdate", pf::Value(show)); }

// Shares "showWaitView" with the text form below, and the first parameter tells them apart: false
// here, true with the text there.
void QuestionModelNotices::viewControllerShowWiatView() { post("showWaitView", pf::Value(false)); }

void QuestionModelNotices::viewControllerShowTextWiatView(const std::optional<std::string>& text) {
    if (text && !text->empty()) post("showWaitView", pf::Value(true), pf::Value(*text));
}
