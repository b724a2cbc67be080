// The "course" area: a course page's catalogue, the learner's state of its resources, the last
// resource studied, the hours gained and the points state, from devserver/data/course_page.json,
// per learner (the account behind the access token). A course whose points the learner earned and
// was not yet told of answers HasReminded "0" once, and "1" from then on.
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"

namespace devserver {
namespace {

// Envelope code for a course id that the data does not hold.
constexpr std::int64_t kNoCourse = 4;

// The handlers check the learner first and the course second. The helper that fails has already
// written the error answer, so the handler just returns, and a signed-out request gets the sign-in
// answer even for an unknown course. Only answeredOnce_ changes after construction.
class CourseService {
public:
    explicit CourseService(DevServer& server)
        : server_(server), data_(server.data("course_page.json").value_or(pf::Value::object({}))) {}

    // The course id is the first bracketed part of the path. A course without a catalogue answers
    // an empty list, not null.
    void catalogue(const Request& req, Response& res) {
        const pf::Value* course = learner(req, res) ? courseOf(req.matches.at(0), res) : nullptr;
        if (!course) return;
        const pf::Value* list = course->get("Catalog");
        res.setEnvelope(list ? *list : pf::Value(pf::ValueList()));
    }

    // Only the states of resources in the chapters asked for.
    void states(const Request& req, Response& res) {
        auto who = learner(req, res);
        const pf::Value* course = who ? courseOf(req.matches.at(0), res) : nullptr;
        if (!course) return;
        // The ids come from the query alone, one per repeated name: "catalogIds=3&catalogIds=7"
        // gives 3 and 7. With none the set is empty, and so is the answer.
        std::set<std::int64_t> chapters;
        for (const auto& [name, value] : req.query)
            if (name == "catalogIds") chapters.insert(std::atoll(value.c_str()));
        const std::set<std::int64_t> resources = resourcesOf(*course, chapters);
        pf::ValueList answer;
        // The states keep the order of the learner's data. Without an entry for this course the
        // list is empty, and a state without an Id is left out.
        if (const pf::Value* list = learnerCourse(*who, req.matches.at(0), "States"); list && list->listValue())
            for (const auto& state : *list->listValue())
                if (const pf::Value* id = state.get("Id"); id && resources.contains(id->toInt())) answer.push_back(state);
        res.setEnvelope(pf::Value(answer));
    }

    // The course is looked up only so that an unknown id gets its error. A learner who has no last
    // resource there gets null data.
    void lastResource(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who || !courseOf(req.matches.at(0), res)) return;
        const pf::Value* last = learnerCourse(*who, req.matches.at(0), "LastResource");
        res.setEnvelope(last ? *last : pf::Value());
    }

    // Here the course id is a parameter, from the form or else the query, and not part of the
    // path. The answer returns it as a number, whereas points() returns it as text.
    void hours(const Request& req, Response& res) {
        auto who = learner(req, res);
        const std::string id = req.param("courseId").value_or("");
        const pf::Value* course = who ? courseOf(id, res) : nullptr;
        if (!course) return;
        const pf::Value* gained = learnerCourse(*who, id, "UserHour");
        res.setEnvelope(pf::Value::object({{"CourseId", std::atoll(id.c_str())},
                                           {"CourseHour", field(*course, "CourseHour")},
                                           {"UserHour", gained ? *gained : pf::Value(0)},
                                           {"IsRequired", field(*course, "IsRequired")}}));
    }

    // HasGetPoint comes straight from the data, "0" when absent. HasReminded depends on the data
    // and on what this service has already answered.
    void points(const Request& req, Response& res) {
        auto who = learner(req, res);
        const std::string id = req.param("courseId").value_or("");
        const pf::Value* course = who ? courseOf(id, res) : nullptr;
        if (!course) return;
        const pf::Value* earned = learnerCourse(*who, id, "HasGetPoint");
        const pf::Value* told = learnerCourse(*who, id, "HasReminded");
        // Only the text "0" counts as not yet told. A missing entry or a value of another type
        // answers "1".
        bool notTold = told && told->text() && *told->text() == "0";
        if (notTold) {
            std::lock_guard lock(mutex_);
            // insert() reports true only the first time a learner and course pair is added, so of
            // two requests at the same moment just one gets "0". The set lives in memory: a new
            // service starts again from the data.
            notTold = answeredOnce_.insert({*who, id}).second;
        }
        res.setEnvelope(pf::Value::object({{"CourseId", id},
                                           {"Point", field(*course, "Point")},
                                           {"HasGetPoint", earned ? *earned : pf::Value("0")},
                                           {"HasReminded", pf::Value(notTold ? "0" : "1")}}));
    }

private:
    // Returns the account, or nothing after writing the signed-out answer. A missing token is
    // looked up as empty text.
    std::optional<std::string> learner(const Request& req, Response& res) const {
        auto who = server_.accountOfToken(req.param("accessToken").value_or(""));
        if (!who) res.setEnvelope(pf::Value(), kSignedOut, "请先登录");
        return who;
    }

    // The pointer leads into data_ and stays valid because data_ is not changed after
    // construction. On null the error answer is already in res.
    const pf::Value* courseOf(const std::string& id, Response& res) const {
        const pf::Value* courses = data_.get("Courses");
        const pf::Value* course = courses ? courses->get(id) : nullptr;
        if (!course) res.setEnvelope(pf::Value(), kNoCourse, "课程不存在");
        return course;
    }

    // Walks from learner to course to key and gives null as soon as one level is missing, so
    // callers need a single check for "nothing stored".
    const pf::Value* learnerCourse(const std::string& who, const std::string& course, const char* key) const {
        const pf::Value* learners = data_.get("Learners");
        const pf::Value* own = learners ? learners->get(who) : nullptr;
        const pf::Value* entry = own ? own->get(course) : nullptr;
        return entry ? entry->get(key) : nullptr;
    }

    // A missing key becomes a null value, so the answer still carries the field.
    static pf::Value field(const pf::Value& course, const char* key) {
        const pf::Value* value = course.get(key);
        return value ? *value : pf::Value();
    }

    static void addIds(std::set<std::int64_t>& into, const pf::Value* resources) {
        if (!resources || !resources->listValue()) return;
        for (const auto& resource : *resources->listValue())
            if (const pf::Value* id = resource.get("Id")) into.insert(id->toInt());
    }

    // The ids asked for are compared with the top-level chapters only, and a match brings in its
    // own resources and those of its direct children. If chapter 3 holds resource 31 and its child
    // holds 32, asking for 3 gives 31 and 32.
    static std::set<std::int64_t> resourcesOf(const pf::Value& course, const std::set<std::int64_t>& chapters) {
        std::set<std::int64_t> ids;
        const pf::Value* list = course.get("Catalog");
        if (!list || !list->listValue()) return ids;
        for (const auto& chapter : *list->listValue()) {
            const pf::Value* id = chapter.get("CatalogId");
            if (!id || !chapters.contains(id->toInt())) continue;
            addIds(ids, chapter.get("Resources"));
            if (const pf::Value* children = chapter.get("Children"); children && children->listValue())
                for (const auto& child : *children->listValue()) addIds(ids, child.get("Resources"));
        }
        return ids;
    }

    DevServer& server_;
    pf::Value data_;
    // Guards answeredOnce_, which handlers on different worker threads may reach at once. data_
    // needs no lock, as it is only read.
    std::mutex mutex_;
    std::set<std::pair<std::string, std::string>> answeredOnce_;
};

void installCourseRoutes(DevServer& server) {
    // Shared by the handlers, so they all see the same answeredOnce_ and the service lives as long
    // as its routes.
    auto courses = std::make_shared<CourseService>(server);
    using Operation = void (CourseService::*)(const Request&, Response&);
    // The first three paths carry the course id as their one bracketed part, which the handlers
    // read with matches.at(0). The last two have no such part, so their handlers must take the id
    // from a parameter.
    const std::pair<const char*, Operation> routes[] = {
        {"/v1/[^/]+/([^/]+)/course/catalogall", &CourseService::catalogue},
        {"/v1/[^/]+/([^/]+)/course/usercataloglist", &CourseService::states},
        {"/v1/[^/]+/([^/]+)/course/getlastresource", &CourseService::lastResource},
        {"/v1/[^/]+/course/getusercoursehour", &CourseService::hours},
        {"/v1/[^/]+/point/checkcoursepoint", &CourseService::points},
    };
    for (const auto& route : routes) {
        const Operation operation = route.second;
        server.route("POST", route.first,
                     [courses, operation](const Request& req, Response& res) { (courses.get()->*operation)(req, res); });
    }
}

// Enters the area under "course", which sorts after "common" and before "learning".
const RouteArea courseRoutesArea("course", &installCourseRoutes);

}  // namespace
}  // namespace devserver
