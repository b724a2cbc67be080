// The edit form as the personal information screen opens it: the current values and the required
// marks, only required fields blocking, the record sent from the current values (ids for the
// choice kinds, the area text split), a new pick winning, the server's reason, and back.
#include <gtest/gtest.h>

#include "app/profile/model/field/PersonalDataModels.h"
#include "app/profile/view/PickerListViewController.h"
#include "app/profile/view/form/PersonalInfoEditViewController.h"
#include "platform/framework/Board.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/app/profile/ProfileTestSupport.h"
#include "tests/support/Shots.h"

using namespace profile_test;

namespace {

// The columns are field id, name, kind, shown text, id text and the required flag. The position in
// this list is the row index the tests use: 0 is the mobile number, 1 the address, 2 the area, 7
// the level with no value. Moving or adding an entry shifts those indices and the marks expected
// below.
const std::vector<SampleField> kCurrent = {
    {1, "手机号码", 1, "13800000001", "", true},
    {7, "详细地址", 1, "学院路 1 号", "", false},
    {4, "所在地区", 3, "河北省 石家庄市 长安区", "河北省 石家庄市 长安区", false},
    {11, "政治面貌", 3, "群众", "3", true},
    {15, "文化程度", 3, "本科", "13", false},
    {16, "所在机构", 4, "市场部", "32", true},
    {23, "个人身份", 3, "在职职工", "21", false},
    {24, "职级", 3, "", "", false},
    {12, "出生日期", 2, "1990-05-01", "", false},
};

// Builds the form on a record that went through the real request and parsing, then drives it
// through its rows and navigation buttons and reads the outcome from the stubbed server's last
// request.
class EditForm : public ProfileFixture {
protected:
    // The edit record as the personal information screen hands it over: from the current values.
    void openForm(const std::vector<SampleField>& fields = kCurrent) {
        // The answer has to be registered before the request goes out, and the short pass lets it
        // arrive. Without that wait the form would be given a record not yet filled.
        http->on("POST", path("getuserinfos"), StubAnswer::envelope(formData(fields)));
        auto values = ZTDataModel::modelWithObserver<UserInfoEditModel>(nullptr);
        values->getUserInfoEdit();
        pass(0.1);
        form = pf::fw::makeBoard<PersonalInfoEditViewController>();
        form->setEntity(values->editEntity);
        open(form);
    }
    // The cell is dereferenced at once, so the row must be on screen. A row scrolled out of view
    // has no cell.
    pf::ui::TableViewCell& row(int index) { return *form->tableView->cellForRowAtIndexPath({0, index}); }
    // Gives null for a row without a text field, such as a choice row, so pass it indices of typed
    // rows only.
    pf::ui::TextField* field(int index) {
        auto found = pf::ui::findViewsByClass(row(index), "TextField");
        return found.empty() ? nullptr : static_cast<pf::ui::TextField*>(found.front());
    }
    // The second label found in the cell is taken as the value. A cell with fewer than two labels
    // also gives an empty string, so an empty result alone does not prove that a value label
    // exists.
    std::string value(int index) {
        auto found = pf::ui::findViewsByClass(row(index), "Label");
        return found.size() > 1 ? static_cast<pf::ui::Label*>(found[1])->text() : std::string();
    }
    bool marked(int index) {
        auto marks = pf::ui::findViewsByClass(row(index), "ImageView");
        return !marks.empty() && !marks.front()->hidden();
    }
    void submit() {
        pf::ui::tap(*form->navigationView()->m_rightBtn());
        pass(0.1);
    }
    // An absent member comes back as the text "missing", while a member sent as JSON null comes
    // back as an empty Value. Comparing with Value() therefore proves that the member was in the
    // body and null.
    Value sent(const char* member) const {
        auto body = pf::parseJson(http->last(path("saveusereditinfo")).body);
        const Value* v = body ? body->get(member) : nullptr;
        return v ? *v : Value("missing");
    }
    std::shared_ptr<PersonalInfoEditViewController> form;
};

TEST_F(EditForm, TheRowsShowTheCurrentValuesAndTheRequiredMarks) {
    openForm();
    tc::test::shot(*window, "edit-form");
    EXPECT_EQ(form->navigationView()->m_titleLabel()->text(), "编辑个人信息");
    EXPECT_FALSE(form->navigationView()->m_leftBtn()->hidden());
    EXPECT_EQ(form->navigationView()->m_leftBtn()->tag, 1);
    EXPECT_EQ(form->navigationView()->m_rightBtn()->tag, 2);
    EXPECT_EQ(field(0)->text(), "13800000001");
    EXPECT_EQ(value(2), "河北省 石家庄市 长安区");
    EXPECT_EQ(value(7), "") << "no placeholder on an empty value";
    // The true entries stand at 0, 3 and 5, the rows whose entries in kCurrent have the required
    // flag set.
    const bool marks[] = {true, false, false, true, false, true, false, false, false};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(marked(i), marks[i]) << i;
}

TEST_F(EditForm, SubmittingAtOnceSendsTheCurrentValuesWithTheirIds) {
    openForm();
    http->on("POST", path("saveusereditinfo"), StubAnswer::envelope(Value::object({{"IsSuccess", 1}, {"Message", ""}})));
    submit();
    // The area text is split at its spaces into three members. The choice kinds send their id text
    // as a number, "3" becoming 3, and the level without a value sends 0. Gender has no row in
    // this form, so it goes out as null.
    const std::vector<std::pair<const char*, Value>> expected = {
        {"Mobile", Value("13800000001")}, {"Address", Value("学院路 1 号")}, {"Province", Value("河北省")},
        {"City", Value("石家庄市")}, {"District", Value("长安区")}, {"MaritalStatus", Value(3)},
        {"Education", Value(13)}, {"DepartmentId", Value(32)}, {"PersonIdentity", Value(21)},
        {"ProfessionalLevel", Value(0)}, {"BirthDate", Value("1990-05-01")}, {"Gender", Value()}};
    for (const auto& [member, v] : expected) EXPECT_EQ(sent(member), v) << member;
    pass(0.1);
    EXPECT_TRUE(shows("提交成功"));
    // The tip comes up while the form is still open, and the form leaves the stack a little later,
    // so the two are checked at different times.
    pass(0.5);
    EXPECT_NE(top(), form);
}

TEST_F(EditForm, AnAreaOfOneNameLeavesCityAndDistrictOut) {
    // With no space in the text the whole of it is the province. The other two members stay in the
    // body as null.
    openForm({{4, "所在地区", 3, "台湾省", "", false}});
    http->on("POST", path("saveusereditinfo"), StubAnswer::envelope(Value::object({{"IsSuccess", 1}})));
    submit();
    EXPECT_EQ(sent("Province"), Value("台湾省"));
    EXPECT_EQ(sent("City"), Value());
    EXPECT_EQ(sent("District"), Value());
}

TEST_F(EditForm, OnlyRequiredFieldsBlockAndANewPickWinsOverTheCurrentId) {
    openForm({{27, "姓名", 1, "李学员", "", true}, {7, "详细地址", 1, "学院路 1 号", "", false}, {11, "政治面貌", 3, "群众", "3", true}});
    http->on("POST", path("saveusereditinfo"), StubAnswer::envelope(Value::object({{"IsSuccess", 1}})));
    // Both typed fields are emptied, but only the required name gives a tip and holds the request
    // back.
    typeInto(*field(1), "");
    typeInto(*field(0), "");
    submit();
    EXPECT_TRUE(shows("请输入姓名"));
    EXPECT_TRUE(http->requestsTo(path("saveusereditinfo")).empty());
    // Gives the tip time to go before the rows are used again.
    pass(3.5);
    typeInto(*field(0), "李同学");
    tapRow(*form->tableView, 2);
    pass(0.5);
    auto* picker = dynamic_cast<PickerListViewController*>(top().get());
    ASSERT_NE(picker, nullptr);
    // The first option has id 1, while the record came with id 3, so the number sent later tells
    // which of the two won.
    tapRow(*picker->tableView, 0);
    pass(0.5);
    EXPECT_EQ(value(2), "中共党员");
    submit();
    EXPECT_EQ(sent("RealName"), Value("李同学"));
    EXPECT_EQ(sent("Address"), Value("")) << "an optional field goes out empty";
    EXPECT_EQ(sent("MaritalStatus"), Value(1)) << "the picked id, not the current one";
}

TEST_F(EditForm, AnInvalidMobileNumberKeepsTheFormerValue) {
    openForm();
    http->on("POST", path("saveusereditinfo"), StubAnswer::envelope(Value::object({{"IsSuccess", 1}})));
    // The number is checked once editing moves on to another field, so typing into the address is
    // what brings the tip up. A rejected text never reaches the record, which is why the submit
    // below still passes the required check and sends the old number.
    typeInto(*field(0), "");
    typeInto(*field(1), "学院路 2 号");
    EXPECT_TRUE(shows("输入手机号码不合法")) << "emptied";
    typeInto(*field(0), "12345");
    typeInto(*field(1), "学院路 2 号");
    submit();
    EXPECT_EQ(sent("Mobile"), Value("13800000001"));
    EXPECT_EQ(sent("Address"), Value("学院路 2 号"));
}

TEST_F(EditForm, ARefusalShowsTheServersReasonAndAFailureTheFormsOwn) {
    openForm();
    // The first answer arrives properly but carries a refusal with a reason; the second is a
    // failed request with no reason to show, so the form falls back on its own text.
    http->onSequence("POST", path("saveusereditinfo"),
                     {StubAnswer::envelope(Value::object({{"IsSuccess", 0}, {"Message", "出生日期不能晚于今天"}})),
                      StubAnswer::failure()});
    submit();
    EXPECT_TRUE(shows("出生日期不能晚于今天"));
    EXPECT_EQ(top(), form);
    // Lets the first tip go, so that the second one is what the next check finds.
    pass(5);
    submit();
    EXPECT_TRUE(shows("提交失败，请重试"));
    EXPECT_EQ(top(), form);
}

TEST_F(EditForm, AFieldScrolledAwayWhileEditedIsStillLeftAndKept) {
    std::vector<SampleField> fields = {{1, "手机号码", 1, "13800000001", "", true}};
    // One mobile row and eighteen fillers take indices 0 to 18, which puts the address at 19, far
    // enough down for the first cell to be given up.
    for (int i = 0; i < 18; ++i) fields.push_back({28 + i, "说明" + std::to_string(i), 0});
    fields.push_back({7, "详细地址", 1});
    openForm(fields);
    http->on("POST", path("saveusereditinfo"), StubAnswer::envelope(Value::object({{"IsSuccess", 1}})));
    typeInto(*field(0), "13900000009");
    // Scrolling takes the edited cell away without another field having been tapped. The typed
    // number must be stored at that point, because the text field that held it is gone by the time
    // of the submit.
    form->tableView->scrollToRowAtIndexPath({0, 19}, pf::ui::TableViewScrollPosition::Bottom, false);
    pass(0.05);
    ASSERT_EQ(form->tableView->cellForRowAtIndexPath({0, 0}), nullptr) << "the mobile row's cell is retired";
    ASSERT_NE(field(19), nullptr);
    typeInto(*field(19), "远处");
    submit();
    EXPECT_EQ(sent("Mobile"), Value("13900000009"));
    EXPECT_EQ(sent("Address"), Value("远处"));
}

TEST_F(EditForm, BackDropsTheChangesAndSendsNothing) {
    openForm();
    // The text is changed first, so that leaving the form has something to lose.
    typeInto(*field(1), "别处");
    pf::ui::tap(*form->navigationView()->m_leftBtn());
    pass(0.5);
    EXPECT_NE(top(), form);
    EXPECT_TRUE(http->requestsTo(path("saveusereditinfo")).empty());
}

}  // namespace
