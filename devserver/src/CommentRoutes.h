#pragma once
// The comments of articles share the like path ("digg/createdigg") with the topics and questions:
// the qa area offers each like here, and the comment area answers a like of one of its comments.
#include "devserver/src/DevServer.h"

namespace devserver::comments {

// True when the like named a comment (kind 0) of this area and is answered.
bool answerLike(const DevServer& server, const Request& req, Response& res);

// The number of comments of an object of the given kind now (0 without the comment area).
std::int64_t countOf(const DevServer& server, std::int64_t objectType, std::int64_t objectId);

}  // namespace devserver::comments
