/*
 * Sends the answers of an attempt as one JSON array. firstPage has answerBody build the array from
 * the answers map, puts it on a new routine and sends that to a path with the token and serial id.
 * The outcome is only logged, so an answer changes none of the fields declared here.
 */
#include "app/question/exercise/SaveAnswerModel.h"

#include "app/question/exercise/ExerciseRequest.h"

const pf::fw::TextRef& SaveAnswerRespone::kClassName() {
    static const pf::fw::TextRef name("SaveAnswerRespone");
    return name;
}

void SaveAnswerModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = SaveAnswerRespone::kClassName();
}

pf::Value SaveAnswerModel::answerBody() {
    pf::ValueList body;
    for (const auto& [id, list] : answers) {
        // A side effect of building the body: questionId ends up as the last id visited, and keeps
        // its value when the map is empty.
        questionId = id;
        pf::ValueList texts;
        // Texts and results alternate, and only full pairs count: "A", 1, "B", 2, "C" sends "A"
        // and "B". A value that is not a list sends an empty array.
        if (const pf::ValueList* entries = list.listValue())
            for (std::size_t i = 0; i + 1 < entries->size(); i += 2) texts.push_back((*entries)[i]);
        body.push_back(pf::Value::object({{"questionId", id},
                                          {"costSecond", costSeconds ? pf::Value(*costSeconds) : pf::Value()},
                                          {"answers", pf::Value(std::move(texts))}}));
    }
    return pf::Value(std::move(body));
}

void SaveAnswerModel::firstPage() {
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    const std::string path = exercise::withQuery(exercise::coursePath(courseId, "exercise/savebatch"),
                                                 {{"accessToken", exercise::accessToken()},
                                                  {"serialId", serialId.value_or("")}});
    // The body and headers must be on the routine before send_url sends it off.
    exercise::setJsonBody(*routine, answerBody());
    exercise::logSending(*this, path);
    routine->send_url(path, entityClassLevel1);
}

void SaveAnswerModel::onApiRoutine(ApiRoutine& routine) {
    if (isOwnRoutine(routine)) exercise::logAnswer(*this, routine);
}
