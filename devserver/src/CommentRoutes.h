#pragma once
// The comments of articles share the like path ("digg/createdigg") with the topics and questions:
// the qa area offers each like here, and the comment area answers a like of one of its comments
// or of a theory article.
#include <string>
#include <utility>

#include "devserver/src/DevServer.h"

namespace devserver::comments {

// True when the like named a comment (kind 0) of this area or a theory article (kind 3), and is
// answered.
bool answerLike(const DevServer& server, const Request& req, Response& res);

// What an article page shows of this area: the comments of an object, and the likes of a theory
// article with whether `account` gave one.
std::int64_t commentCount(const DevServer& server, std::int64_t objectType, std::int64_t objectId);
std::pair<std::int64_t, bool> articleLikes(const DevServer& server, std::int64_t articleId, const std::string& account);

}  // namespace devserver::comments
