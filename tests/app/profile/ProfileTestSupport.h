#pragma once
// The ground of the personal-data tests: the start-up screen world (phone 320 x 568 on system
// 10.2, manual clock, the HTTP stub, the source bundle), project 37, a signed-in learner, small
// sample answers of the field, current-value and department requests, and the helpers a person's
// steps need: show a screen in a navigation stack, tap a row, type into a field, let time pass.
#include <memory>
#include <string>
#include <vector>

#include "app/service/config/AppConfig.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/support/startup/StartupFixture.h"

namespace profile_test {

using pf::Value;
using pf::net::StubAnswer;

// One field of a sample form: kind, name, input kind, and for the current values shown text,
// stored value, required and editable.
struct SampleField {
    std::int64_t kind;
    std::string name;
    std::int64_t textType;
    std::string infoTitle = "";
    std::string infoValue = "";
    bool required = false;
    bool editable = true;
};

inline Value fieldJson(const SampleField& f) {
    return Value::object({{"ProjectFieldType", f.kind}, {"FieldName", f.name}, {"TextType", f.textType},
                          {"PlaceHolder", "请填写" + f.name}, {"InfoTitle", f.infoTitle}, {"InfoValue", f.infoValue},
                          {"IsRequired", f.required ? 1 : 0}, {"EditEnable", f.editable ? 1 : 0}});
}

inline Value optionList(std::initializer_list<std::pair<std::int64_t, const char*>> options) {
    pf::ValueList list;
    for (const auto& [id, name] : options) list.push_back(Value::object({{"Id", id}, {"Name", name}}));
    return Value(list);
}

// The answer data of the field or current-value request with these fields and the sample lists.
inline Value formData(const std::vector<SampleField>& fields) {
    pf::ValueList list;
    for (const auto& f : fields) list.push_back(fieldJson(f));
    return Value::object({{"RealName", "李学员"},
                          {"EditEnable", 1},
                          {"ProjectOptionalFieldList", Value(list)},
                          {"MaritalStatusList", optionList({{1, "中共党员"}, {3, "群众"}})},
                          {"EducationList", optionList({{13, "本科"}, {12, "大专"}})},
                          {"PersonIdentityList", optionList({{21, "在职职工"}})},
                          {"ProfessionalLevelList", optionList({{32, "科级"}, {31, "科员"}})}});
}

// A level of the organisation tree: id, name, number of children.
inline Value departmentLevel(std::initializer_list<std::tuple<std::int64_t, const char*, std::int64_t>> rows) {
    pf::ValueList list;
    for (const auto& [id, name, children] : rows)
        list.push_back(Value::object({{"Id", id}, {"Name", name}, {"ChildCount", children}}));
    return Value::object({{"Departments", Value(list)}});
}

class ProfileFixture : public startup_test::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().httpUrlBase = "http://server";
        signInAs("learner");
    }

    static std::string path(const std::string& action) { return "/v1/37/user/" + action; }

    // A navigation stack with a plain screen at its bottom and `screen` pushed on it.
    std::shared_ptr<pf::ui::NavigationController> open(const std::shared_ptr<pf::ui::ViewController>& screen);
    std::shared_ptr<pf::ui::ViewController> top() const { return nav ? nav->topViewController() : nullptr; }

    // A person's steps: a tap on a row (scrolled into view when it is not shown), typing into a
    // field (its old text deleted first).
    void tapRow(pf::ui::TableView& table, int row);
    static void typeInto(pf::ui::TextField& field, const std::string& text);
    // The texts the window shows.
    std::vector<std::string> texts() const { return pf::ui::visibleTexts(*window); }
    bool shows(const std::string& text) const;
    // The user information of the last post of the name, or null.
    static Value lastPost(const std::string& name);

    std::shared_ptr<pf::ui::NavigationController> nav;
};

}  // namespace profile_test
