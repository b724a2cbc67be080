#pragma once
// The discussion topics share the course questions' paths ("quiz/get", "quiz/reply",
// "quiz/update", "quiz/delete", "quiz/deletereply", "quiz/replylist"): the qa area offers each
// such request here first, and the topic area answers it when its id is a topic's or a topic
// reply's.
#include <string>

#include "devserver/src/DevServer.h"

namespace devserver::topics {

// `action` is the path's last part. True when the request was a topic's and is answered.
bool answer(const DevServer& server, const std::string& action, const Request& req, Response& res);

}  // namespace devserver::topics
