// The learning centre's part of the "course" area: pages of courses by type and keyword, the
// second-level types of a first-level type, every first-level type with its children and the
// recommended courses, from devserver/data/learning_centre.json. A list without a type and without
// a keyword is the learner's own courses (the account behind the access token); a type is either
// a second-level type or a first-level one, which takes in all its children. Pages count from 0.
// Cover addresses beginning with "/static/" become absolute on this host; the course rows ask for
// them as the image server's thumbnails ("<picture>!m<width>x<height>.jpg"), answered here with the
// picture itself.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "devserver/src/DevServer.h"

namespace devserver {
namespace {

// A missing key and a value that is not a list both give the shared empty list, so callers can
// loop without a check. Otherwise the reference points into the value itself and lasts only as
// long as that value does.
const pf::ValueList& courseListListOf(const pf::Value* value) {
    static const pf::ValueList none;
    return value && value->listValue() ? *value->listValue() : none;
}

// A record without the key reads as id 0.
std::int64_t idOf(const pf::Value& record, const char* key) {
    const pf::Value* id = record.get(key);
    return id ? id->toInt() : 0;
}

pf::Value withCover(pf::Value course, const std::string& base) {
    const pf::Value* cover = course.get("LogoUrl");
    if (cover && cover->text() && cover->text()->starts_with("/static/")) course.set("LogoUrl", pf::Value(base + *cover->text()));
    return course;
}

// Missing, empty and negative text give the fallback. Text that does not start with a number does
// not: atol reads "abc" as 0, and 0 is accepted.
std::size_t courseListNumber(const std::optional<std::string>& text, std::size_t fallback) {
    if (!text || text->empty()) return fallback;
    const long value = std::atol(text->c_str());
    return value >= 0 ? static_cast<std::size_t>(value) : fallback;
}

// The data is read once, on construction, and the handlers are const and only read it, so requests
// on several threads share one object without a lock. A changed data file shows only in a newly
// built object.
class LearningCentre {
public:
    // Without the file the data is an empty object, so the lookups find nothing and the lists come
    // out empty.
    explicit LearningCentre(const DevServer& server)
        : server_(server), data_(server.data("learning_centre.json").value_or(pf::Value::object({}))) {}

    // Type and title narrow the list together: a course must pass both when both are given. The
    // learner's own courses act as a filter only when neither is given.
    void courses(const Request& req, Response& res) const {
        const std::string type = req.param("typeid").value_or("");
        const std::string title = req.param("title").value_or("");
        // An unknown token is no error here. The list is still answered, with no own courses and
        // with 0 hours gained in each row.
        const auto who = server_.accountOfToken(req.param("accessToken").value_or(""));
        const pf::Value* learner = who ? learnerOf(*who) : nullptr;
        std::set<std::int64_t> own;
        for (const auto& id : courseListListOf(learner ? learner->get("Courses") : nullptr)) own.insert(id.toInt());
        const std::set<std::int64_t> types = type.empty() ? std::set<std::int64_t>{} : typesUnder(std::atoll(type.c_str()));

        pf::ValueList matches;
        for (const auto& course : courseListListOf(data_.get("Courses"))) {
            const bool mine = own.contains(idOf(course, "CourseId"));
            if (type.empty() && title.empty() && !mine) continue;
            if (!type.empty() && !types.contains(idOf(course, "CourseTypeId"))) continue;
            const pf::Value* name = course.get("CourseTitle");
            // The keyword is compared byte by byte, so upper and lower case differ, and a course
            // without a text title never matches.
            if (!title.empty() && !(name && name->text() && name->text()->find(title) != std::string::npos)) continue;
            matches.push_back(withHours(withCover(course, serverAddress(req)), learner));
        }
        const std::size_t size = courseListNumber(req.param("pageSize"), 10);
        // With 25 matches, pageSize 10 and pageIndex 2, first is 20 and the page holds rows 20 to
        // 24. A page past the end is empty.
        const std::size_t first = courseListNumber(req.param("pageIndex"), 0) * size;
        pf::ValueList page;
        for (std::size_t i = first; i < matches.size() && i < first + size; ++i) page.push_back(matches[i]);
        // The total counts the matches before paging, so it stays the same on each page.
        res.setEnvelope(pf::Value::object({{"TotalCount", static_cast<std::int64_t>(matches.size())},
                                           {"Items", pf::Value(std::move(page))}}));
    }

    // Without a first-level id, the second-level types of every first-level type.
    void types(const Request& req, Response& res) const {
        // An id that is present but empty is not the same as an absent one: it reads as 0 and
        // selects only levels with id 0.
        const auto first = req.param("firstLevelId");
        pf::ValueList answer;
        for (const auto& level : courseListListOf(data_.get("FirstLevels"))) {
            if (first && idOf(level, "TypeId") != std::atoll(first->c_str())) continue;
            for (const auto& child : courseListListOf(level.get("Children"))) answer.push_back(child);
        }
        res.setEnvelope(pf::Value(std::move(answer)));
    }

    // Answers the stored tree as it is, with the children nested in their first-level types,
    // whereas types() flattens them into one list.
    void twoLevelTypes(const Request&, Response& res) const {
        const pf::Value* levels = data_.get("FirstLevels");
        res.setEnvelope(levels ? *levels : pf::Value(pf::ValueList{}));
    }

    // The recommendations are keyed by the first-level id as text, and a request without an id
    // reads the entry "0". An unknown id answers an empty list.
    void recommendations(const Request& req, Response& res) const {
        const pf::Value* all = data_.get("Recommendations");
        const pf::Value* list = all ? all->get(req.param("firstLevelId").value_or("0")) : nullptr;
        pf::ValueList answer;
        for (const auto& course : courseListListOf(list)) answer.push_back(withCover(course, serverAddress(req)));
        res.setEnvelope(pf::Value(std::move(answer)));
    }

private:
    const pf::Value* learnerOf(const std::string& who) const {
        const pf::Value* learners = data_.get("Learners");
        return learners ? learners->get(who) : nullptr;
    }

    // The set starts with the type itself, so a second-level type yields just its own id. A
    // first-level type 5 with children 51 and 52 yields 5, 51 and 52, which also takes in courses
    // filed directly under 5.
    std::set<std::int64_t> typesUnder(std::int64_t type) const {
        std::set<std::int64_t> types{type};
        for (const auto& level : courseListListOf(data_.get("FirstLevels")))
            if (idOf(level, "TypeId") == type)
                for (const auto& child : courseListListOf(level.get("Children"))) types.insert(idOf(child, "TypeId"));
        return types;
    }

    // UserHours is keyed by the course id as text. The field is set in every row, to 0 when there
    // is no learner or no entry.
    static pf::Value withHours(pf::Value course, const pf::Value* learner) {
        const pf::Value* hours = learner ? learner->get("UserHours") : nullptr;
        const pf::Value* gained = hours ? hours->get(std::to_string(idOf(course, "CourseId"))) : nullptr;
        course.set("UserHour", gained ? *gained : pf::Value(0));
        return course;
    }

    // Held by reference: the server has to outlive this object.
    const DevServer& server_;
    pf::Value data_;
};

// Plain names only: no folder of the request ever reaches the file system.
void thumbnail(const DevServer& server, const Request& req, Response& res) {
    // The first match is the bracketed picture name, as convert() drops the whole-path match.
    // "/static/a.png!m120x80.jpg" opens static/a.png, and the size is ignored.
    std::ifstream in(server.dataDir() / "static" / req.matches.at(0), std::ios::binary);
    if (!in) {
        res.status = 404;
        res.body = "not found";
        return;
    }
    res.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The bytes are those of the stored PNG, although the address asked for ends in ".jpg".
    res.contentType = "image/png";
}

void installCourseListRoutes(DevServer& server) {
    server.route("GET", "/static/([A-Za-z0-9_-]+\\.png)![a-z][0-9]+x[0-9]+\\.jpg",
                 [&server](const Request& req, Response& res) { thumbnail(server, req, res); });
    // Each handler below keeps a copy of this pointer, so the object lives as long as the routes
    // do.
    auto centre = std::make_shared<LearningCentre>(server);
    using Operation = void (LearningCentre::*)(const Request&, Response&) const;
    const std::pair<const char*, Operation> routes[] = {
        {"/v1/[^/]+/course/getcourselist", &LearningCentre::courses},
        {"/v1/[^/]+/course/getcoursetypelist", &LearningCentre::types},
        {"/v1/[^/]+/course/getcoursenewtypelist", &LearningCentre::twoLevelTypes},
        {"/v1/[^/]+/course/recommendlist", &LearningCentre::recommendations},
    };
    // The method pointer is copied into each handler, because the table is gone by the time a
    // request arrives.
    for (const auto& [pattern, handler] : routes)
        server.route("POST", pattern, [centre, operation = handler](const Request& req, Response& res) {
            ((*centre).*operation)(req, res);
        });
}

// Constructing this object enters the area in the list that the DevServer constructor installs
// from. The name sets its place in the order.
const RouteArea courseListRoutesArea("learning", &installCourseListRoutes);

}  // namespace
}  // namespace devserver
