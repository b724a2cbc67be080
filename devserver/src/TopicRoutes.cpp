// The discussion topics of the topic detail and of "我的讨论", held in memory and seeded from
// devserver/data/topics.json: each topic in full ("quiz/get", offered here first by the qa area),
// its replies page by page, replies and answers to replies, the author's changes and deletions
// (anyone else's refused with Code 3), the learner's published and joined topics, and likes of
// topics and replies per account ("digg/createdigg", 50000 for a like given before). An unknown
// or deleted topic answers 500000.
#include "devserver/src/TopicRoutes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "devserver/src/DiscussRoutes.h"
#include "devserver/src/RouteValues.h"
#include "platform/foundation/Format.h"

namespace devserver {
namespace {

// The discussion forms' ground: envelopes, paging, stamps and boards.
using namespace discuss;

// These are the objectType values of a like request, and they also form the middle part of the
// keys in liked_.
constexpr std::int64_t kTopicKind = 1;
constexpr std::int64_t kReplyKind = 2;

struct Reply {
    std::int64_t id = 0;
    std::string author;
    // The account being answered, empty for a reply to the topic itself. Like author it is an
    // account and not a display name; user() turns both into what the client sees.
    std::string toUser;
    std::string content;
    double at = 0;
    // Likes from the seed data plus those given since. Who gave the latter is recorded in liked_.
    std::int64_t diggs = 0;
};

// A topic owns its replies, so erasing it removes them too.
struct Topic {
    std::int64_t id = 0;
    std::string author;
    std::string title;
    std::string content;
    std::string board;
    std::string course;
    bool sticky = false;
    // When false, just managers may add replies; authors can still edit replies they already have.
    bool openReply = true;
    double at = 0;
    // Display names, not accounts. The length of this list is the topic's like count, so there is
    // no separate counter to keep in step.
    std::vector<std::string> likers;
    // Kept oldest first: new replies are appended, and topicJson takes the last one for the time
    // of the latest reply.
    std::vector<Reply> replies;
};

// Request methods take mutex_ once and then call helpers that expect it to be held. The mutex is
// not recursive, so a helper that locked again would hang. Pointers from findTopic and findReply
// point into the vectors and must not be kept after the lock is released.
class TopicService {
public:
    explicit TopicService(DevServer& server) : server_(server), sample_(server.data("topics.json").value_or(pf::Value())) {
        seed();
    }

    // Tells whether a request belongs to this area. A topic id from firstId() upwards is claimed
    // even when no such topic is left, so a deleted topic is answered here with kGone. A reply to
    // be deleted is claimed just while it exists.
    bool owns(const std::string& action, const Request& req) {
        std::lock_guard lock(mutex_);
        if (action == "deletereply") return findReply(number(req.param("replyId"))).first != nullptr;
        if (action == "createdigg") return ownsLiked(req);
        return findTopic(number(req.param("quizId"))) != nullptr || number(req.param("quizId")) >= firstId();
    }

    // A like is this area's when it names one of its topics (or an id in its range) or replies.
    bool ownsLiked(const Request& req) {
        // Called from owns with mutex_ already held, so it takes no lock of its own.
        const std::int64_t kind = number(req.param("objectType"));
        const std::int64_t id = number(req.param("objectId"));
        if (kind == kTopicKind) return findTopic(id) != nullptr || id >= firstId();
        return kind == kReplyKind && findReply(id).second != nullptr;
    }

    // As in the other handlers, the learner is settled before the lock is taken, and without one
    // the method returns with nothing further added to the response.
    void get(const Request& req, Response& res) {
        auto who = discuss::learner(server_, req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        const Topic* topic = findTopic(number(req.param("quizId")));
        if (!topic) return res.setEnvelope(pf::Value(), kGone, "内容已不存在");
        res.setEnvelope(topicJson(*topic, *who, true));
    }

    void replyList(const Request& req, Response& res) {
        auto who = discuss::learner(server_, req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        const Topic* topic = findTopic(number(req.param("quizId")));
        if (!topic) return res.setEnvelope(pf::Value(), kGone, "内容已不存在");
        pf::ValueList rows;
        for (const auto& reply : topic->replies) rows.push_back(replyJson(reply, *who));
        res.setEnvelope(page(req, std::move(rows)));
    }

    // Serves both new replies and edits: a replyId other than zero changes that reply, and zero
    // adds one. An edit replaces the text alone; the time, the person answered and the likes stay.
    void reply(const Request& req, Response& res) {
        auto who = discuss::learner(server_, req, res);
        if (!who || discuss::refusedText(sample_, req, res)) return;
        std::lock_guard lock(mutex_);
        Topic* topic = findTopic(number(req.param("quizId")));
        if (!topic) return refuse(res, kGone, "内容已不存在");
        const std::string content = req.param("content").value_or("");
        if (const std::int64_t replyId = number(req.param("replyId"))) {
            auto [owner, reply] = findReply(replyId);
            if (!reply) return refuse(res, kGone, "回复已不存在");
            if (reply->author != *who) return refuse(res, kNotYours, "不能修改别人的回复");
            reply->content = content;
            return ok(res);
        }
        // Tested after the edit branch on purpose of order: a closed topic refuses new replies but
        // still lets an author change an old one.
        if (!topic->openReply && !isManager(*who)) return refuse(res, kNotYours, "该讨论不允许回复");
        // The client sends a user id, whereas replies store accounts, so it is translated first;
        // an unknown id leaves the reply addressed to nobody. Appending may move the other replies
        // in memory, so a Reply pointer obtained earlier is not valid past this line.
        topic->replies.push_back({nextId_++, *who, nameOfUserId(req.param("toUserId")), content, server_.now(), 0});
        ok(res);
    }

    void update(const Request& req, Response& res) {
        auto who = discuss::learner(server_, req, res);
        if (!who || discuss::refusedText(sample_, req, res)) return;
        std::lock_guard lock(mutex_);
        Topic* topic = findTopic(number(req.param("quizId")));
        if (!topic) return refuse(res, kGone, "内容已不存在");
        // Being a manager gives no extra right here; the author alone may change the topic.
        if (topic->author != *who) return refuse(res, kNotYours, "不能修改别人的讨论");
        topic->content = req.param("content").value_or("");
        // The content is replaced on each update, but the title just when the flag is the exact
        // text "true". Otherwise a title sent along is ignored.
        if (req.param("isEditTitle").value_or("") == "true") topic->title = req.param("title").value_or("");
        ok(res);
    }

    void remove(const Request& req, Response& res) {
        auto who = discuss::learner(server_, req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        const std::int64_t id = number(req.param("quizId"));
        // Searches by iterator instead of calling findTopic because erase needs one.
        auto found = std::find_if(topics_.begin(), topics_.end(), [id](const Topic& t) { return t.id == id; });
        if (found == topics_.end()) return refuse(res, kGone, "内容已不存在");
        if (found->author != *who) return refuse(res, kNotYours, "不能删除别人的讨论");
        // Likes of the topic and its replies stay behind in liked_. They do no harm, since nextId_
        // only grows and a later reply cannot take over an old id.
        topics_.erase(found);
        ok(res);
    }

    void removeReply(const Request& req, Response& res) {
        auto who = discuss::learner(server_, req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        auto [topic, reply] = findReply(number(req.param("replyId")));
        if (!reply) return refuse(res, kGone, "回复已不存在");
        if (reply->author != *who) return refuse(res, kNotYours, "不能删除别人的回复");
        // The id is copied out first because erase_if shifts the replies while it runs, and the
        // reply pointer would then refer to a different element.
        const std::int64_t id = reply->id;
        std::erase_if(topic->replies, [id](const Reply& r) { return r.id == id; });
        ok(res);
    }

    // The topics the learner wrote, newest first, or those the learner replied to.
    void ownList(const Request& req, Response& res, bool joined) {
        auto who = discuss::learner(server_, req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        pf::ValueList rows;
        // The vector is held with the oldest topics in front, so walking it backwards gives the
        // newest first. The times are not compared, so the order rests on how seed fills the
        // vector.
        for (auto it = topics_.rbegin(); it != topics_.rend(); ++it) {
            // A learner who replied several times to one topic still gets it once, since the test
            // asks for any reply and adds one row per topic.
            const bool mine = joined ? std::any_of(it->replies.begin(), it->replies.end(),
                                                   [&](const Reply& r) { return r.author == *who; })
                                     : it->author == *who;
            if (mine) rows.push_back(topicJson(*it, *who, false));
        }
        res.setEnvelope(page(req, std::move(rows)));
    }

    void digg(const Request& req, Response& res) {
        auto who = discuss::learner(server_, req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        const std::int64_t kind = number(req.param("objectType"));
        const std::int64_t id = number(req.param("objectId"));
        // At most one of the two pointers is set, depending on the kind. An unknown kind leaves
        // both null and is answered like a missing item.
        Topic* topic = kind == kTopicKind ? findTopic(id) : nullptr;
        Reply* reply = kind == kReplyKind ? findReply(id).second : nullptr;
        if (!topic && !reply) return refuse(res, kGone, "内容已不存在");
        // The insertion is both the test and the record: it fails when this account already liked
        // this item. It comes after the check that the item exists, so unknown ids leave no entry
        // behind.
        if (!liked_.insert({*who, kind, id}).second) return refuse(res, kLikedBefore, "您已点赞");
        if (topic) topic->likers.push_back(realName(*who));
        if (reply) ++reply->diggs;
        ok(res);
    }

private:
    // The result points into sample_, which does not change after construction, so it stays valid
    // as long as the service. Accounts missing from the People data give null.
    const pf::Value* personOf(const std::string& account) const {
        const pf::Value* people = sample_.get("People");
        return people ? people->get(account) : nullptr;
    }
    bool isManager(const std::string& account) const {
        const pf::Value* entry = personOf(account);
        return entry && integer(*entry, "IsManager") != 0;
    }
    // Falls back to the account itself when the person is unknown or has no name, so a liker or
    // author is not shown blank.
    std::string realName(const std::string& account) const {
        const pf::Value* entry = personOf(account);
        return entry && !text(*entry, "UserName").empty() ? text(*entry, "UserName") : account;
    }
    // The reverse of the People lookup: from a UserId to the account that is its key. An absent,
    // empty or unknown id gives an empty string, which Reply treats as no addressee.
    std::string nameOfUserId(const std::optional<std::string>& userId) const {
        const pf::Value* people = sample_.get("People");
        if (!userId || userId->empty() || !people || !people->objectValue()) return {};
        for (const auto& [account, entry] : *people->objectValue())
            if (text(entry, "UserId") == *userId) return account;
        return {};
    }

    // An empty account yields a full object with id "0" and blank texts, so ToUser has the same
    // shape in every reply. An account that is not in People also gets id "0", but keeps its
    // account as the name.
    pf::Value user(const std::string& account) const {
        if (account.empty()) return pf::Value::object({{"UserId", "0"}, {"UserName", ""}, {"UserLogo", ""}, {"IsManager", 0}});
        const pf::Value* entry = personOf(account);
        return pf::Value::object({{"UserId", entry ? text(*entry, "UserId") : std::string("0")},
                                  {"UserName", realName(account)},
                                  {"UserLogo", entry ? text(*entry, "UserLogo") : std::string()},
                                  {"IsManager", isManager(account) ? 1 : 0}});
    }

    // Looks at likes given through digg. Seeded likers are plain names without an entry here, so
    // they count towards DiggCount but set nobody's IsDigg.
    bool likes(const std::string& who, std::int64_t kind, std::int64_t id) const { return liked_.count({who, kind, id}) > 0; }

    pf::Value topicJson(const Topic& topic, const std::string& who, bool full) const {
        pf::ValueList likers;
        for (const auto& name : topic.likers) likers.push_back(pf::Value(name));
        // A topic without replies reports its own time. When the last reply is deleted, the time
        // falls back to the one before it.
        const double last = topic.replies.empty() ? topic.at : topic.replies.back().at;
        pf::Value json = pf::Value::object({{"Id", topic.id},
                                            {"Title", topic.title},
                                            {"Content", topic.content},
                                            {"User", user(topic.author)},
                                            {"ReplyCount", static_cast<std::int64_t>(topic.replies.size())},
                                            {"UpdateTime", stamp(topic.at)},
                                            {"LastReplyTime", stamp(last)},
                                            {"CourseTitle", topic.course},
                                            {"BoardTitle", topic.board},
                                            {"DiggCount", static_cast<std::int64_t>(topic.likers.size())},
                                            {"IsDigg", likes(who, kTopicKind, topic.id) ? 1 : 0},
                                            {"IsStick", topic.sticky ? 1 : 0},
                                            {"IsCourse", topic.course.empty() ? 0 : 1},
                                            {"IsOpenReply", topic.openReply ? 1 : 0}});
        // The names of the likers go out with the single topic; list rows carry just their number.
        if (full) json.set("DiggUser", pf::Value(std::move(likers)));
        return json;
    }

    pf::Value replyJson(const Reply& reply, const std::string& who) const {
        return pf::Value::object({{"Id", reply.id},
                                  {"Content", reply.content},
                                  {"User", user(reply.author)},
                                  {"ToUser", user(reply.toUser)},
                                  {"CreateTime", stamp(reply.at)},
                                  {"UpdateTime", stamp(reply.at)},
                                  {"DiggCount", reply.diggs},
                                  {"IsDigg", likes(who, kReplyKind, reply.id) ? 1 : 0}});
    }

    // The lower end of this area's id range. Numbering starts here and goes up, so each topic and
    // reply has an id of at least this value, which is what owns relies on.
    std::int64_t firstId() const { return integer(sample_, "FirstId"); }

    Topic* findTopic(std::int64_t id) {
        for (auto& topic : topics_)
            if (topic.id == id) return &topic;
        return nullptr;
    }

    // Returns the topic along with the reply because removal needs the vector that holds it. Both
    // pointers are null when the id is unknown. Topics and replies draw on one counter, so a reply
    // id is unique across topics.
    std::pair<Topic*, Reply*> findReply(std::int64_t id) {
        for (auto& topic : topics_)
            for (auto& reply : topic.replies)
                if (reply.id == id) return {&topic, &reply};
        return {nullptr, nullptr};
    }

    // Runs from the constructor, before another thread can reach the object, and so without the
    // lock. The order fixes the ids: the listed topics take theirs first and the published batch
    // follows, so the same data gives the same ids at each start. One reading of the clock serves
    // all ages.
    void seed() {
        nextId_ = firstId();
        const double now = server_.now();
        if (const pf::Value* list = sample_.get("Topics"); list && list->listValue())
            for (const auto& entry : *list->listValue()) seedTopic(entry, now);
        if (const pf::Value* batch = sample_.get("Published")) seedPublished(*batch, now);
    }

    // Listed names come first, then numbered ones: GeneratedLikers of 2 adds the numbers 1 and 2.
    static std::vector<std::string> names(const pf::Value& entry) {
        std::vector<std::string> out;
        if (const pf::Value* list = entry.get("Likers"); list && list->listValue())
            for (const auto& name : *list->listValue()) out.push_back(name.toText());
        for (std::int64_t i = 1; i <= integer(entry, "GeneratedLikers"); ++i) out.push_back("学员" + std::to_string(i));
        return out;
    }

    void seedTopic(const pf::Value& entry, double now) {
        // The topic takes its id before its replies do. If the counter stands at 100 and there are
        // two replies, the topic is 100, the replies 101 and 102, and the next topic 103.
        Topic topic{nextId_++, text(entry, "Author"), text(entry, "Title"), text(entry, "Content"), text(entry, "Board"),
                    text(entry, "Course"), integer(entry, "Sticky") != 0, integer(entry, "Closed") == 0,
                    now - static_cast<double>(integer(entry, "AgeSeconds")), names(entry), {}};
        // Replies follow the topic at one-minute steps, the generated ones continuing after the
        // listed. Ten replies end ten minutes after the topic, so AgeSeconds should be at least 60
        // times their number, or the last ones lie in the future.
        double at = topic.at;
        if (const pf::Value* replies = entry.get("Replies"); replies && replies->listValue())
            for (const auto& r : *replies->listValue())
                topic.replies.push_back({nextId_++, text(r, "Author"), text(r, "ToUser"), text(r, "Content"), at += 60,
                                         integer(r, "Diggs")});
        const std::string form = text(sample_, "GeneratedReplyText");
        // The two authors take turns, the first one getting the odd numbers.
        for (std::int64_t i = 1; i <= integer(entry, "GeneratedReplies"); ++i)
            topic.replies.push_back({nextId_++, i % 2 ? "张三" : "王老师", "", pf::format(form, pf::Value(i)), at += 60, 0});
        topics_.push_back(std::move(topic));
    }

    // Makes a run of topics by one author, each 30 hours older than the one before: number 4 is
    // 120 hours, or five days, old. Boards rotate by the remainder of i, and each third topic has
    // an empty title.
    void seedPublished(const pf::Value& batch, double now) {
        const pf::Value* boards = batch.get("Boards");
        const std::size_t boardCount = boards && boards->listValue() ? boards->listValue()->size() : 0;
        for (std::int64_t i = 1; i <= integer(batch, "Count"); ++i) {
            const std::string board = boardCount ? (*boards->listValue())[static_cast<std::size_t>(i) % boardCount].toText() : "";
            Topic topic{nextId_++, text(batch, "Author"), i % 3 ? pf::format(text(batch, "TitleText"), pf::Value(i)) : "",
                        pf::format(text(batch, "ContentText"), pf::Value(i)), board, "", false, true,
                        now - static_cast<double>(i * 3600 * 30), {}, {}};
            // Higher numbers are older, so each goes in at the front. A batch of three ends up as
            // 3, 2, 1 followed by the listed topics, and ownList, reading backwards, shows the
            // listed ones and then 1, 2, 3.
            topics_.insert(topics_.begin(), std::move(topic));
        }
    }

    DevServer& server_;
    // Const after construction, which is why handlers may read it before they take the lock.
    const pf::Value sample_;
    // Guards topics_, nextId_ and liked_, the parts that change while requests run.
    std::mutex mutex_;
    std::int64_t nextId_ = 1;
    std::vector<Topic> topics_;
    // One entry per account, kind and id; being a set, it holds a like once.
    std::set<std::tuple<std::string, std::int64_t, std::int64_t>> liked_;
};

// Guards the map of services and not their contents, which have their own mutex.
std::mutex topicServicesMutex;
std::map<const DevServer*, std::shared_ptr<TopicService>>& topicServices() {
    // Made on first use, so it is ready even if another static object's construction gets here
    // early.
    static std::map<const DevServer*, std::shared_ptr<TopicService>> map;
    return map;
}

// Hands out shared ownership, so the service stays alive for the caller after the lock is gone,
// even if its map entry is replaced. Null means no service was installed for this server.
std::shared_ptr<TopicService> topicServiceOf(const DevServer& server) {
    std::lock_guard lock(topicServicesMutex);
    auto found = topicServices().find(&server);
    return found == topicServices().end() ? nullptr : found->second;
}

void installTopicRoutes(DevServer& server) {
    // Built before the lock is taken, so seeding does not hold up lookups for other servers.
    auto topics = std::make_shared<TopicService>(server);
    {
        std::lock_guard lock(topicServicesMutex);
        topicServices()[&server] = topics;
    }
    // Just these two lists are routed from here; the remaining actions arrive through
    // topics::answer. The handlers share ownership of the service with the map.
    server.route("POST", "/v1/[^/]+/quiz/mycreatelist",
                 [topics](const Request& req, Response& res) { topics->ownList(req, res, false); });
    server.route("POST", "/v1/[^/]+/quiz/myjoinlist",
                 [topics](const Request& req, Response& res) { topics->ownList(req, res, true); });
}

const RouteArea topicRoutesArea("topics", &installTopicRoutes);

}  // namespace

// False tells the caller that the request was not handled here, and the response is then untouched
// by this function. The lock is released between owns and the handler, so a topic may vanish in
// between; that is why each handler looks its item up again and does not rely on the earlier
// answer.
bool topics::answer(const DevServer& server, const std::string& action, const Request& req, Response& res) {
    auto topics = topicServiceOf(server);
    if (!topics || !topics->owns(action, req)) return false;
    if (action == "get") topics->get(req, res);
    else if (action == "reply") topics->reply(req, res);
    else if (action == "update") topics->update(req, res);
    else if (action == "delete") topics->remove(req, res);
    else if (action == "deletereply") topics->removeReply(req, res);
    else if (action == "replylist") topics->replyList(req, res);
    else if (action == "createdigg") topics->digg(req, res);
    else return false;
    return true;
}

}  // namespace devserver
