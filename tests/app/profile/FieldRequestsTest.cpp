// The personal-data requests: the field and current-value lists in server order (with the
// editable split and no doubling on a second success), the department levels, and the two saves
// with their JSON body, headers, token and answers.
#include <gtest/gtest.h>

#include "app/account/ZAVIRO.h"
#include "app/profile/model/field/PersonalDataModels.h"
#include "app/profile/model/field/UserInfoSaveModel.h"
#include "platform/foundation/Log.h"
#include "tests/app/profile/ProfileTestSupport.h"

using namespace profile_test;

namespace {

// Runs the request models without any screen. Each test starts a request, lets the stubbed answer
// arrive with pass, and then reads the model's own members.
class FieldRequests : public ProfileFixture {
protected:
    template <class T>
    std::shared_ptr<T> projectModel() {
        // There is no observer to be told of the answer, so the results can be read only after
        // time has passed.
        return ZTDataModel::modelWithObserver<T>(nullptr);
    }
    // A field without a name turns into an empty string instead of being skipped, so it still
    // shows up as a difference in the comparison.
    static std::vector<std::string> names(const FieldList& fields) {
        std::vector<std::string> out;
        for (const auto& f : fields) out.push_back(f->FieldName.value_or(""));
        return out;
    }
    // A missing id becomes -1, so it cannot be mistaken for one of the expected ids.
    static std::vector<std::int64_t> ids(const OptionList& options) {
        std::vector<std::int64_t> out;
        for (const auto& o : options) out.push_back(o->Id.value_or(-1));
        return out;
    }
};

TEST_F(FieldRequests, TheFieldListKeepsServerOrderAndASecondSuccessDoesNotDoubleIt) {
    http->on("POST", path("getregfield"),
             StubAnswer::envelope(formData({{1, "手机号码", 1}, {13, "性别", 3}, {12, "出生日期", 2}})));
    auto model = projectModel<UserInfoFieldModel>();
    EXPECT_TRUE(model->entity->fields().empty()) << "five empty lists before any answer";
    model->getUserInfoField();
    pass(0.1);
    // The same model asks again and gets the same three fields. Appending them would give six
    // names, so the comparison below also proves that the lists were replaced.
    model->getUserInfoField();
    pass(0.1);
    EXPECT_EQ(names(model->entity->fields()), (std::vector<std::string>{"手机号码", "性别", "出生日期"}));
    EXPECT_EQ(ids(model->entity->maritalList()), (std::vector<std::int64_t>{1, 3}));
    // 32 before 31 shows that the options keep the server's order and are not sorted by id.
    EXPECT_EQ(ids(model->entity->professionalLevelList()), (std::vector<std::int64_t>{32, 31}));
    EXPECT_EQ(model->entity->RealName, "李学员");
    // Collects the parameter names in the order they were sent, so an extra parameter or a changed
    // order fails the comparison.
    std::vector<std::string> sentNames;
    for (const auto& [name, value] : http->last(path("getregfield")).form) sentNames.push_back(name);
    EXPECT_EQ(sentNames, (std::vector<std::string>{"accessToken", "version"})) << "no paging fields";
}

TEST_F(FieldRequests, AFailedFieldRequestLeavesTheListsAsTheyWere) {
    // The first request fills the list and the second fails. A model that cleared its lists when
    // asking, and not when a success arrives, would end up empty here.
    http->onSequence("POST", path("getregfield"),
                     {StubAnswer::envelope(formData({{1, "手机号码", 1}})), StubAnswer::failure()});
    auto model = projectModel<UserInfoFieldModel>();
    model->getUserInfoField();
    pass(0.1);
    model->getUserInfoField();
    pass(0.1);
    EXPECT_EQ(names(model->entity->fields()), (std::vector<std::string>{"手机号码"}));
}

TEST_F(FieldRequests, CurrentValuesListEveryItemButHandOnlyTheEditableOnes) {
    // The last column tells whether the item may be edited. The name is closed to editing, so it
    // belongs to the information record but not to the edit record.
    http->on("POST", path("getuserinfos"),
             StubAnswer::envelope(formData({{27, "姓名", 1, "李学员", "", true, false},
                                            {1, "手机号码", 1, "13800000001", "", true, true},
                                            {11, "政治面貌", 3, "群众", "3", false, true}})));
    auto model = projectModel<UserInfoEditModel>();
    model->getUserInfoEdit();
    pass(0.1);
    // Asked twice because this answer fills two records, and neither may hold its items double.
    model->getUserInfoEdit();
    pass(0.1);
    EXPECT_EQ(names(model->infoEntity->fields()), (std::vector<std::string>{"姓名", "手机号码", "政治面貌"}));
    EXPECT_EQ(names(model->editEntity->fields()), (std::vector<std::string>{"手机号码", "政治面貌"}));
    EXPECT_TRUE(model->infoEntity->maritalList().empty()) << "the option lists go to the edit record only";
    EXPECT_EQ(ids(model->editEntity->educationList()), (std::vector<std::int64_t>{13, 12}));
    EXPECT_EQ(model->editEntity->EditEnable, 1);
    // Index 1 of the edit record is the third item sent, since the name was left out. InfoValue
    // holds the option's id text and not the shown text.
    EXPECT_EQ(model->editEntity->fields()[1]->InfoValue, "3");
}

TEST_F(FieldRequests, DepartmentLevelsAskByIdAndTheTopWithAnEmptyOne) {
    // The third column is the number of children: 2 makes the first department one that can be
    // opened, 0 makes the second a last level.
    http->on("POST", path("getdepartments"), StubAnswer::envelope(departmentLevel({{10, "总公司", 2}, {30, "独立机构", 0}})));
    auto model = projectModel<UserDepartmentModel>();
    // No id stands for the top level and is sent as an empty text, while a given id is sent as its
    // decimal digits.
    model->getDeparmentById(std::nullopt);
    pass(0.1);
    EXPECT_EQ(http->last(path("getdepartments")).formValue("departmentId"), "");
    model->getDeparmentById(10);
    pass(0.1);
    EXPECT_EQ(http->last(path("getdepartments")).formValue("departmentId"), "10");
    ASSERT_EQ(model->deparmentsData.size(), 2u) << "a second success replaces the level";
    EXPECT_EQ(model->deparmentsData[0]->Name, "总公司");
    EXPECT_TRUE(model->deparmentsData[0]->hasChildren());
    EXPECT_FALSE(model->deparmentsData[1]->hasChildren());
}

class Saves : public FieldRequests {
protected:
    // A record with a single member set, so the other members checked in the body must come out as
    // null.
    static TraineeModelEntity onlyMobile() {
        TraineeModelEntity record;
        record.Mobile = "13800000001";
        return record;
    }
};

TEST_F(Saves, TheBodyCarriesAllMembersWithTheirTypes) {
    // The name goes into the failure messages, and expected lists just the members worth checking;
    // the total number of members is checked separately.
    struct Case {
        const char* name;
        TraineeModelEntity record;
        std::vector<std::pair<std::string, Value>> expected;
    };
    TraineeModelEntity full = onlyMobile();
    full.Province = "北京市";
    full.MaritalStatus = 1;
    full.DepartmentId = 311;
    // This number is sent as a boolean: 0 becomes false, 1 becomes true, and an unset member stays
    // null. Losing the difference between 0 and unset would turn "not answered" into "no".
    full.IsMovingPartier = 0;
    TraineeModelEntity moving;
    moving.IsMovingPartier = 1;
    const std::vector<Case> cases = {
        {"only the mobile", onlyMobile(), {{"Mobile", Value("13800000001")}, {"Tel", Value()}, {"IsMovingPartier", Value()}}},
        {"texts, numbers and 否", full,
         {{"Province", Value("北京市")}, {"MaritalStatus", Value(1)}, {"DepartmentId", Value(311)},
          {"IsMovingPartier", Value(false)}, {"Education", Value()}}},
        {"是", moving, {{"IsMovingPartier", Value(true)}, {"Mobile", Value()}}},
    };
    http->on("POST", path("savepersonalinfo"), StubAnswer::envelope(Value::object({{"IsSuccess", 1}})));
    auto save = pf::fw::Model::modelWithObserver<UserInfoSaveModel>(nullptr);
    for (const auto& c : cases) {
        save->savePersonalInfo(c.record);
        pass(0.1);
        const auto& sent = http->last(path("savepersonalinfo"));
        const auto body = pf::parseJson(sent.body);
        ASSERT_TRUE(body && body->objectValue()) << c.name;
        // The records set one member or five, yet the count stays the same. Unset members are
        // therefore sent as null and not left out.
        EXPECT_EQ(body->objectValue()->size(), 27u) << c.name;
        for (const auto& [member, value] : c.expected) {
            const Value* got = body->get(member);
            ASSERT_NE(got, nullptr) << c.name << " " << member;
            EXPECT_EQ(*got, value) << c.name << " " << member;
            // The kind is compared besides the value, so that a number sent in place of a boolean
            // is caught however equality treats the two.
            EXPECT_EQ(got->kind(), value.kind()) << c.name << " " << member;
        }
        // The record travels in the JSON body alone, with nothing in the form parameters.
        EXPECT_TRUE(sent.form.empty()) << c.name;
        EXPECT_EQ(sent.header("Content-Type"), "application/json;encoding=utf-8");
        EXPECT_EQ(sent.header("Accept"), "application/json");
    }
    ASSERT_TRUE(save->result) << http->last(path("savepersonalinfo")).url;
    EXPECT_EQ(save->result->IsSuccess, 1);
}

TEST_F(Saves, TheTokenIsReadAtSendTimeAndEncodedAndNeverLogged) {
    // The capture has to exist before the request is made, or lines logged while sending would be
    // missed.
    pf::DebugSinkCapture log;
    http->on("POST", path("saveusereditinfo"), StubAnswer::envelope(Value::object({{"IsSuccess", 1}})));
    auto save = pf::fw::Model::modelWithObserver<UserInfoSaveEditModel>(nullptr);
    // The token is set after the model was made. A model that took the token when it was built
    // would send an older one.
    ZAVIRO::setAccessToken(std::string("new&token=1"), std::string("r"), std::string("0"), std::string("7200"),
                           std::string("1"));
    save->saveEditInfo(onlyMobile());
    pass(0.1);
    const auto& sent = http->last(path("saveusereditinfo"));
    // The ampersand and the equals sign in the token are the point: put into the address unencoded
    // they would be read as a second parameter, token=1.
    EXPECT_EQ(sent.query, (pf::net::Pairs{{"accessToken", "new&token=1"}})) << "one parameter, whatever the token holds";
    EXPECT_EQ(log.text().find("new&token"), std::string::npos);
    // %26 is the encoded ampersand, so a logged request address would be found as well as the
    // plain token.
    EXPECT_EQ(log.text().find("new%26token"), std::string::npos);
}

TEST_F(Saves, TheEditSaveKeepsTheServersReasonAlsoOnAFailure) {
    // Three outcomes in turn: a successful envelope whose record says no, an envelope with error
    // code 7 that still carries a record, and a request that fails altogether.
    http->onSequence("POST", path("saveusereditinfo"),
                     {StubAnswer::envelope(Value::object({{"IsSuccess", 0}, {"Message", "出生日期不能晚于今天"}})),
                      StubAnswer::envelope(Value::object({{"IsSuccess", 0}, {"Message", "稍后再试"}}), 7, "busy"),
                      StubAnswer::failure()});
    auto edit = pf::fw::Model::modelWithObserver<UserInfoSaveEditModel>(nullptr);
    edit->saveEditInfo(onlyMobile());
    pass(0.1);
    ASSERT_TRUE(edit->result);
    EXPECT_EQ(edit->result->Message, "出生日期不能晚于今天");
    edit->saveEditInfo(onlyMobile());
    pass(0.1);
    ASSERT_TRUE(edit->result) << "a refused envelope still gives its record";
    EXPECT_EQ(edit->result->Message, "稍后再试");
    edit->saveEditInfo(onlyMobile());
    pass(0.1);
    // The same model held a record from the second answer, so an empty result shows that a failure
    // clears the former one. Otherwise an old reason could be shown for a new failure.
    EXPECT_FALSE(edit->result) << "no answer, no record";

    http->on("POST", path("savepersonalinfo"), StubAnswer::failure());
    auto complete = pf::fw::Model::modelWithObserver<UserInfoSaveModel>(nullptr);
    complete->savePersonalInfo(onlyMobile());
    pass(0.1);
    EXPECT_FALSE(complete->result) << "the completion save takes a result only from a success";
}

}  // namespace
