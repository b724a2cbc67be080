// The plan and task area beyond the start-up summary, per account of the access token: the plan
// records alone ("plan/myplanlist") and one plan ("plan/getplaninfo", Code 500000 for a plan the
// learner does not have) from the account's plans in devserver/data/startup.json; the hours
// outside plans and the tasks of a plan ("task/mytasklist" by "planId") from
// devserver/data/plan_tasks.json, and a course task's course groups ("task/detail" by "taskId",
// Code 500000 for an unknown task).
#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"

namespace devserver {
namespace {

// Answers plan and task requests straight from two data files, keeping no records of its own
// between requests. Each handler first calls learner, which turns the token into an account or
// writes the refusal itself. The handler then walks the parsed file one member at a time, testing
// each pointer, so an absent member ends in an empty or not-found answer. Since nothing here is
// changed after construction, the handlers need no lock. This code serves for unknown plans and
// unknown tasks alike.
constexpr std::int64_t kPlanNotFound = 500000;

class PlanArea {
public:
    explicit PlanArea(DevServer& server) : server_(server) {}

    void planList(const Request& req, Response& res) const {
        auto who = learner(req, res);
        if (who) res.setEnvelope(pf::Value(plans(*who)));
    }

    void planInfo(const Request& req, Response& res) const {
        auto who = learner(req, res);
        if (!who) return;
        // Ids are compared as text, so it does not matter whether the data file writes PlanId as a
        // number or a string.
        const std::string wanted = req.param("planId").value_or("");
        // The list returned by plans lives until the loop ends, so the pointers taken from each
        // plan are good inside it; info.set stores the values before the return.
        for (const auto& plan : plans(*who)) {
            const pf::Value* id = plan.get("PlanId");
            if (!id || id->toText() != wanted) continue;
            pf::Value info = pf::Value::object({});
            // Only these four members are passed on, and one that the plan lacks is left out of
            // the answer.
            for (const char* key : {"Title", "Description", "BeginTime", "EndTime"})
                if (const pf::Value* value = plan.get(key)) info.set(key, *value);
            return res.setEnvelope(info);
        }
        res.setEnvelope(pf::Value(), kPlanNotFound, "计划不存在");
    }

    void hoursOutsidePlans(const Request& req, Response& res) const {
        auto who = learner(req, res);
        if (!who) return;
        // The parsed file must stay in this local variable, because the pointers below point into
        // it.
        const auto data = server_.data("plan_tasks.json");
        const pf::Value* all = data ? data->get("HoursOutsidePlans") : nullptr;
        const pf::Value* hours = all ? all->get(*who) : nullptr;
        // An account without an entry gets 0 hours, not an error. The Code, Message and Data
        // members are written out by hand here.
        res.setJson(pf::Value::object({{"Code", 0}, {"Message", ""}, {"Data", pf::Value::object({{"TotalHours", hours ? *hours : pf::Value(0)}})}}));
    }

    void taskDetail(const Request& req, Response& res) const {
        auto who = learner(req, res);
        if (!who) return;
        const auto data = server_.data("plan_tasks.json");
        const pf::Value* byTask = data ? data->get("Details") : nullptr;
        // Looked up by task id alone; the account is needed to be signed in but does not narrow
        // the search.
        const pf::Value* groups = byTask ? byTask->get(req.param("taskId").value_or("")) : nullptr;
        if (groups) res.setEnvelope(*groups);
        else res.setEnvelope(pf::Value(), kPlanNotFound, "任务不存在");
    }

    void taskList(const Request& req, Response& res) const {
        auto who = learner(req, res);
        if (!who) return;
        const auto data = server_.data("plan_tasks.json");
        const pf::Value* byPlan = data ? data->get("Tasks") : nullptr;
        const pf::Value* tasks = byPlan ? byPlan->get(req.param("planId").value_or("")) : nullptr;
        // Unlike taskDetail, an unknown plan is not refused: it gets an empty list, as a plan
        // without tasks would.
        res.setEnvelope(tasks ? *tasks : pf::Value(pf::ValueList{}));
    }

private:
    // When this returns nothing the refusal is already in res, so a caller must return without
    // writing another answer.
    std::optional<std::string> learner(const Request& req, Response& res) const {
        auto who = server_.accountOfToken(req.param("accessToken").value_or(""));
        if (!who) res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        return who;
    }

    pf::ValueList plans(const std::string& who) const {
        const auto data = server_.data("startup.json");
        const pf::Value* accounts = data ? data->get("Accounts") : nullptr;
        const pf::Value* account = accounts ? accounts->get(who) : nullptr;
        const pf::Value* summary = account ? account->get("Plans") : nullptr;
        // "Plans" occurs twice on the way: the outer one is the account's summary object, the
        // inner one the list of records.
        const pf::Value* list = summary ? summary->get("Plans") : nullptr;
        // Returned by value, because the parsed file is gone when this method ends.
        return list && list->listValue() ? *list->listValue() : pf::ValueList{};
    }

    DevServer& server_;
};

void installPlanRoutes(DevServer& server) {
    // One area object is shared by the route lambdas and kept alive by them.
    auto area = std::make_shared<PlanArea>(server);
    server.route("POST", "/v1/[^/]+/plan/myplanlist", [area](const Request& req, Response& res) { area->planList(req, res); });
    server.route("POST", "/v1/[^/]+/plan/getplaninfo", [area](const Request& req, Response& res) { area->planInfo(req, res); });
    server.route("POST", "/v1/[^/]+/plan/getuserhourfornoplan",
                 [area](const Request& req, Response& res) { area->hoursOutsidePlans(req, res); });
    server.route("POST", "/v1/[^/]+/task/mytasklist", [area](const Request& req, Response& res) { area->taskList(req, res); });
    server.route("POST", "/v1/[^/]+/task/detail", [area](const Request& req, Response& res) { area->taskDetail(req, res); });
}

const RouteArea planRoutesArea("plans", &installPlanRoutes);

}  // namespace
}  // namespace devserver
