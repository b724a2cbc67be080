// The "paging" area: a project list answered page by page the way the training server pages its
// lists, "pageIndex" counting from 0 and "pageSize" rows per page (all rows without a size), from
// devserver/data/paged_courses.json. Paged list screens are driven against it end to end.
#include <string>

#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"

namespace devserver {
namespace {

void pagedCourseList(const DevServer& server, const Request& req, Response& res) {
    auto data = server.data("paged_courses.json");
    pf::ValueList all = data && data->listValue() ? *data->listValue() : pf::ValueList{};
    std::size_t size = unsignedNumber(req.param("pageSize"), 0);
    if (size == 0) size = all.size();
    std::size_t first = unsignedNumber(req.param("pageIndex"), 0) * size;
    pf::ValueList page;
    for (std::size_t i = first; i < all.size() && i < first + size; ++i) page.push_back(all[i]);
    res.setEnvelope(pf::Value(std::move(page)));
}

void installPagingRoutes(DevServer& server) {
    server.route("POST", "/v1/[^/]+/paging/courselist",
                 [&server](const Request& req, Response& res) { pagedCourseList(server, req, res); });
}

const RouteArea pagingRoutesArea("paging", &installPagingRoutes);

}  // namespace
}  // namespace devserver
