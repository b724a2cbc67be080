// The "qa" area: course questions, their answers and the learners' notes, held in memory and
// seeded from devserver/data/qa_sample.json with times counted back from the server clock. The
// learner of every request is the one behind its access token (the account area's tokens). A
// text holding the sample sensitive word is refused with 50004; changing or deleting another
// learner's record is refused with Code 3. Head images are served under /img/qa/.
//
// Course questions and discussion topics are one store: a course topic is asked and listed with
// the same requests as a course question. The discussion forms (DiscussRoutes.cpp holds the
// forms' rules) add the boards of devserver/data/discuss.json with their topics, the list asked
// with a `boardId` (a board's topics, or with board 0 a course's), a board's topic in full
// ("quiz/get", when the topic area has no topic of that id), a topic created in a board, and the
// likes of the "digg" area, one per account and object.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/src/CommentRoutes.h"
#include "devserver/src/DevServer.h"
#include "devserver/src/DiscussRoutes.h"
#include "devserver/src/RouteValues.h"
#include "devserver/src/TopicRoutes.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Format.h"

namespace devserver {
namespace {

// The discussion forms' ground: envelopes, paging, stamps and boards.
using namespace discuss;

// Holds questions, their answers and notes in memory and answers requests to list, create, change
// and delete them. A POST request first seeds the sample data once, then may be taken by the topic
// area, and otherwise goes from token to learner, to the text check where text is stored, and only
// then to the lock. Handlers take the mutex and the private helpers rely on it being held, so a
// helper must not lock again. Questions, answers and notes draw ids from one counter, which lets
// an id alone tell which record is meant. Course questions and board topics share one vector and
// differ by topic.boardId, where 0 means a course question.
struct Answer {
    std::int64_t id = 0;
    std::string author;
    std::string content;
    double created = 0;
    double updated = 0;
};

// Created by position in brace lists at several places, so the order of the fields matters: a new
// field in the middle would shift the values after it. The answers live inside the question and
// disappear with it.
struct Question {
    std::int64_t id = 0;
    std::string author;
    // Text, taken from the request path or the data file; a topic created in a board holds "0".
    std::string courseId;
    std::string catalogTitle;
    std::string content;
    double created = 0;
    double updated = 0;
    std::vector<Answer> answers;
    discuss::TopicFacts topic;
};

// Also filled by position. Unlike in a question, the course id is a number here, so noteList turns
// it into text to look up the title.
struct Note {
    std::int64_t id = 0;
    std::string author;
    std::int64_t courseId = 0;
    std::int64_t catalogId = 0;
    std::string catalogName;
    std::string content;
    double pub = 0;
};

class QAService {
public:
    explicit QAService(DevServer& server)
        : server_(server),
          sample_(server.data("qa_sample.json").value_or(pf::Value())),
          boards_(server.data("discuss.json").value_or(pf::Value())) {}

    // The sample records take their times from the server's clock when first asked for, so that a
    // clock set after the server was made (a test's fixed time) dates them too.
    void seedOnce() {
        // Requests that arrive together wait here until the first has finished seeding, so none
        // sees half the data. This is also why seeding can fill the vectors without taking mutex_.
        std::call_once(seeded_, [this] {
            // The order fixes the ids: questions with their answers, then notes, then topics.
            // Swapping the two calls would give the sample records other numbers.
            seed();
            seedTopics();
        });
    }

    void createQuestion(const Request& req, Response& res) {
        auto who = discuss::learner(server_, req, res);
        // The token is checked first and the text only if that passed, so just one refusal is
        // written. Both checks write their own answer.
        if (!who || discuss::refusedText(sample_, req, res)) return;
        std::lock_guard lock(mutex_);
        const double now = server_.now();
        // The course comes from the request path, the rest from the parameters. Created and
        // updated start out equal.
        Question question{nextId_++, *who, req.matches.at(0), catalogTitle(req.param("catalogId")),
                          req.param("content").value_or(""), now, now, {}, {}};
        question.topic.catalogId = number(req.param("catalogId"), 0);
        questions_.push_back(std::move(question));
        ok(res);
    }

    // A topic in a board: boardId, content and an optional title.
    void createTopic(const Request& req, Response& res) {
        auto who = discuss::learner(server_, req, res);
        if (!who || discuss::refusedText(sample_, req, res)) return;
        std::lock_guard lock(mutex_);
        const std::int64_t board = number(req.param("boardId"), 0);
        // Looked up in the data file and not among the topics, so a board without any topics is
        // still found.
        const pf::Value* entry = discuss::board(boards_, board);
        if (!entry) return refuse(res, kNotFound, "版块不存在");
        if (integer(*entry, "CreateEnabled") == 0) return refuse(res, discuss::kClosedBoard, "该版块暂不能发帖");
        const double now = server_.now();
        // Course "0" and an empty catalog title mark a topic that belongs to no course; the board
        // number set next keeps it out of the question list.
        Question question{nextId_++, *who, "0", "", req.param("content").value_or(""), now, now, {}, {}};
        question.topic.boardId = board;
        question.topic.title = req.param("title").value_or("");
        questions_.push_back(std::move(question));
        res.setJson(pf::Value::object({{"Code", 0}, {"Message", ""}}));
    }

    void boardList(const Request& req, Response& res) {
        if (!discuss::learner(server_, req, res)) return;
        std::lock_guard lock(mutex_);
        pf::ValueList rows;
        // Each entry is copied, so adding the count does not touch the shared board data.
        for (pf::Value entry : discuss::boards(boards_)) {
            // A count given in the data file wins; only without one are the stored topics counted.
            if (!entry.get("TotalCount")) entry.set("TotalCount", topicCount(integer(entry, "Id")));
            rows.push_back(withServer(entry, serverAddress(req)));
        }
        res.setEnvelope(page(req, std::move(rows)));
    }

    // Newest first: a board's topics, or with board 0 the topics of the course.
    void topicList(const Request& req, Response& res, const std::string& who) {
        const std::int64_t board = number(req.param("boardId"), 0);
        const std::string course = req.param("courseId").value_or("0");
        // Pointers into questions_ avoid copying whole questions; they hold only while the lock is
        // kept and the vector is unchanged.
        std::vector<const Question*> shown;
        for (const auto& question : questions_)
            if (board != 0 ? question.topic.boardId == board : question.topic.boardId == 0 && question.courseId == course)
                shown.push_back(&question);
        // A stable sort keeps topics with the same creation time in stored order, so pages do not
        // shuffle between requests.
        std::stable_sort(shown.begin(), shown.end(), [](const Question* a, const Question* b) { return a->created > b->created; });
        // Passes a function that builds a row by its index, where the other lists hand over
        // finished rows.
        res.setEnvelope(page(req, shown.size(), [&](std::size_t i) { return topicJson(*shown[i], who); }));
    }

    // One like per account and object: 0 the first time, 50000 after.
    void digg(const Request& req, Response& res) {
        // The topic area is asked first, then the comment area; each returns true once it has
        // answered, and this area acts only if both decline.
        if (topics::answer(server_, "createdigg", req, res) || comments::answerLike(server_, req, res)) return;
        auto who = discuss::learner(server_, req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        // A missing type becomes -1, which the range check below refuses, instead of passing for
        // type 0.
        const std::int64_t type = number(req.param("objectType"), -1);
        const std::int64_t id = number(req.param("objectId"), 0);
        if (type < 0 || type > 3) return refuse(res, kNotFound, "点赞对象不存在");
        std::set<std::string>* likers = &otherLikes_[{type, id}];
        if (type == 1) {
            Question* question = findQuestion(id);
            if (!question) return refuse(res, kNotFound, "话题不存在");
            // For type 1 the likes are kept in the topic itself, where topicJson counts them. The
            // other types have no record here to check, so their likes are kept by type and id
            // alone.
            likers = &question->topic.diggers;
        }
        // The set holds each account once, so insert reports false for a repeated like and the
        // count stays as it was.
        if (!likers->insert(*who).second) return res.setEnvelope(pf::Value(), kLikedBefore, "您已点赞");
        res.setEnvelope(pf::Value::object({}));
    }

    // One request with two uses: replyId 0 adds an answer to the question, any other value changes
    // the text of an existing answer. The question must exist in both cases.
    void reply(const Request& req, Response& res) {
        if (topics::answer(server_, "reply", req, res)) return;
        auto who = discuss::learner(server_, req, res);
        if (!who || discuss::refusedText(sample_, req, res)) return;
        std::lock_guard lock(mutex_);
        Question* question = findQuestion(number(req.param("quizId"), 0));
        if (!question) return refuse(res, kNotFound, "问题不存在");
        const std::int64_t replyId = number(req.param("replyId"), 0);
        const double now = server_.now();
        if (replyId == 0) {
            // Appended at the end, which topicJson relies on when it takes the last answer for the
            // time of the last reply. The question's own updated time is left alone.
            question->answers.push_back({nextId_++, *who, req.param("content").value_or(""), now, now});
            return ok(res);
        }
        Answer* answer = findAnswer(replyId);
        if (!answer) return refuse(res, kNotFound, "回答不存在");
        if (answer->author != *who) return refuse(res, kNotYours, "不能修改别人的回答");
        answer->content = req.param("content").value_or("");
        // Only the updated time moves; created stays, so the change does not make the answer look
        // new.
        answer->updated = now;
        ok(res);
    }

    // quizId may name a question or an answer. Questions are tried first, then answers, and since
    // both take their ids from nextId_ one id cannot match both.
    void update(const Request& req, Response& res) {
        if (topics::answer(server_, "update", req, res)) return;
        auto who = discuss::learner(server_, req, res);
        if (!who || discuss::refusedText(sample_, req, res)) return;
        std::lock_guard lock(mutex_);
        const std::int64_t id = number(req.param("quizId"), 0);
        const std::string content = req.param("content").value_or("");
        if (Question* question = findQuestion(id)) {
            if (question->author != *who) return refuse(res, kNotYours, "不能修改别人的问题");
            question->content = content;
            question->updated = server_.now();
            return ok(res);
        }
        Answer* answer = findAnswer(id);
        if (!answer) return refuse(res, kNotFound, "记录不存在");
        if (answer->author != *who) return refuse(res, kNotYours, "不能修改别人的回答");
        answer->content = content;
        answer->updated = server_.now();
        ok(res);
    }

    void deleteQuestion(const Request& req, Response& res) {
        if (topics::answer(server_, "delete", req, res)) return;
        auto who = discuss::learner(server_, req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        const std::int64_t id = number(req.param("quizId"), 0);
        auto found = std::find_if(questions_.begin(), questions_.end(), [id](const Question& q) { return q.id == id; });
        if (found == questions_.end()) return refuse(res, kNotFound, "问题不存在");
        if (found->author != *who) return refuse(res, kNotYours, "不能删除别人的问题");
        // The answers and likes are stored inside the question, so they go with it. Erasing moves
        // the later questions, so pointers from findQuestion must not be kept across it.
        questions_.erase(found);
        ok(res);
    }

    void deleteReply(const Request& req, Response& res) {
        if (topics::answer(server_, "deletereply", req, res)) return;
        auto who = discuss::learner(server_, req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        const std::int64_t id = number(req.param("replyId"), 0);
        // The request names only the answer, so each question is searched until one holds it.
        for (auto& question : questions_) {
            auto found = std::find_if(question.answers.begin(), question.answers.end(),
                                      [id](const Answer& a) { return a.id == id; });
            if (found == question.answers.end()) continue;
            if (found->author != *who) return refuse(res, kNotYours, "不能删除别人的回答");
            question.answers.erase(found);
            return ok(res);
        }
        refuse(res, kNotFound, "回答不存在");
    }

    // Newest first. quizType 1: the learner's questions; 2: those the learner answered; 3: all.
    void list(const Request& req, Response& res) {
        auto who = discuss::learner(server_, req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        // Tests whether the parameter was sent, not its value, because board 0 is a valid request
        // for a course's topics.
        if (req.param("boardId")) return topicList(req, res, *who);
        const auto course = req.param("courseId");
        const std::int64_t type = number(req.param("quizType"), 3);
        std::vector<const Question*> newestFirst;
        for (const auto& question : questions_) newestFirst.push_back(&question);
        std::stable_sort(newestFirst.begin(), newestFirst.end(),
                         [](const Question* a, const Question* b) { return a->created > b->created; });
        pf::ValueList rows;
        for (const Question* it : newestFirst) {
            if (it->topic.boardId != 0) continue;  // board topics belong to the discussion lists
            // A missing, empty or "0" course means no filter by course.
            if (course && !course->empty() && *course != "0" && it->courseId != *course) continue;
            const bool answered = std::any_of(it->answers.begin(), it->answers.end(),
                                              [&](const Answer& a) { return a.author == *who; });
            // Only types 1 and 2 filter, so 3 and any other number list everything. With type 2, a
            // learner who answered a question twice still sees it once.
            if ((type == 1 && it->author != *who) || (type == 2 && !answered)) continue;
            rows.push_back(questionJson(*it));
        }
        res.setEnvelope(page(req, std::move(rows)));
    }

    // A topic in full: the topic area's own, else a board's topic of this area.
    void get(const Request& req, Response& res) {
        if (topics::answer(server_, "get", req, res)) return;
        auto who = discuss::learner(server_, req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        const Question* question = findQuestion(number(req.param("quizId"), 0));
        // A course question with this id does exist in the store, but it is answered as gone,
        // because only board topics are shown in full here.
        if (!question || question->topic.boardId == 0) return res.setEnvelope(pf::Value(), kGone, "内容已不存在");
        pf::Value json = topicJson(*question, *who);
        pf::ValueList likers;
        // The likers come out in the set's alphabetical order, not in the order in which they
        // liked.
        for (const auto& name : question->topic.diggers) likers.push_back(pf::Value(name));
        json.set("DiggUser", pf::Value(std::move(likers)));
        json.set("IsCourse", pf::Value(0));
        json.set("IsOpenReply", pf::Value(1));
        res.setEnvelope(json);
    }

    void replyList(const Request& req, Response& res) {
        if (topics::answer(server_, "replylist", req, res)) return;
        if (!discuss::learner(server_, req, res)) return;
        std::lock_guard lock(mutex_);
        Question* question = findQuestion(number(req.param("quizId"), 0));
        if (!question) return res.setEnvelope(pf::Value(), kNotFound, "问题不存在");
        pf::ValueList rows;
        // Answers go out in stored order, so a newly added one comes last, unlike the lists of
        // questions and notes.
        for (const auto& answer : question->answers)
            rows.push_back(pf::Value::object({{"Id", answer.id},
                                              {"Content", answer.content},
                                              {"CreateTime", stamp(answer.created)},
                                              {"UpdateTime", stamp(answer.updated)},
                                              {"User", person(answer.author)}}));
        res.setEnvelope(page(req, std::move(rows)));
    }

    void noteList(const Request& req, Response& res) {
        auto who = discuss::learner(server_, req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        const std::int64_t course = number(req.param("CourseId"), 0);
        std::vector<const Note*> mine;
        // Notes are private to their author: the account filter always applies, while course 0 or
        // no course means the notes of all courses.
        for (const auto& note : notes_)
            if (note.author == *who && (course == 0 || note.courseId == course)) mine.push_back(&note);
        std::stable_sort(mine.begin(), mine.end(), [](const Note* a, const Note* b) { return a->pub > b->pub; });
        pf::ValueList rows;
        for (const Note* note : mine)
            rows.push_back(pf::Value::object({{"Id", note->id},
                                              {"CourseId", note->courseId},
                                              {"CatalogId", note->catalogId},
                                              {"CatalogName", note->catalogName},
                                              {"Content", note->content},
                                              {"CourseTitle", courseTitle(std::to_string(note->courseId))},
                                              {"PubTime", stamp(note->pub)}}));
        res.setEnvelope(page(req, std::move(rows)));
    }

    void noteCreate(const Request& req, Response& res) {
        auto who = discuss::learner(server_, req, res);
        if (!who || discuss::refusedText(sample_, req, res)) return;
        std::lock_guard lock(mutex_);
        const std::int64_t catalog = number(req.param("catalogId"), 0);
        // The course number comes from the request path; text that is not a number gives 0, as
        // std::atoll reports no error.
        notes_.push_back({nextId_++, *who, std::atoll(req.matches.at(0).c_str()), catalog,
                          catalogTitle(req.param("catalogId")), req.param("content").value_or(""), server_.now()});
        // nextId_ - 1 is the id just given out. That holds only because the lock is still held, so
        // no other request can have taken a number in between.
        res.setEnvelope(pf::Value(pf::ValueList{pf::Value::object({{"NoteId", nextId_ - 1}})}));
    }

    void noteEdit(const Request& req, Response& res) {
        auto who = discuss::learner(server_, req, res);
        if (!who || discuss::refusedText(sample_, req, res)) return;
        std::lock_guard lock(mutex_);
        Note* note = findNote(number(req.param("noteId"), 0));
        if (!note) return refuse(res, kNotFound, "笔记不存在");
        if (note->author != *who) return refuse(res, kNotYours, "不能修改别人的笔记");
        // The publishing time is not touched, so an edited note keeps its place in the list.
        note->content = req.param("content").value_or("");
        ok(res);
    }

    void noteDelete(const Request& req, Response& res) {
        auto who = discuss::learner(server_, req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        const std::int64_t id = number(req.param("noteId"), 0);
        auto found = std::find_if(notes_.begin(), notes_.end(), [id](const Note& n) { return n.id == id; });
        if (found == notes_.end()) return refuse(res, kNotFound, "笔记不存在");
        if (found->author != *who) return refuse(res, kNotYours, "不能删除别人的笔记");
        notes_.erase(found);
        ok(res);
    }

    void headImage(const Request& req, Response& res) const {
        // The route pattern admits only letters, digits, "_" and "-", so the name cannot contain a
        // dot or slash and stays within qa_images. Binary mode keeps the image bytes unchanged.
        std::ifstream file(server_.dataDir() / "qa_images" / (req.matches.at(0) + ".png"), std::ios::binary);
        if (!file) {
            res.status = 404;
            return;
        }
        std::ostringstream bytes;
        bytes << file.rdbuf();
        res.body = bytes.str();
        res.contentType = "image/png";
    }

private:
    // The account behind the request's access token.
    pf::Value person(const std::string& name) const {
        const pf::Value* people = sample_.get("People");
        const pf::Value* entry = people ? people->get(name) : nullptr;
        return pf::Value::object({{"UserId", entry ? text(*entry, "UserId") : std::string()},
                                  {"UserName", name},
                                  {"UserLogo", entry ? text(*entry, "UserLogo") : std::string()}});
    }

    pf::Value questionJson(const Question& q) const {
        const pf::Value user = person(q.author);
        // UserId is a number here but text inside User; an author without an entry has empty text,
        // which std::atoll turns into 0.
        return pf::Value::object({{"Id", q.id},
                                  {"UserId", std::atoll(text(user, "UserId").c_str())},
                                  {"Content", q.content},
                                  {"CatalogTitle", q.catalogTitle},
                                  {"CourseTitle", courseTitle(q.courseId)},
                                  {"CreateTime", stamp(q.created)},
                                  {"UpdateTime", stamp(q.updated)},
                                  {"ReplyCount", static_cast<std::int64_t>(q.answers.size())},
                                  {"User", user}});
    }

    std::int64_t topicCount(std::int64_t board) const {
        return std::count_if(questions_.begin(), questions_.end(), [board](const Question& q) { return q.topic.boardId == board; });
    }

    pf::Value topicJson(const Question& q, const std::string& who) const {
        pf::Value user = person(q.author);
        user.set("IsManager", discuss::isManager(boards_, q.author) ? 1 : 0);
        // A count fixed by the sample data wins over the number of stored answers, so a topic can
        // report replies that are not held here.
        const std::int64_t replies = q.topic.replyCount.value_or(static_cast<std::int64_t>(q.answers.size()));
        pf::Value row = pf::Value::object({{"Id", q.id},
                                           {"Title", q.topic.title},
                                           {"Content", q.content},
                                           {"User", user},
                                           {"ReplyCount", replies},
                                           {"UpdateTime", stamp(q.updated)},
                                           {"CourseTitle", q.topic.boardId ? std::string() : courseTitle(q.courseId)},
                                           {"CatalogTitle", q.catalogTitle},
                                           {"DiggCount", static_cast<std::int64_t>(q.topic.diggers.size())},
                                           {"IsDigg", q.topic.diggers.count(who) ? 1 : 0},
                                           {"IsStick", q.topic.stick ? 1 : 0},
                                           {"BoardTitle", discuss::boardTitle(boards_, q.topic.boardId)}});
        // The member is left out when there is no answer or the sample asks for none; it is not
        // sent empty.
        if (!q.answers.empty() && !q.topic.noLastReply) row.set("LastReplyTime", stamp(q.answers.back().created));
        return row;
    }

    void seedTopics() {
        const double now = server_.now();
        // The three lists are read in this order, which settles the ids of the topics.
        for (const char* list : {"Topics", "GeneratedTopics", "CourseTopics"}) {
            const pf::Value* entries = boards_.get(list);
            if (!entries || !entries->listValue()) continue;
            for (const auto& entry : *entries->listValue()) {
                seedQuestion(entry, now);
                // seedQuestion has just appended the question, so back() is this entry's record;
                // its topic facts are added afterwards.
                discuss::fillTopic(entry, questions_.back().topic);
                // toText also accepts a course id written as a number, so it compares equal to the
                // text in a courseId parameter.
                if (const pf::Value* course = entry.get("CourseId")) questions_.back().courseId = course->toText();
            }
        }
    }

    // Goes through the course data on each call and falls back to a made-up title, so a course id
    // "12" missing from the data reads "课程12".
    std::string courseTitle(const std::string& id) const {
        auto courses = server_.data("sample_courses.json");
        if (courses && courses->listValue())
            for (const auto& course : *courses->listValue())
                if (text(course, "CourseId") == id) return text(course, "CourseTitle");
        return "课程" + id;
    }

    // The title is made from the number alone: "3" gives "第3节", and a missing id gives "第0节".
    static std::string catalogTitle(const std::optional<std::string>& catalogId) {
        return "第" + catalogId.value_or("0") + "节";
    }

    // The pointer leads into the vector, so it is good only under the lock and until a question is
    // added or erased.
    Question* findQuestion(std::int64_t id) {
        for (auto& question : questions_)
            if (question.id == id) return &question;
        return nullptr;
    }

    // Searches the answers of all questions, as update has only an id to go by.
    Answer* findAnswer(std::int64_t id) {
        for (auto& question : questions_)
            for (auto& answer : question.answers)
                if (answer.id == id) return &answer;
        return nullptr;
    }

    Note* findNote(std::int64_t id) {
        for (auto& note : notes_)
            if (note.id == id) return &note;
        return nullptr;
    }

    void seed() {
        const double now = server_.now();
        if (const pf::Value* list = sample_.get("Questions"); list && list->listValue())
            for (const auto& entry : *list->listValue()) seedQuestion(entry, now);
        if (const pf::Value* list = sample_.get("Notes"); list && list->listValue())
            for (const auto& entry : *list->listValue())
                notes_.push_back({nextId_++, text(entry, "Author"), integer(entry, "CourseId"), integer(entry, "CatalogId"),
                                  text(entry, "CatalogName"), text(entry, "Content"), now - integer(entry, "AgeSeconds")});
        if (const pf::Value* generated = sample_.get("GeneratedNotes")) seedGeneratedNotes(*generated, now);
    }

    // A sample time: the fixed "At" when given, else "AgeSeconds" before now.
    static double sampleTime(const pf::Value& entry, double now) {
        if (auto at = pf::parseDate(text(entry, "At"), "yyyy-MM-dd HH:mm:ss")) return at->seconds;
        return now - static_cast<double>(integer(entry, "AgeSeconds"));
    }

    // Used for both questions and topics. The question takes its id first, then its listed
    // answers, then the generated ones, and is appended last, so callers reach it through
    // questions_.back().
    void seedQuestion(const pf::Value& entry, double now) {
        const double created = sampleTime(entry, now);
        Question question{nextId_++, text(entry, "Author"), text(entry, "CourseId"), text(entry, "CatalogTitle"),
                          text(entry, "Content"), created, created, {}, {}};
        if (const pf::Value* answers = entry.get("Answers"); answers && answers->listValue())
            for (const auto& a : *answers->listValue()) {
                const double at = sampleTime(a, now);
                question.answers.push_back({nextId_++, text(a, "Author"), text(a, "Content"), at, at});
            }
        const std::string answerText = text(sample_, "TotalAnswersText");
        // Generates as many answers as "AnswerCount" says, alternating between two authors, the
        // odd ones by "learner". They are one minute apart: the third is dated 180 seconds after
        // the question. A count of 0 adds none.
        for (std::int64_t i = 1; i <= integer(entry, "AnswerCount"); ++i)
            question.answers.push_back({nextId_++, i % 2 ? "learner" : "张三", pf::format(answerText, pf::Value(i)),
                                        created + static_cast<double>(i) * 60, created + static_cast<double>(i) * 60});
        questions_.push_back(std::move(question));
    }

    void seedGeneratedNotes(const pf::Value& batch, double now) {
        const pf::Value* texts = batch.get("Texts");
        // The empty list must be turned away here, because the remainder below would otherwise
        // divide by zero.
        if (!texts || !texts->listValue() || texts->listValue()->empty()) return;
        const auto& forms = *texts->listValue();
        // Cycles through the texts: with three of them, note 1 takes index 1, note 2 index 2 and
        // note 3 index 0. Higher numbers are older: with a step of 600 seconds, note 2 lies 1200
        // seconds back.
        for (std::int64_t i = 1; i <= integer(batch, "Count"); ++i)
            notes_.push_back({nextId_++, text(batch, "Author"), integer(batch, "CourseId"), integer(batch, "CatalogId"),
                              text(batch, "CatalogName"),
                              pf::format(forms[static_cast<std::size_t>(i) % forms.size()].toText(), pf::Value(i)),
                              now - static_cast<double>(i * integer(batch, "StepSeconds"))});
    }

    DevServer& server_;
    const pf::Value sample_;
    const pf::Value boards_;
    // Likes of objects other than topics, keyed by object type and then id, so equal ids of
    // different types stay apart.
    std::map<std::pair<std::int64_t, std::int64_t>, std::set<std::string>> otherLikes_;
    // Guards the likes, the id counter, the questions and the notes. The sample and board data are
    // const and are read without it.
    std::mutex mutex_;
    std::once_flag seeded_;
    // Shared by questions, answers and notes, and never lowered, so the id of a deleted record is
    // not given out again.
    std::int64_t nextId_ = 1;
    std::vector<Question> questions_;
    std::vector<Note> notes_;
};

void installQARoutes(DevServer& server) {
    auto qa = std::make_shared<QAService>(server);
    using Operation = void (QAService::*)(const Request&, Response&);
    // Two create patterns differ by one path segment: with a course before "quiz" the request asks
    // a course question, without it a board topic. The pattern [^/]+ cannot cross a slash, so the
    // shorter form does not take in the longer.
    const std::pair<const char*, Operation> routes[] = {
        {"/v1/[^/]+/([^/]+)/quiz/create", &QAService::createQuestion},
        {"/v1/[^/]+/quiz/create", &QAService::createTopic},
        {"/v1/[^/]+/quiz/boardlist", &QAService::boardList},
        {"/v1/[^/]+/digg/createdigg", &QAService::digg},
        {"/v1/[^/]+/quiz/reply", &QAService::reply},
        {"/v1/[^/]+/quiz/update", &QAService::update},
        {"/v1/[^/]+/quiz/delete", &QAService::deleteQuestion},
        {"/v1/[^/]+/quiz/deletereply", &QAService::deleteReply},
        {"/v1/[^/]+/quiz/list", &QAService::list},
        {"/v1/[^/]+/quiz/get", &QAService::get},
        {"/v1/[^/]+/quiz/replylist", &QAService::replyList},
        {"/v1/[^/]+/note/list", &QAService::noteList},
        {"/v1/[^/]+/note/delete", &QAService::noteDelete},
        {"/v1/[^/]+/([^/]+)/note/edit", &QAService::noteEdit},
        {"/v1/[^/]+/([^/]+)/note/create", &QAService::noteCreate},
    };
    for (const auto& [pattern, handler] : routes)
        server.route("POST", pattern, [qa, operation = handler](const Request& req, Response& res) {
            // Runs before each handler, so whichever POST request comes first loads the samples;
            // later calls pass straight through.
            qa->seedOnce();
            (qa.get()->*operation)(req, res);
        });
    // Registered apart from the table because it is a GET request, whose handler is const and uses
    // neither the seeded records nor the lock.
    server.route("GET", "/img/qa/([A-Za-z0-9_-]+)\\.png",
                 [qa](const Request& req, Response& res) { qa->headImage(req, res); });
}

const RouteArea qaRoutesArea("qa", &installQARoutes);

}  // namespace
}  // namespace devserver
