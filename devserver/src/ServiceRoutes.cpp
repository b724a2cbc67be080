// The "sample" area of the training server: one project path (an envelope whose Data is a list of
// courses, paged by "pageIndex" and "pageSize") and one single-page path (one course by id), both
// from devserver/data/sample_courses.json. They exercise the client's two request families.
#include <cstdlib>
#include <string>

#include "devserver/src/DevServer.h"

namespace devserver {
namespace {

pf::ValueList courses(const DevServer& server) {
    auto data = server.data("sample_courses.json");
    return data && data->listValue() ? *data->listValue() : pf::ValueList{};
}

std::size_t serviceNumber(const std::optional<std::string>& text, std::size_t fallback) {
    long value = text ? std::atol(text->c_str()) : 0;
    return value > 0 ? static_cast<std::size_t>(value) : fallback;
}

void courseList(const DevServer& server, const Request& req, Response& res) {
    pf::ValueList all = courses(server);
    std::size_t size = serviceNumber(req.param("pageSize"), all.size());
    std::size_t first = (serviceNumber(req.param("pageIndex"), 1) - 1) * size;
    pf::ValueList page;
    for (std::size_t i = first; i < all.size() && i < first + size; ++i) page.push_back(all[i]);
    res.setEnvelope(pf::Value(std::move(page)));
}

void courseInfo(const DevServer& server, const Request& req, Response& res) {
    std::string id = req.matches.empty() ? std::string() : req.matches[0];
    for (const auto& course : courses(server)) {
        const pf::Value* courseId = course.get("CourseId");
        if (courseId && courseId->toText() == id) {
            res.setEnvelope(course);
            return;
        }
    }
    res.setEnvelope(pf::Value(), 2, "课程不存在");
}

void installServiceRoutes(DevServer& server) {
    server.route("*", "/v1/[^/]+/sample/courselist",
                 [&server](const Request& req, Response& res) { courseList(server, req, res); });
    server.route("*", "/v1/[^/]+/([^/]+)/sample/courseinfo",
                 [&server](const Request& req, Response& res) { courseInfo(server, req, res); });
}

const RouteArea serviceRoutesArea("sample", &installServiceRoutes);

}  // namespace
}  // namespace devserver
