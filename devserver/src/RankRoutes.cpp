// The study ranks of devserver/data/ranks.json: learners with their organisation, study hours and
// per plan their study and exam rates; organisations with their names. Every list and place is
// computed from those rows: learners ranked by hours (or by study rate, then exam rate, in a plan),
// organisations by their members' average; places carry the share of the others ranked below.
// Lists page by "pageIndex" and "pageSize" with the true TotalCount. A place asked for without an
// id is the signed-in learner's (known by the access token); a learner in no organisation
// (DepartmentId 0) gets an organisation place of id 0 and an empty list within it.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"

namespace devserver {
namespace {

// One row of "Learners". The board points at these objects after sorting them, so they are filled
// completely before that and left unchanged afterwards.
struct Learner {
    std::int64_t id = 0;
    std::string name, logo;
    std::int64_t department = 0;
    double hours = 0;
    std::map<std::string, std::pair<double, double>> rates;  // plan id -> study, exam
};

// Exists only for a department that at least one ranked learner belongs to. A named department
// without such members gets no entry and so no place.
struct Organisation {
    std::int64_t id = 0;
    std::string name;
    // Points into RankBoard::learners_, so the entries hold only while that vector is neither
    // reordered nor grown. They follow the board's ranking because they are added in that order.
    std::vector<const Learner*> members;
    // These hold running sums while average() loops over the members and become averages only at
    // its end.
    double hours = 0, study = 0, exam = 0;  // averages
};

// A missing field counts as 0, which for a department means belonging to no organisation.
std::int64_t rankInteger(const pf::Value* value) { return value ? value->toInt() : 0; }
std::string rankText(const pf::Value* value) { return value && value->text() ? *value->text() : std::string(); }

// An absent parameter and an empty one both give nothing, so callers choose the default with
// value_or. An explicit "0" is a real answer and does not trigger that default; text without
// leading digits also reads as 0.
std::optional<std::int64_t> idParam(const Request& req, const char* name) {
    auto value = req.param(name);
    if (!value || value->empty()) return std::nullopt;
    return std::atoll(value->c_str());
}

// One decimal, as the server writes percentages.
double oneDecimal(double value) { return std::round(value * 10) / 10; }

// The ranking for one plan, or by hours when the plan is empty. Everything is worked out in the
// constructor and only read afterwards. The board holds pointers into its own containers, so it is
// handed on by reference: the pointers in a copy would still lead into the original.
class RankBoard {
public:
    RankBoard(const pf::Value& data, const std::string& plan) {
        // Names come first because organisation() looks them up while the members are being
        // grouped below.
        if (const auto* list = data.get("Departments") ? data.get("Departments")->listValue() : nullptr)
            for (const auto& row : *list) names_[rankInteger(row.get("DepartmentId"))] = rankText(row.get("DepartmentName"));
        // The plan is passed to add() as an argument because plan_ is not set until the next step.
        if (const auto* list = data.get("Learners") ? data.get("Learners")->listValue() : nullptr)
            for (const auto& row : *list) add(row, plan);
        plan_ = plan;
        // The comparison reads plan_, so that must be set by now. The stable sort leaves equal
        // learners in the order of the data, and they still get different places: hours 30, 20, 20
        // give places 1, 2, 3.
        std::stable_sort(learners_.begin(), learners_.end(), [this](const Learner& a, const Learner& b) { return ahead(a, b); });
        // This must follow the sort, since it takes addresses of vector elements and sorting would
        // put other learners behind them.
        for (const auto& learner : learners_)
            if (learner.department != 0) organisation(learner.department).members.push_back(&learner);
        for (auto& [id, org] : organisations_) average(org);
        // Addresses of map values stay valid as the map is not changed from here on. The map runs
        // by id, so organisations that tie keep ascending id order through the stable sort.
        for (auto& [id, org] : organisations_) ranked_.push_back(&org);
        // Compares the averages already rounded to hundredths, so two organisations that differ by
        // less count as equal. In a plan the exam average decides only when the study averages are
        // the same.
        std::stable_sort(ranked_.begin(), ranked_.end(), [this](const Organisation* a, const Organisation* b) {
            return plan_.empty() ? a->hours > b->hours : (a->study != b->study ? a->study > b->study : a->exam > b->exam);
        });
    }

    // Best first: the position in this list plus one is the learner's place, which the lists and
    // placeOf rely on.
    const std::vector<Learner>& learners() const { return learners_; }
    // Gives null for an id that is not on this board. In a plan that includes a learner who exists
    // in the data but has no rates for the plan.
    const Learner* learner(std::int64_t id) const {
        for (const auto& l : learners_)
            if (l.id == id) return &l;
        return nullptr;
    }
    // Keeps the board's order, so the position in the result is the place within the organisation.
    // Department 0 is answered with an empty list at once; otherwise all learners without an
    // organisation would be ranked against each other.
    std::vector<const Learner*> within(std::int64_t department) const {
        std::vector<const Learner*> out;
        if (department == 0) return out;
        for (const auto& l : learners_)
            if (l.department == department) out.push_back(&l);
        return out;
    }
    const std::vector<const Organisation*>& organisations() const { return ranked_; }
    std::string nameOf(std::int64_t department) const {
        auto found = names_.find(department);
        return found == names_.end() ? std::string() : found->second;
    }
    // Call this only on a board built with a plan. The constructor keeps only learners who have
    // rates for it, so at() finds the entry; on a board ranked by hours it would throw.
    const std::pair<double, double>& rates(const Learner& l) const { return l.rates.at(plan_); }

private:
    void add(const pf::Value& row, const std::string& plan) {
        Learner l;
        l.id = rankInteger(row.get("UserId"));
        l.name = rankText(row.get("UserName"));
        l.logo = rankText(row.get("UserLogo"));
        l.department = rankInteger(row.get("DepartmentId"));
        l.hours = row.get("UserHour") ? row.get("UserHour")->toDouble() : 0;
        // Every plan's rates are stored, not just those of the requested one. An entry that is not
        // a list of exactly two values is skipped, which leaves the learner out of that plan.
        if (const auto* plans = row.get("Plans") ? row.get("Plans")->objectValue() : nullptr)
            for (const auto& [id, pair] : *plans)
                if (const auto* two = pair.listValue(); two && two->size() == 2)
                    l.rates[id] = {(*two)[0].toDouble(), (*two)[1].toDouble()};
        // This filter is what lets ahead(), average() and rates() use at() without checking. It
        // also means that counts and places in a plan cover only the learners taking part in it.
        if (plan.empty() || l.rates.count(plan)) learners_.push_back(l);
    }
    // Must return false for equal learners, as std::stable_sort requires a strict ordering; hence
    // > and never >=.
    bool ahead(const Learner& a, const Learner& b) const {
        if (plan_.empty()) return a.hours > b.hours;
        const auto& x = a.rates.at(plan_);
        const auto& y = b.rates.at(plan_);
        return x.first != y.first ? x.first > y.first : x.second > y.second;
    }
    Organisation& organisation(std::int64_t id) {
        // The first call for an id creates the entry, later calls find the same one, so members
        // gather in one place. Setting id and name again changes nothing.
        auto& org = organisations_[id];
        org.id = id;
        org.name = nameOf(id);
        return org;
    }
    // Runs once per organisation, as a second run would add the members on top of the finished
    // averages.
    void average(Organisation& org) const {
        for (const auto* m : org.members) {
            org.hours += m->hours;
            if (!plan_.empty()) {
                org.study += m->rates.at(plan_).first;
                org.exam += m->rates.at(plan_).second;
            }
        }
        // Never 0, because an organisation is created only together with its first member.
        const double n = static_cast<double>(org.members.size());
        // To hundredths, as the server writes its rates: a figure of 47 points holds "19.93".
        org.hours = std::round(org.hours / n * 100) / 100;
        // Without a plan both sums are still 0 and stay so.
        org.study = std::round(org.study / n * 100) / 100;
        org.exam = std::round(org.exam / n * 100) / 100;
    }

    std::string plan_;
    std::vector<Learner> learners_;
    std::map<std::int64_t, std::string> names_;
    std::map<std::int64_t, Organisation> organisations_;
    std::vector<const Organisation*> ranked_;
};

// The place of the item in the list (1 on), or nothing.
template <class T, class Same>
std::optional<std::size_t> placeOf(const std::vector<T>& list, Same same) {
    // The first match wins, just as in RankBoard::learner(), so both settle on the same row should
    // an id occur twice.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (same(list[i])) return i + 1;
    return std::nullopt;
}

// The share of the list ranked below the place: a fraction (study hours) or a percentage (plans).
double exceeded(std::size_t place, std::size_t count) {
    // Always a fraction, which the plan answers multiply by 100 themselves. First of 4 gives 3/4 =
    // 0.75 and last of 4 gives 0. The place must lie between 1 and count: the subtraction is
    // unsigned, and place 0 would yield 1.
    return count == 0 ? 0 : static_cast<double>(count - place) / static_cast<double>(count);
}

// The request handlers. They keep no state besides the server, and each one turns a finished board
// into a reply; serve() does the shared work before them.
class RankArea {
public:
    explicit RankArea(DevServer& server) : server_(server) {}

    using Answer = pf::Value (RankArea::*)(const Request&, const RankBoard&, std::int64_t learner) const;

    // The common path of all routes: load the data, resolve the token to an account and then to a
    // learner id, build the board and call the handler. With planned set, a request without a plan
    // id is refused before a board is built.
    void serve(const Request& req, Response& res, bool planned, Answer answer) const {
        auto data = server_.data("ranks.json");
        auto account = server_.accountOfToken(req.param("accessToken").value_or(""));
        // Both values are dereferenced below, so this check has to come first.
        if (!data || !account) return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        // An account with no entry under "Accounts" becomes learner 0 instead of failing the
        // request, so the lists still work for it.
        const std::int64_t learner = data->get("Accounts") ? rankInteger(data->get("Accounts")->get(*account)) : 0;
        const std::string plan = planned ? req.param("planId").value_or("") : std::string();
        if (planned && plan.empty()) return res.setEnvelope(pf::Value(), 1, "缺少计划");
        // The board is a temporary that lives until this statement ends. Handlers may therefore
        // use pointers into it freely but must return values that do not refer to it.
        res.setEnvelope((this->*answer)(req, RankBoard(*data, plan), learner));
    }

    pf::Value plans(const Request&, const RankBoard&, std::int64_t) const {
        // Handlers receive only the board, which does not carry the plan descriptions, so the data
        // is fetched again here. Without a "Plans" entry the reply is an empty list, not a null.
        auto data = server_.data("ranks.json");
        const pf::Value* list = data ? data->get("Plans") : nullptr;
        return list ? *list : pf::Value(pf::ValueList{});
    }

    // Study hours.
    pf::Value personalList(const Request& req, const RankBoard& board, std::int64_t) const {
        std::vector<const Learner*> all;
        for (const auto& l : board.learners()) all.push_back(&l);
        return page(req, learnerRows(req, board, all, false));
    }
    pf::Value personalPlace(const Request& req, const RankBoard& board, std::int64_t learner) const {
        // A given "queryUserId" takes precedence over the signed-in learner.
        const Learner* me = board.learner(idParam(req, "queryUserId").value_or(learner));
        if (!me) return pf::Value();
        const auto& all = board.learners();
        // Dereferenced without a check because the learner was just found in this same list.
        const std::size_t place = *placeOf(all, [&](const Learner& l) { return l.id == me->id; });
        return pf::Value::object({{"UserId", me->id}, {"UserName", me->name}, {"UserHour", me->hours},
                                  {"Index", static_cast<std::int64_t>(place)}, {"Exceed", exceeded(place, all.size())}});
    }
    pf::Value withinList(const Request& req, const RankBoard& board, std::int64_t learner) const {
        const Learner* me = board.learner(idParam(req, "queryUserId").value_or(learner));
        // An unknown learner is treated like one without an organisation: the page is empty and
        // its TotalCount is 0.
        return page(req, learnerRows(req, board, board.within(me ? me->department : 0), false));
    }
    pf::Value withinPlace(const Request& req, const RankBoard& board, std::int64_t learner) const {
        const Learner* me = board.learner(idParam(req, "queryUserId").value_or(learner));
        if (!me) return pf::Value();
        const auto mates = board.within(me->department);
        // Finds nothing when the learner has no organisation, since the list is then empty. The
        // reply still carries the learner's own hours, with Index -1 and Exceed 0.
        const auto place = placeOf(mates, [&](const Learner* l) { return l->id == me->id; });
        pf::Value answer = pf::Value::object({{"UserId", me->id}, {"UserName", me->name}, {"UserHour", me->hours},
                                              {"Index", place ? static_cast<std::int64_t>(*place) : -1},
                                              {"Exceed", place ? exceeded(*place, mates.size()) : 0.0},
                                              {"DepartmentId", me->department},
                                              {"DepartmentName", board.nameOf(me->department)}});
        return answer;
    }
    pf::Value organisationList(const Request& req, const RankBoard& board, std::int64_t) const {
        pf::ValueList rows;
        std::int64_t place = 0;
        // Places are numbered over the full list before page() cuts it, so with 20 rows a page the
        // second page begins at Index 21.
        for (const auto* org : board.organisations())
            rows.push_back(pf::Value::object({{"DepartmentId", org->id}, {"DepartmentName", org->name}, {"AvgUserHour", org->hours},
                                              {"Index", ++place}, {"JoinRankCount", static_cast<std::int64_t>(org->members.size())}}));
        return page(req, rows);
    }
    pf::Value organisationPlace(const Request& req, const RankBoard& board, std::int64_t learner) const {
        const auto* org = ownOrganisation(req, board, learner);
        if (!org) return pf::Value::object({{"DepartmentId", 0}, {"Index", -1}});
        const auto& all = board.organisations();
        // Comparing addresses is enough, as ownOrganisation() returns a pointer out of this very
        // list.
        const std::size_t place = *placeOf(all, [&](const Organisation* o) { return o == org; });
        std::int64_t studying = 0;
        // The comparison adds 1 for a member with any study time and 0 for the others, so
        // StudyCount can be lower than JoinRankCount.
        for (const auto* m : org->members) studying += m->hours > 0;
        return pf::Value::object({{"DepartmentId", org->id}, {"DepartmentName", org->name}, {"StudyCount", studying},
                                  {"JoinRankCount", static_cast<std::int64_t>(org->members.size())},
                                  {"AvgUserHour", org->hours}, {"Index", static_cast<std::int64_t>(place)},
                                  {"Exceed", exceeded(place, all.size())}});
    }

    // Plans.
    pf::Value planPersonalList(const Request& req, const RankBoard& board, std::int64_t) const {
        std::vector<const Learner*> all;
        for (const auto& l : board.learners()) all.push_back(&l);
        return page(req, learnerRows(req, board, all, true));
    }
    pf::Value planPersonalPlace(const Request& req, const RankBoard& board, std::int64_t learner) const {
        const Learner* me = board.learner(idParam(req, "queryUserId").value_or(learner));
        if (!me) return pf::Value();
        const auto& all = board.learners();
        const std::size_t place = *placeOf(all, [&](const Learner& l) { return l.id == me->id; });
        return planPlace(board, *me, place, all.size());
    }
    pf::Value planWithinList(const Request& req, const RankBoard& board, std::int64_t learner) const {
        const Learner* me = board.learner(idParam(req, "queryUserId").value_or(learner));
        return page(req, learnerRows(req, board, board.within(me ? me->department : 0), true));
    }
    pf::Value planWithinPlace(const Request& req, const RankBoard& board, std::int64_t learner) const {
        const Learner* me = board.learner(idParam(req, "queryUserId").value_or(learner));
        if (!me) return pf::Value();
        const auto mates = board.within(me->department);
        const auto place = placeOf(mates, [&](const Learner* l) { return l->id == me->id; });
        // Place 0 stands for "not ranked" and makes planPlace() report Exceed 0; the Index it
        // wrote is then replaced by -1 below.
        pf::Value answer = planPlace(board, *me, place.value_or(0), mates.size());
        answer.set("Index", place ? static_cast<std::int64_t>(*place) : -1);
        answer.set("DepartmentId", me->department);
        answer.set("DepartmentName", board.nameOf(me->department));
        answer.set("JoinRankCount", static_cast<std::int64_t>(mates.size()));
        return answer;
    }
    pf::Value planOrganisationList(const Request& req, const RankBoard& board, std::int64_t) const {
        pf::ValueList rows;
        std::int64_t place = 0;
        for (const auto* org : board.organisations())
            rows.push_back(pf::Value::object({{"DepartmentId", org->id}, {"DepartmentName", org->name}, {"Index", ++place},
                                              {"StudyRate", org->study}, {"ExamRate", org->exam},
                                              {"JoinRankCount", static_cast<std::int64_t>(org->members.size())}}));
        return page(req, rows);
    }
    pf::Value planOrganisationPlace(const Request& req, const RankBoard& board, std::int64_t learner) const {
        const auto* org = ownOrganisation(req, board, learner);
        if (!org) return pf::Value::object({{"DepartmentId", "0"}, {"Index", "-1"}});
        const auto& all = board.organisations();
        const std::size_t place = *placeOf(all, [&](const Organisation* o) { return o == org; });
        // The fraction becomes a percentage with one decimal: second of 3 gives 1/3, times 100 and
        // rounded, 33.3.
        return pf::Value::object({{"DepartmentId", org->id}, {"DepartmentName", org->name},
                                  {"Index", static_cast<std::int64_t>(place)},
                                  {"Exceed", oneDecimal(exceeded(place, all.size()) * 100)}, {"StudyRate", org->study},
                                  {"ExamRate", org->exam}, {"JoinRankCount", static_cast<std::int64_t>(org->members.size())}});
    }

private:
    // Shared by the overall place and the place within an organisation; count must be the size of
    // the list that place was taken from. The check for place 0 is needed because exceeded() would
    // otherwise report that everyone is ranked below.
    static pf::Value planPlace(const RankBoard& board, const Learner& me, std::size_t place, std::size_t count) {
        const auto& rates = board.rates(me);
        return pf::Value::object({{"UserId", me.id}, {"UserName", me.name}, {"Index", static_cast<std::int64_t>(place)},
                                  {"Exceed", place ? oneDecimal(exceeded(place, count) * 100) : 0.0},
                                  {"StudyRate", rates.first}, {"ExamRate", rates.second}});
    }

    // The organisation asked for, else the signed-in learner's; none for id 0.
    static const Organisation* ownOrganisation(const Request& req, const RankBoard& board, std::int64_t learner) {
        std::int64_t id = idParam(req, "departmentId").value_or(0);
        // Tells a parameter that was left out from an explicit 0, which idParam(...).value_or(0)
        // alone cannot do. Only the former falls back to the learner's own organisation.
        if (!req.param("departmentId") || req.param("departmentId")->empty()) {
            const Learner* me = board.learner(learner);
            id = me ? me->department : 0;
        }
        // Id 0 matches nothing here, because the board never creates an organisation for it. In a
        // plan the same holds for an organisation none of whose members take part.
        for (const auto* org : board.organisations())
            if (org->id == id) return org;
        return nullptr;
    }

    // The list must already be in ranking order, as Index is simply the running position in it.
    // Set planned only for a board built with a plan, since the rates are read from it.
    static pf::ValueList learnerRows(const Request& req, const RankBoard& board, const std::vector<const Learner*>& list,
                                     bool planned) {
        // Logos are sent as full addresses on the host the client itself used. Host and stored
        // path are joined without a separator, so the path has to bring its leading slash; an
        // empty logo stays empty.
        const std::string host = "http://" + req.header("Host").value_or("127.0.0.1");
        pf::ValueList rows;
        std::int64_t place = 0;
        for (const auto* l : list) {
            pf::Value row = pf::Value::object({{"UserId", l->id}, {"UserName", l->name}, {"DepartmentId", l->department},
                                               {"DepartmentName", board.nameOf(l->department)},
                                               {"UserLogo", l->logo.empty() ? l->logo : host + l->logo}, {"Index", ++place}});
            if (planned) {
                row.set("StudyRate", board.rates(*l).first);
                row.set("ExamRate", board.rates(*l).second);
            }
            row.set("UserHour", l->hours);
            rows.push_back(row);
        }
        return rows;
    }

    // Takes the complete rows, so that TotalCount is their true number whichever page is asked
    // for.
    static pf::Value page(const Request& req, const pf::ValueList& rows) {
        // Pages count from 0, and a negative index is treated as the first page.
        const std::int64_t index = std::max<std::int64_t>(0, idParam(req, "pageIndex").value_or(0));
        // 20 rows when no size is given, otherwise held between 1 and 100, so a size of 0 yields
        // one row per page.
        const std::int64_t size = std::clamp<std::int64_t>(idParam(req, "pageSize").value_or(20), 1, 100);
        pf::ValueList items;
        // With 45 rows, index 2 and size 20 this runs from 40 to 44 and returns five items. A page
        // past the end returns none, still with TotalCount 45.
        for (std::int64_t i = index * size; i < static_cast<std::int64_t>(rows.size()) && i < (index + 1) * size; ++i)
            items.push_back(rows[static_cast<std::size_t>(i)]);
        return pf::Value::object({{"TotalCount", static_cast<std::int64_t>(rows.size())}, {"Items", pf::Value(items)}});
    }

    // Only a reference, so the server must outlive the area and the routes that hold it.
    DevServer& server_;
};

void installRankRoutes(DevServer& server) {
    // Shared because each route's handler keeps a copy of the pointer; the area lives as long as
    // the last of them.
    auto area = std::make_shared<RankArea>(server);
    // The flag says whether the action needs a plan id. It must be true for every handler that
    // reads rates, as those throw on a board built without a plan.
    const std::pair<const char*, std::pair<bool, RankArea::Answer>> actions[] = {
        {"getrankplanlist", {false, &RankArea::plans}},
        {"personalrank", {false, &RankArea::personalPlace}},
        {"personalranklist", {false, &RankArea::personalList}},
        {"personalindeprank", {false, &RankArea::withinPlace}},
        {"personalindepranklist", {false, &RankArea::withinList}},
        {"departmentrank", {false, &RankArea::organisationPlace}},
        {"departmentranklist", {false, &RankArea::organisationList}},
        {"userplanpersonalrank", {true, &RankArea::planPersonalPlace}},
        {"userplanpersonalranklist", {true, &RankArea::planPersonalList}},
        {"userplanpersonalindepRank", {true, &RankArea::planWithinPlace}},
        {"userplanpersonalindepranklist", {true, &RankArea::planWithinList}},
        {"userplandepartmentrank", {true, &RankArea::planOrganisationPlace}},
        {"userplandepartmentranklist", {true, &RankArea::planOrganisationList}},
    };
    for (const auto& [action, how] : actions) {
        // Copied into plain variables because a lambda cannot portably capture structured bindings
        // before C++20, and because the table is gone once this function returns.
        const bool planned = how.first;
        const RankArea::Answer answer = how.second;
        // The middle part of the pattern accepts any single path segment, so the action answers
        // under each of them.
        server.route("POST", std::string("/v1/[^/]+/studyrank/") + action,
                     [area, planned, answer](const Request& req, Response& res) { area->serve(req, res, planned, answer); });
    }
}

// The installer has internal linkage, so this object, built during static initialisation, is what
// carries it out of this source file.
const RouteArea rankRoutesArea("studyrank", &installRankRoutes);

}  // namespace
}  // namespace devserver
