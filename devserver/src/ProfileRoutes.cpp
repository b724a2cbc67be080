// The "profile" area: the personal-data form of the project (its fields, their kinds and the four
// option lists, from devserver/data/profile.json), the learner's current values per account of the
// access token, the two saves (a JSON body with every member of the record; a birth date after
// today is refused with IsSuccess false and a reason), whether the data is complete, and the
// organisation tree one level at a time. Saved values are kept in memory per account, so the next
// current-value and completeness answers come from them.
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"

namespace devserver {
namespace {

// Serves a form whose fields are described by data: each field names the record member it fills,
// and currentValue turns that member into a shown title and a stored value. Records come from
// saved_ once the account has saved, and from the sample file before that. The sample is read once
// at construction and never changed, so only saved_ needs the mutex. A successful save therefore
// alters what currentValues and complete answer next, while fieldList and departments depend on
// the sample alone.
constexpr std::int64_t kBadBody = 5;

// A save replaces the whole record, so each of these must be present or its earlier value would be
// lost. Only presence is checked, not the kind of value.
const char* const kRecordMembers[] = {
    "Mobile", "Tel", "QQ", "Address", "CensusRegister", "Nation", "ZipCode", "BirthDate", "Gender",
    "HunyinStatus", "TechnicalTitle", "Major", "GraduateSchool", "GraduateTime", "JoinPartyDate", "Section",
    "ProfessionalTitle", "RealName", "Province", "City", "District", "MaritalStatus", "Education",
    "DepartmentId", "PersonIdentity", "ProfessionalLevel", "IsMovingPartier"};

// A missing member and a JSON null both become empty text, so null never shows up as a word in the
// form.
std::string textOf(const pf::Value* value) { return value && !value->isNull() ? value->toText() : std::string(); }

// The department of the id anywhere in the tree, or nothing.
const pf::Value* findDepartment(const pf::Value* level, std::int64_t id) {
    if (!level || !level->listValue()) return nullptr;
    for (const auto& department : *level->listValue()) {
        const pf::Value* own = department.get("Id");
        if (own && own->toInt() == id) return &department;
        if (const pf::Value* below = findDepartment(department.get("Children"), id)) return below;
    }
    return nullptr;
}

class ProfileArea {
public:
    explicit ProfileArea(DevServer& server) : server_(server), sample_(server.data("profile.json").value_or(pf::Value())) {}

    void fieldList(const Request& req, Response& res) const {
        if (!account(req, "accessToken")) return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        pf::ValueObject data = optionLists();
        // The name is left blank here, whereas currentValues fills it from the record.
        data.set("RealName", pf::Value(""));
        pf::ValueList fields;
        for (const auto& field : list("Fields")) fields.push_back(publicField(field));
        data.set("ProjectOptionalFieldList", pf::Value(fields));
        res.setEnvelope(pf::Value(data));
    }

    void currentValues(const Request& req, Response& res) const {
        auto who = account(req, "accessToken");
        if (!who) return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        // A copy taken under the lock inside valuesOf, so a save arriving meanwhile cannot change
        // the record halfway through the answer.
        const pf::Value values = valuesOf(*who);
        pf::ValueObject data = optionLists();
        data.set("RealName", pf::Value(textOf(values.get("RealName"))));
        data.set("EditEnable", pf::Value(1));
        pf::ValueList fields;
        for (const auto& field : list("Fields")) {
            auto [title, value] = currentValue(field, values);
            // publicField always returns an object, so the pointer is not null; the object is
            // copied out before the temporary it belongs to is destroyed.
            pf::ValueObject withValue = *publicField(field).objectValue();
            withValue.set("InfoTitle", pf::Value(title));
            withValue.set("InfoValue", pf::Value(value));
            fields.push_back(pf::Value(withValue));
        }
        data.set("ProjectOptionalFieldList", pf::Value(fields));
        res.setEnvelope(pf::Value(data));
    }

    // Both save routes come here. The checks run from token to body to members to birth date, and
    // nothing is stored until all have passed. edit only decides whether the answer carries a
    // "Message".
    void save(const Request& req, Response& res, bool edit) {
        auto who = account(req, "accessToken");
        if (!who) return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        auto body = pf::parseJson(req.body);
        if (!body || !body->objectValue()) return res.setEnvelope(pf::Value(), kBadBody, "请求内容不是记录");
        for (const char* member : kRecordMembers)
            if (!body->get(member)) return res.setEnvelope(pf::Value(), kBadBody, std::string("缺少 ") + member);
        const std::string birth = textOf(body->get("BirthDate"));
        // For zero-padded year-month-day text, alphabetical order is date order: "2024-10-02"
        // sorts after "2024-09-30". Today's own date is not greater, so it is accepted, and an
        // empty date skips the check.
        if (!birth.empty() && birth > today()) {
            // This refusal is a normal answer with IsSuccess 0, not an error code as for a bad
            // body.
            pf::ValueObject refusal({{"IsSuccess", pf::Value(0)}});
            if (edit) refusal.set("Message", pf::Value("出生日期不能晚于今天"));
            return res.setEnvelope(pf::Value(refusal));
        }
        {
            std::lock_guard lock(mutex_);
            // The body is stored whole, so members outside the required list are kept as well.
            saved_[*who] = *body;
        }
        pf::ValueObject accepted({{"IsSuccess", pf::Value(1)}});
        if (edit) accepted.set("Message", pf::Value(""));
        res.setEnvelope(pf::Value(accepted));
    }

    void complete(const Request& req, Response& res) const {
        auto who = account(req, "accessToken");
        if (!who) return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        bool done = false;
        {
            std::lock_guard lock(mutex_);
            // One accepted save is enough to count as complete; what the saved values hold is not
            // looked at.
            done = saved_.count(*who) > 0;
        }
        if (!done) {
            // Without a save, the account's own flag in the start-up data decides, and a missing
            // account or flag counts as not complete. The lock is already released while the data
            // is fetched.
            const auto startup = server_.data("startup.json");
            const pf::Value* accounts = startup ? startup->get("Accounts") : nullptr;
            const pf::Value* entry = accounts ? accounts->get(*who) : nullptr;
            const pf::Value* flag = entry ? entry->get("InfoComplete") : nullptr;
            done = flag && flag->toBool();
        }
        res.setEnvelope(pf::Value::object({{"Result", done ? 1 : 0}}));
    }

    // The children of "departmentId", or the top level when it is empty.
    void departments(const Request& req, Response& res) const {
        if (!account(req, "accessToken")) return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        const std::string id = req.param("departmentId").value_or("");
        const pf::Value* tree = sample_.get("Departments");
        const pf::Value* level = tree;
        if (!id.empty()) {
            const pf::Value* parent = findDepartment(tree, std::atoll(id.c_str()));
            // An unknown department gives no level and so an empty list, the same answer as for a
            // department without children.
            level = parent ? parent->get("Children") : nullptr;
        }
        pf::ValueList rows;
        if (level && level->listValue())
            for (const auto& department : *level->listValue()) {
                const pf::Value* children = department.get("Children");
                // Counts direct children only: a department with two children that have three each
                // reports 2.
                const std::size_t count = children && children->listValue() ? children->listValue()->size() : 0;
                rows.push_back(pf::Value::object({{"Id", department.get("Id") ? *department.get("Id") : pf::Value()},
                                                  {"Name", department.get("Name") ? *department.get("Name") : pf::Value()},
                                                  {"ChildCount", static_cast<std::int64_t>(count)}}));
            }
        res.setEnvelope(pf::Value::object({{"Departments", pf::Value(rows)}}));
    }

private:
    std::optional<std::string> account(const Request& req, const char* name) const {
        return server_.accountOfToken(req.param(name).value_or(""));
    }

    // Returns a reference, so a missing list needs an object that outlives the call; the static
    // empty list is that object. The other case refers into sample_, which never changes.
    const pf::ValueList& list(const char* name) const {
        static const pf::ValueList none;
        const pf::Value* value = sample_.get(name);
        return value && value->listValue() ? *value->listValue() : none;
    }

    pf::ValueObject optionLists() const {
        pf::ValueObject lists;
        for (const char* name : {"MaritalStatusList", "EducationList", "PersonIdentityList", "ProfessionalLevelList"})
            lists.set(name, pf::Value(list(name)));
        return lists;
    }

    // A field as the client sees it: without the server's own note of the member it fills.
    static pf::Value publicField(const pf::Value& field) {
        // Works on a copy, since currentValue still needs the "Member" and "Options" members of
        // the original field.
        pf::ValueObject shown = field.objectValue() ? *field.objectValue() : pf::ValueObject();
        shown.remove("Member");
        shown.remove("Options");
        return pf::Value(shown);
    }

    // Looks in the saved records first, then in the sample accounts, and gives an empty object for
    // an unknown account, so that callers can look members up without a special case. The inner
    // block frees the lock before the sample is read.
    pf::Value valuesOf(const std::string& who) const {
        {
            std::lock_guard lock(mutex_);
            auto found = saved_.find(who);
            if (found != saved_.end()) return found->second;
        }
        const pf::Value* accounts = sample_.get("Accounts");
        const pf::Value* entry = accounts ? accounts->get(who) : nullptr;
        return entry ? *entry : pf::Value(pf::ValueObject());
    }

    // The text shown and the value stored of one field, from the account's record.
    std::pair<std::string, std::string> currentValue(const pf::Value& field, const pf::Value& values) const {
        const std::string member = textOf(field.get("Member"));
        // "Area" is not a member of the record but is put together from three, skipping an empty
        // city or district: "A", "" and "C" give "A C".
        if (member == "Area") {
            std::string text = textOf(values.get("Province"));
            for (const char* part : {"City", "District"})
                if (!textOf(values.get(part)).empty()) text += " " + textOf(values.get(part));
            return {text, text};
        }
        const pf::Value* value = member.empty() ? nullptr : values.get(member);
        if (!value || value->isNull()) return {"", ""};
        // Decided before the option lists are tried, so this member is always shown as yes or no
        // and stored as "1" or "0".
        if (member == "IsMovingPartier") return {value->toBool() ? "是" : "否", value->toBool() ? "1" : "0"};
        const std::string options = textOf(field.get("Options"));
        if (!options.empty()) {
            // "Options" holds the name of a list in the sample data. The entry with the same Id
            // supplies the title, and the number is the stored value.
            for (const auto& option : list(options.c_str()))
                if (option.get("Id") && option.get("Id")->toInt() == value->toInt())
                    return {textOf(option.get("Name")), std::to_string(value->toInt())};
            // A number that no option carries keeps its value and gets an empty title, so it is
            // not lost from the form.
            return {"", std::to_string(value->toInt())};
        }
        if (member == "DepartmentId") {
            // The record holds only the id, so the name is searched for in the whole tree; an id
            // no longer there gives an empty name.
            const pf::Value* department = findDepartment(sample_.get("Departments"), value->toInt());
            return {department ? textOf(department->get("Name")) : "", std::to_string(value->toInt())};
        }
        return {textOf(value), textOf(value)};
    }

    // Takes the date from the server's clock, not the system's, so a clock set by a test applies
    // here too. The day is counted in UTC.
    std::string today() const {
        const std::time_t now = static_cast<std::time_t>(server_.now());
        std::tm parts{};
        gmtime_r(&now, &parts);
        // The date takes ten characters and a terminating zero, so 16 bytes are enough.
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
        return text;
    }

    DevServer& server_;
    const pf::Value sample_;
    // Mutable because the const methods that read saved_ must lock it as well.
    mutable std::mutex mutex_;
    std::map<std::string, pf::Value> saved_;
};

void installProfileRoutes(DevServer& server) {
    // The saved records live inside this one object, so the routes must share it; an area per
    // route would hide a save from the reads.
    auto area = std::make_shared<ProfileArea>(server);
    server.route("POST", "/v1/[^/]+/user/getregfield", [area](const Request& req, Response& res) { area->fieldList(req, res); });
    server.route("POST", "/v1/[^/]+/user/getuserinfos",
                 [area](const Request& req, Response& res) { area->currentValues(req, res); });
    server.route("POST", "/v1/[^/]+/user/savepersonalinfo",
                 [area](const Request& req, Response& res) { area->save(req, res, false); });
    server.route("POST", "/v1/[^/]+/user/saveusereditinfo",
                 [area](const Request& req, Response& res) { area->save(req, res, true); });
    server.route("POST", "/v1/[^/]+/user/hasuserinfocomplete",
                 [area](const Request& req, Response& res) { area->complete(req, res); });
    server.route("POST", "/v1/[^/]+/user/getdepartments",
                 [area](const Request& req, Response& res) { area->departments(req, res); });
}

const RouteArea profileRoutesArea("profile", &installProfileRoutes);

}  // namespace
}  // namespace devserver
