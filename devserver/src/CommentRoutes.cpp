// The comments of articles, held in memory and seeded from devserver/data/comments.json, by
// object and kind ("comment/GetCommentPaging", newest first): new comments and answers to a
// comment for the signed-in account ("comment/createcomment"; 50004 for the sample blocked word,
// another non-zero code for a locked object), deletions by the author only ("comment/deletecomment",
// anyone else's refused with Code 3), and likes of comments per account through the like path
// (50000 for a like given before).
#include "devserver/src/CommentRoutes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "devserver/src/RouteValues.h"

namespace devserver {
namespace {

// Sent for objects that appear in the sample's "Locked" list; create is the place that checks it.
constexpr std::int64_t kCommentLocked = 40003;
// The two kinds that like accepts: 0 looks the id up among the comments, 3 takes it as an article
// id.
constexpr std::int64_t kCommentKind = 0;
constexpr std::int64_t kTheoryArticleKind = 3;

struct Comment {
    std::int64_t id = 0;
    std::int64_t objectType = 0;
    std::int64_t objectId = 0;
    std::string author;
    // Holds a copy of the account name rather than the comment's id, so an answer keeps its
    // addressee after the answered comment is deleted.
    std::string toUser;  // the account answered; empty for a comment on the object
    std::string content;
    double at = 0;
    // A set, so one account counts once, and a failed insert is how like recognises a repeat.
    std::set<std::string> likers;
};

// Result is derived from the code: code 0 gives Result 1, any other code gives Result 0.
void reply(Response& res, std::int64_t code, const std::string& message) {
    res.setJson(pf::Value::object({{"Code", code}, {"Message", message}, {"Result", code == 0 ? 1 : 0}}));
}

// One instance serves one server. The public methods lock mutex_ themselves and the private
// helpers do not; since std::mutex is not recursive, a public method must not call another one
// while holding the lock.
class CommentService {
public:
    explicit CommentService(DevServer& server)
        : server_(server), sample_(server.data("comments.json").value_or(pf::Value())) {
        // Runs without the lock because no route or registry entry can reach the object yet.
        seed();
    }

    // Collects all matching comments first, because TotalCount must cover the whole object and not
    // just the page, then copies the requested slice.
    void list(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        const std::int64_t type = number(req.param("objectType"));
        const std::int64_t id = number(req.param("objectId"));
        pf::ValueList rows;
        // Comments are appended in time order per object, so walking backwards gives newest first
        // without sorting.
        for (auto it = comments_.rbegin(); it != comments_.rend(); ++it)
            if (it->objectType == type && it->objectId == id) rows.push_back(json(*it, *who));
        // Both values are clamped before the cast, since a negative number would turn into a huge
        // unsigned one. The page index counts from zero: with 5 rows, pageSize 2 and pageIndex 2,
        // first is 4 and the page holds only rows[4]. An index past the end gives empty Items with
        // the full TotalCount.
        const auto size = static_cast<std::size_t>(std::max<std::int64_t>(1, number(req.param("pageSize"))));
        const auto first = static_cast<std::size_t>(std::max<std::int64_t>(0, number(req.param("pageIndex")))) * size;
        pf::ValueList items;
        for (std::size_t i = first; i < rows.size() && i < first + size; ++i) items.push_back(rows[i]);
        res.setEnvelope(pf::Value::object({{"TotalCount", static_cast<std::int64_t>(rows.size())}, {"Items", pf::Value(std::move(items))}}));
    }

    void create(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who) return;
        const std::string content = req.param("content").value_or("");
        // An empty word has to be skipped, as find("") matches every text and would refuse all
        // comments. The check needs no lock because sample_ is const.
        const std::string word = text(sample_, "SensitiveWord");
        if (!word.empty() && content.find(word) != std::string::npos)
            return reply(res, kSensitiveWord, "内容包含敏感词，请修改后再提交");
        std::lock_guard lock(mutex_);
        // The id is taken here, so a refusal further down uses it up: ids rise but may have gaps.
        Comment comment{nextId_++, number(req.param("objectType")), number(req.param("objectId")), *who, "", content,
                        server_.now(), {}};
        if (isLocked(comment.objectType, comment.objectId)) return reply(res, kCommentLocked, "该文章已关闭评论");
        // A toCommentId of 0 means a comment on the object itself, which leaves toUser empty.
        if (const std::int64_t answered = number(req.param("toCommentId"))) {
            const Comment* target = find(answered);
            if (!target) return reply(res, kGone, "评论已不存在");
            // The name is copied before push_back, which may reallocate the vector and leave
            // target dangling.
            comment.toUser = target->author;
        }
        comments_.push_back(std::move(comment));
        reply(res, 0, "");
    }

    // Refuses in a fixed order: not signed in, no such comment, then not the author. A second
    // deletion of the same id therefore gets kGone.
    void remove(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        const std::int64_t id = number(req.param("id"));
        const Comment* comment = find(id);
        if (!comment) return reply(res, kGone, "评论已不存在");
        if (comment->author != *who) return reply(res, kNotYours, "不能删除别人的评论");
        // Matches by the copied id, not through the comment pointer, because erasing shifts the
        // elements it points into.
        std::erase_if(comments_, [id](const Comment& c) { return c.id == id; });
        reply(res, 0, "");
    }

    // Returns whether the request was answered here. False means the target is neither an article
    // kind nor an existing comment, and res is untouched so the caller can still answer; true also
    // covers the refusals for a missing sign-in and a repeated like.
    bool like(const Request& req, Response& res) {
        const std::int64_t kind = number(req.param("objectType"));
        const std::int64_t id = number(req.param("objectId"));
        std::lock_guard lock(mutex_);
        std::set<std::string>* likers = nullptr;
        if (kind == kTheoryArticleKind) likers = &articleLikers_[id];
        else if (Comment* comment = kind == kCommentKind ? find(id) : nullptr) likers = &comment->likers;
        // Comes before the sign-in check, because learner writes to res on failure and that would
        // break the promise behind false.
        if (!likers) return false;
        auto who = learner(req, res);
        if (!who) return true;
        // The insert is both test and update: second is false when the account was already in the
        // set, and the set then stays as it was.
        if (!likers->insert(*who).second) reply(res, kLikedBefore, "您已点赞");
        else reply(res, 0, "");
        return true;
    }

    std::int64_t count(std::int64_t type, std::int64_t id) {
        std::lock_guard lock(mutex_);
        return std::count_if(comments_.begin(), comments_.end(),
                             [&](const Comment& c) { return c.objectType == type && c.objectId == id; });
    }

    std::pair<std::int64_t, bool> articleLikes(std::int64_t id, const std::string& account) {
        std::lock_guard lock(mutex_);
        // The subscript creates an empty set for an article not seen before, which yields 0 likes
        // and false.
        const auto& likers = articleLikers_[id];
        return {static_cast<std::int64_t>(likers.size()), likers.count(account) > 0};
    }

private:
    // On failure the signed-out answer is already written, so callers just return. A missing token
    // is looked up as an empty one.
    std::optional<std::string> learner(const Request& req, Response& res) const {
        auto who = server_.accountOfToken(req.param("accessToken").value_or(""));
        if (!who) res.setEnvelope(pf::Value(), kSignedOut, "请先登录");
        return who;
    }

    const pf::Value* personOf(const std::string& account) const {
        const pf::Value* people = sample_.get("People");
        return people ? people->get(account) : nullptr;
    }

    // An account without an entry in "People" still gets a usable object: UserId 0, the account
    // name as UserName and an empty logo.
    pf::Value user(const std::string& account) const {
        const pf::Value* entry = personOf(account);
        return pf::Value::object({{"UserId", entry ? integer(*entry, "UserId") : 0},
                                  {"UserName", entry ? text(*entry, "UserName") : account},
                                  {"UserLogo", entry ? text(*entry, "UserLogo") : std::string()}});
    }

    // The result depends on the reader: IsDigg tells whether who is among the likers. An answered
    // account missing from "People" shows as ToUserId 0 with an empty name, without the fallback
    // that user has.
    pf::Value json(const Comment& comment, const std::string& who) const {
        const pf::Value* answered = comment.toUser.empty() ? nullptr : personOf(comment.toUser);
        return pf::Value::object({{"Id", comment.id},
                                  {"Content", comment.content},
                                  {"CreateTime", stamp(comment.at)},
                                  {"User", user(comment.author)},
                                  {"ToUserId", answered ? integer(*answered, "UserId") : 0},
                                  {"ToUserName", answered ? text(*answered, "UserName") : std::string()},
                                  {"DiggCount", static_cast<std::int64_t>(comment.likers.size())},
                                  {"IsDigg", comment.likers.count(who) ? 1 : 0}});
    }

    bool isLocked(std::int64_t type, std::int64_t id) const {
        const pf::Value* locked = sample_.get("Locked");
        if (!locked || !locked->listValue()) return false;
        return std::any_of(locked->listValue()->begin(), locked->listValue()->end(), [&](const pf::Value& entry) {
            return integer(entry, "ObjectType") == type && integer(entry, "ObjectId") == id;
        });
    }

    // The pointer leads into comments_, so it is valid only under the lock and until the vector
    // next changes.
    Comment* find(std::int64_t id) {
        for (auto& comment : comments_)
            if (comment.id == id) return &comment;
        return nullptr;
    }

    static std::set<std::string> names(const pf::Value& entry) {
        std::set<std::string> out;
        if (const pf::Value* list = entry.get("Likers"); list && list->listValue())
            for (const auto& name : *list->listValue()) out.insert(name.toText());
        return out;
    }

    // Each object's comments oldest first; "ToComment" names an earlier comment of the same object
    // by its place in the list.
    void seed() {
        // Ids start at 1 or higher, which keeps 0 free to mean "no comment" in toCommentId.
        nextId_ = std::max<std::int64_t>(1, integer(sample_, "FirstId"));
        const pf::Value* objects = sample_.get("Objects");
        if (!objects || !objects->listValue()) return;
        const double now = server_.now();
        for (const auto& object : *objects->listValue()) {
            const pf::Value* list = object.get("Comments");
            if (!list || !list->listValue()) continue;
            // Where this object's comments begin in the shared vector; "ToComment" places are
            // counted from here.
            const std::size_t first = comments_.size();
            // Spaces the comments 1800 seconds apart, ending half an hour before now. With 3
            // comments, at starts at now - 7200 and the loop gives now - 5400, now - 3600 and now
            // - 1800.
            double at = now - 60.0 * static_cast<double>(list->listValue()->size() + 1) * 30;
            for (const auto& entry : *list->listValue()) {
                Comment comment{nextId_++, integer(object, "ObjectType"), integer(object, "ObjectId"), text(entry, "Author"),
                                "", text(entry, "Content"), at += 1800, names(entry)};
                if (const pf::Value* to = entry.get("ToComment"); to && !to->isNull()) {
                    const auto index = first + static_cast<std::size_t>(to->toInt());
                    // The current comment is not in the vector yet, so the bound admits only
                    // earlier ones. With first 4 and ToComment 1 the author comes from
                    // comments_[5]; a place not yet filled leaves toUser empty.
                    if (index < comments_.size()) comment.toUser = comments_[index].author;
                }
                comments_.push_back(std::move(comment));
            }
        }
    }

    DevServer& server_;
    const pf::Value sample_;
    // Guards nextId_, comments_ and articleLikers_.
    std::mutex mutex_;
    std::int64_t nextId_ = 1;
    // Append order matters: list relies on it for newest first, and seed for its places.
    std::vector<Comment> comments_;
    std::map<std::int64_t, std::set<std::string>> articleLikers_;
};

std::mutex commentServicesMutex;
// The function-local static is built on first call, so it does not depend on the initialisation
// order of other globals. Access it only with commentServicesMutex held.
std::map<const DevServer*, std::shared_ptr<CommentService>>& commentServices() {
    static std::map<const DevServer*, std::shared_ptr<CommentService>> map;
    return map;
}

void installCommentRoutes(DevServer& server) {
    // Shared between the registry and the three route handlers, so the service lives as long as
    // either holds it.
    auto comments = std::make_shared<CommentService>(server);
    {
        std::lock_guard lock(commentServicesMutex);
        // Assignment replaces an entry already stored under the same address, so the latest
        // installation wins.
        commentServices()[&server] = comments;
    }
    server.route("POST", "/v1/[^/]+/comment/GetCommentPaging",
                 [comments](const Request& req, Response& res) { comments->list(req, res); });
    server.route("POST", "/v1/[^/]+/comment/createcomment",
                 [comments](const Request& req, Response& res) { comments->create(req, res); });
    server.route("POST", "/v1/[^/]+/comment/deletecomment",
                 [comments](const Request& req, Response& res) { comments->remove(req, res); });
}

const RouteArea commentRoutesArea("comments", &installCommentRoutes);

}  // namespace

namespace {

// Returns a shared copy, so the caller can use the service after the registry lock is released;
// null when no service was installed for this server.
std::shared_ptr<CommentService> commentServiceOf(const DevServer& server) {
    std::lock_guard lock(commentServicesMutex);
    auto found = commentServices().find(&server);
    return found == commentServices().end() ? nullptr : found->second;
}

}  // namespace

// Without a service the result is false, the same as for a target that like does not handle, and
// res stays untouched.
bool comments::answerLike(const DevServer& server, const Request& req, Response& res) {
    auto service = commentServiceOf(server);
    return service && service->like(req, res);
}

std::int64_t comments::commentCount(const DevServer& server, std::int64_t objectType, std::int64_t objectId) {
    auto service = commentServiceOf(server);
    return service ? service->count(objectType, objectId) : 0;
}

std::pair<std::int64_t, bool> comments::articleLikes(const DevServer& server, std::int64_t articleId, const std::string& account) {
    auto service = commentServiceOf(server);
    return service ? service->articleLikes(articleId, account) : std::pair<std::int64_t, bool>{0, false};
}

}  // namespace devserver
