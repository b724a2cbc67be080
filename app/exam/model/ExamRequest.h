#pragma once
// What the exam requests share: their paths under "v1/<project>/exam/", the form POST with the
// access token first, and the response class name each model answers to.
#include <string>
#include <vector>

#include "app/question/exercise/ExerciseRequest.h"
#include "app/service/model/SinglePageModel.h"

namespace exam_request {

// "v1/<project>/exam/<action>".
std::string path(const std::string& action);
// A form POST to the exam action from a new routine of the model, "accessToken" first; an earlier
// request of the model keeps running.
void sendForm(SinglePageModel& model, const std::string& action, const std::vector<exercise::Field>& fields);
// A POST to a path that already carries its query.
void send(SinglePageModel& model, ApiRoutine& routine, const std::string& pathWithQuery);

}  // namespace exam_request
