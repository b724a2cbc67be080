// The completion form as a learner fills it: rows by input kind, every picker with its title and
// list, the mobile number checked as its field is left, "提交" stopped by the first empty field,
// the date flow on both pickers, the saved record, and no way back until the server takes it.
#include <gtest/gtest.h>

#include "app/profile/view/UserInfoAddViewController.h"
#include "app/profile/view/area/AreaPickers.h"
#include "app/profile/view/department/DepartmentPickers.h"
#include "app/profile/view/option/CommonFieldViewController.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Device.h"
#include "platform/framework/Board.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "tests/app/profile/ProfileTestSupport.h"
#include "tests/support/Shots.h"

using namespace profile_test;

namespace {

// Each entry is the field kind, the row title and the input kind. Input kind 1 gives a text field,
// 2 the date flow, 3 an option or area picker, 4 the department picker and 0 a bare title. The
// tests address rows by their position here, so row 6 is "所在机构"; adding or moving an entry shifts
// the indexes in fillEverything and in the expectations.
const std::vector<SampleField> kForm = {
    {1, "手机号码", 1},  {27, "姓名", 1},   {13, "性别", 3},     {12, "出生日期", 2}, {4, "所在地区", 3},
    {11, "政治面貌", 3}, {16, "所在机构", 4}, {26, "流动党员", 3}, {5, "以下选填", 0},  {7, "详细地址", 3},
};

// Runs the real form against canned answers. Its helpers act through taps and typing and then let
// time pass, so a test reads the screen, submitDic or the sent request afterwards. The helpers use
// `form`, so openForm has to come first unless a test builds the form itself.
class CompletionForm : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The last number of a department says whether it has children: 10 opens a further level,
        // 30 is a leaf and can be chosen. The answer is the same for whatever id is asked, which
        // is enough here because the form tests only pick the leaf.
        http->on("POST", path("getdepartments"), StubAnswer::envelope(departmentLevel({{10, "总公司", 2}, {30, "独立机构", 0}})));
    }
    void openForm(const std::vector<SampleField>& fields = kForm) {
        // The answer is registered before the form is opened, since opening is what sends the
        // request for the fields; the 0.2 s at the end lets the rows arrive.
        http->on("POST", path("getregfield"), StubAnswer::envelope(formData(fields)));
        form = pf::fw::makeBoard<UserInfoAddViewController>();
        open(form);
        pass(0.2);
    }
    // The row's cell, the list scrolled only when it is not shown (a scroll would retire the
    // cell of a field being edited).
    pf::ui::TableViewCell& row(int index) {
        if (!form->tableView->cellForRowAtIndexPath({0, index})) {
            form->tableView->scrollToRowAtIndexPath({0, index}, pf::ui::TableViewScrollPosition::Middle, false);
            pass(0.02);
        }
        // Looked up again because the scroll above may just have brought the cell in. The result
        // is dereferenced, so index must be a row the list has.
        return *form->tableView->cellForRowAtIndexPath({0, index});
    }
    // Gives nullptr for a row without a text field, which the title-only row relies on. Callers
    // that type into the result must pass a text row.
    pf::ui::TextField* field(int index) {
        auto found = pf::ui::findViewsByClass(row(index), "TextField");
        return found.empty() ? nullptr : static_cast<pf::ui::TextField*>(found.front());
    }
    // The value label of a picker row (tagged with the field kind).
    std::string value(int index) {
        // The first label is the row's title and the second its value or placeholder. A row with a
        // title alone yields an empty text.
        auto found = pf::ui::findViewsByClass(row(index), "Label");
        return found.size() > 1 ? static_cast<pf::ui::Label*>(found[1])->text() : std::string();
    }
    void submit() {
        pf::ui::tap(*form->navigationView()->m_rightBtn());
        pass(0.1);
    }
    // Taps a row of whichever picker is on top.
    void pick(int index) {
        // A failed assertion here leaves only this helper, not the test that called it, so later
        // steps still run and may report follow-up failures.
        auto* list = dynamic_cast<PickerListViewController*>(top().get());
        ASSERT_NE(list, nullptr) << top()->className();
        tapRow(*list->tableView, index);
        // Covers the move to the next level or back to the form, so that the following pick or
        // check sees the new top controller.
        pass(0.5);
    }
    // Drives the shared sheet, so it fits only system versions on which the form uses that one;
    // with "7.1" the form opens the older sheet instead. The row is tapped first because that sets
    // the sheet up, and the wheel is turned before "确定" because the button reports the wheel's
    // date at that moment.
    void chooseDate(int rowIndex, const char* date) {
        tapRow(*form->tableView, rowIndex);
        pass(0.5);
        DatePickerSheet::getInstance()->curDatePicker()->spinTo(*pf::parseDate(date, "yyyy-MM-dd"));
        pf::ui::AlertCenter::shared().pressButton("确定");
        pass(0.5);
    }
    // Reads the most recent save request, so after a retry it shows the retry's body and not the
    // first one.
    Value sentBody() const { return pf::parseJson(http->last(path("savepersonalinfo")).body).value_or(Value()); }
    // The form filled as far as "提交" needs, through every kind of picker.
    void fillEverything() {
        typeInto(*field(0), "13800000001");
        typeInto(*field(1), "王小明");
        tapRow(*form->tableView, 2);
        pass(0.5);
        pick(1);
        chooseDate(3, "1995-06-07");
        tapRow(*form->tableView, 4);
        pass(0.5);
        // An area takes one pick per level: second province, its first city, that city's first
        // district, giving "河北省 石家庄市 长安区".
        pick(1);
        pick(0);
        pick(0);
        tapRow(*form->tableView, 5);
        pass(0.5);
        pick(0);
        tapRow(*form->tableView, 6);
        pass(0.5);
        // Row 1 of the department list is the leaf with id 30, so a single pick ends this picker.
        pick(1);
        tapRow(*form->tableView, 7);
        pass(0.5);
        // The second option is "否", which is sent as IsMovingPartier false. Rows 8 and 9 stay
        // empty on purpose: "提交" has to pass without them.
        pick(1);
    }

    std::shared_ptr<UserInfoAddViewController> form;
};

// The first learner's view of the form before anything is filled. Both ways back are checked
// apart, the hidden left button and the disabled pan, because either one alone would let a person
// leave.
TEST_F(CompletionForm, RowsFollowTheirInputKindAndThereIsNoWayBack) {
    openForm();
    EXPECT_EQ(form->navigationView()->m_titleLabel()->text(), "完善个人信息");
    EXPECT_EQ(form->navigationView()->m_rightBtn()->titleLabel().text(), "提交");
    EXPECT_EQ(form->navigationView()->m_rightBtn()->tag, 2);
    EXPECT_TRUE(form->navigationView()->m_leftBtn()->hidden());
    EXPECT_FALSE(nav->isLeftPanPopEnabled());
    ASSERT_EQ(form->tableView->numberOfRowsInSection(0), 10);
    ASSERT_NE(field(0), nullptr);
    EXPECT_EQ(field(0)->placeholder, "请填写手机号码");
    EXPECT_EQ(field(0)->tag, 1);
    EXPECT_EQ(value(2), "请填写性别") << "the placeholder while empty";
    EXPECT_EQ(row(2).accessoryType, pf::ui::TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(row(3).accessoryType, pf::ui::TableViewCellAccessoryType::None) << "a date row";
    EXPECT_EQ(row(6).accessoryType, pf::ui::TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(pf::ui::findViewsByClass(row(8), "Label").size(), 1u) << "title only";
    EXPECT_EQ(field(8), nullptr);
    // A hidden button cannot be tapped, so the handler is called directly with 1; the form has to
    // stay on top.
    form->defaultMsgCenter(1);
    pass(0.5);
    EXPECT_EQ(top(), form) << "tag 1 does nothing";
}

// One row and the picker it must open. Empty `rows` has two meanings: for area and department
// kinds no list is compared, and for kind 10 the expected list comes from nationList.
struct PickerCase {
    std::int64_t kind;
    const char* opens;
    const char* title;
    std::vector<std::string> rows;
};

TEST_F(CompletionForm, EveryChoiceRowOpensItsPickerWithItsTitleAndList) {
    const std::vector<PickerCase> cases = {
        {10, "CommonFieldViewController", "民族", {}},
        {11, "CommonFieldViewController", "政治面貌", {"中共党员", "群众"}},
        {13, "CommonFieldViewController", "性别", {"男", "女"}},
        {14, "CommonFieldViewController", "婚姻状况", {"未婚", "已婚", "离异"}},
        {15, "CommonFieldViewController", "文化程度", {"本科", "大专"}},
        {23, "CommonFieldViewController", "个人身份", {"在职职工"}},
        {24, "CommonFieldViewController", "职级", {"科级", "科员"}},
        {26, "CommonFieldViewController", "是否流动党员", {"是", "否"}},
        {4, "ProvInfoViewController", "所在地", {}},
        {9, "ProvInfoViewController", "所在地", {}},
        {16, "DepartmentClassViewController", "所在机构", {}},
    };
    std::vector<SampleField> fields;
    // The row titles are made up, such as "项13", and differ from the picker titles. A picker
    // showing "性别" therefore took its title from the field kind and not from the row.
    for (const auto& c : cases) fields.push_back({c.kind, std::string("项") + std::to_string(c.kind), c.kind == 16 ? 4 : 3});
    openForm(fields);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        tapRow(*form->tableView, static_cast<int>(i));
        pass(0.5);
        // Asserted and not just expected, because the cast below depends on the right controller
        // being on top.
        ASSERT_EQ(top()->className(), c.opens) << c.kind;
        auto* picker = static_cast<BaseViewController*>(top().get());
        EXPECT_EQ(picker->navigationView()->m_titleLabel()->text(), c.title) << c.kind;
        if (auto* options = dynamic_cast<CommonFieldViewController*>(picker)) {
            const auto expected = c.kind == 10 ? PersonalDataFormViewController::nationList() : c.rows;
            EXPECT_EQ(options->dataArray, expected) << c.kind;
            EXPECT_EQ(options->projectFieldType, c.kind);
        }
        // The area and department cases have no dataArray to compare. For areas the kind is
        // checked instead, since 4 and 9 share one controller class and differ by that value
        // alone.
        if (auto* area = dynamic_cast<AreaLevelViewController*>(picker)) {
            EXPECT_EQ(area->ProjectFiledType, c.kind);
        }
        // Returns without choosing anything, so the next row is tapped on a form no picker has
        // changed.
        nav->popToViewController(form.get(), false);
        pass(0.1);
    }
    // The loop compares the picker with nationList itself, which would hold for a wrong list too;
    // the size and last name pin down the list's own content.
    EXPECT_EQ(PersonalDataFormViewController::nationList().size(), 56u);
    EXPECT_EQ(PersonalDataFormViewController::nationList().back(), "基诺族");
}

// Leaving the field is what triggers the check. An accepted number is written to submitDic under
// the row's title, and a rejected one shows a message and leaves the stored value as it was.
TEST_F(CompletionForm, TheMobileNumberIsCheckedWhenItsFieldIsLeft) {
    openForm();
    struct Case {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {{"1380000000", false}, {"23800000001", false}, {"1380000 0001", false},
                          {"+13800000001", false}, {"", false}, {"13800000001", true}};
    for (const auto& c : cases) {
        // A known value is put in first so that "not stored" can be told from "stored as empty";
        // the empty input case would otherwise prove nothing.
        form->submitDic["手机号码"] = "kept";
        typeInto(*field(0), c.typed);
        // Typing into the next field takes the focus from the mobile field and so runs its check.
        typeInto(*field(1), "x");
        EXPECT_EQ(form->submitDic["手机号码"], c.accepted ? c.typed : "kept") << c.typed;
        EXPECT_EQ(shows("输入手机号码不合法"), !c.accepted) << c.typed;
        // Lets the message go before the next round. Without the wait the accepted number, which
        // comes last, would still find the message of the empty input before it.
        pass(3.5);
    }
    // The name field is still being edited after the loop, and its text reaches submitDic when the
    // field is left.
    field(1)->resignFirstResponder();
    EXPECT_EQ(form->submitDic["姓名"], "x") << "any other text passes";
}

// The whole path in one go: an empty form is stopped, a half-filled one is stopped further down,
// and a complete one is sent. The rows are checked from the top, so the message names the first
// gap.
TEST_F(CompletionForm, APersonFillsEveryKindOfRowAndTheServerTakesIt) {
    openForm();
    // The half second of delay keeps the request open long enough to see the progress message:
    // submit lets 0.1 s pass, and the 0.6 s further down carries the clock beyond the answer.
    http->on("POST", path("savepersonalinfo"), StubAnswer::envelope(Value::object({{"IsSuccess", 1}})).after(0.5));
    submit();
    EXPECT_TRUE(shows("请输入手机号码")) << "the first empty field stops it";
    EXPECT_TRUE(http->requestsTo(path("savepersonalinfo")).empty());
    pass(3.5);

    typeInto(*field(0), "13800000001");
    typeInto(*field(1), "王小明");
    tapRow(*form->tableView, 2);
    pass(0.5);
    tc::test::shot(*window, "completion-gender");
    pick(1);
    EXPECT_EQ(top(), form) << "the option list closes itself";
    tc::test::shot(*window, "completion-half-filled");
    // Rows 0 to 2 are filled by now, so the first gap is row 3, the birth date.
    submit();
    EXPECT_TRUE(shows("请输入出生日期"));
    pass(3.5);

    // Starts again from row 0 with the same values, so it also shows that a filled row can be
    // filled once more.
    fillEverything();
    EXPECT_EQ(value(4), "河北省 石家庄市 长安区");
    EXPECT_EQ(value(6), "独立机构");
    submit();
    EXPECT_TRUE(shows("正在提交……"));
    const Value body = sentBody();
    const std::vector<std::pair<const char*, Value>> expected = {
        {"Mobile", Value("13800000001")}, {"RealName", Value("王小明")}, {"Gender", Value("女")},
        {"BirthDate", Value("1995-06-07")}, {"Province", Value("河北省")}, {"City", Value("石家庄市")},
        {"District", Value("长安区")}, {"MaritalStatus", Value(1)}, {"DepartmentId", Value(30)},
        {"IsMovingPartier", Value(false)}, {"Address", Value("")}, {"Tel", Value()}};
    // An absent member is replaced by the text "missing", which keeps it apart from a null one.
    // Tel has no row in kForm and must still be present as null, while Address has a row left
    // blank and is sent as an empty text.
    for (const auto& [member, v] : expected) EXPECT_EQ(body.get(member) ? *body.get(member) : Value("missing"), v) << member;
    pass(0.6);
    EXPECT_TRUE(shows("提交成功"));
    pass(0.5);
    EXPECT_NE(top(), form) << "the form pops itself once the server takes the data";
}

// Three submits meet three answers in order: IsSuccess 0, a failed request, then success. The
// first two must look the same to the learner and keep the form with all it holds.
TEST_F(CompletionForm, ARefusalOrAFailureKeepsEverythingForTheNextSubmit) {
    openForm();
    http->onSequence("POST", path("savepersonalinfo"),
                     {StubAnswer::envelope(Value::object({{"IsSuccess", 0}})), StubAnswer::failure(),
                      StubAnswer::envelope(Value::object({{"IsSuccess", 1}}))});
    fillEverything();
    submit();
    EXPECT_TRUE(shows("提交失败，请重试"));
    EXPECT_EQ(top(), form);
    // The second failure shows the same text as the first, so the first message has to be gone
    // before the next submit for the check to mean anything.
    pass(5);
    submit();
    pass(0.2);
    EXPECT_TRUE(shows("提交失败，请重试"));
    EXPECT_EQ(top(), form);
    pass(5);
    // The test does not leave the name field itself before submitting, so the text typed last has
    // to reach the body all the same.
    typeInto(*field(1), "王大明");
    submit();
    pass(0.2);
    EXPECT_EQ(sentBody().get("RealName")->textOr(), "王大明") << "the latest values";
    EXPECT_EQ(*sentBody().get("DepartmentId"), Value(30)) << "picked values survive the failures";
    EXPECT_EQ(http->requestsTo(path("savepersonalinfo")).size(), 3u);
    pass(0.5);
    EXPECT_NE(top(), form);
}

// With no rows there is no empty field to name, so submitting shows the general failure message
// and sends nothing.
TEST_F(CompletionForm, AFormWithoutFieldsCannotBeSent) {
    openForm({});
    EXPECT_EQ(form->tableView->numberOfRowsInSection(0), 0);
    submit();
    EXPECT_TRUE(shows("提交失败"));
    EXPECT_TRUE(http->requestsTo(path("savepersonalinfo")).empty());
}

// A picker reports its choice with the field kind, not the row it was opened from. Two rows of
// kind 13 cannot be told apart that way, so the value lands under the first title although the
// second row was tapped.
TEST_F(CompletionForm, TwoFieldsOfOneKindTakeAPickedValueUnderTheFirstOnly) {
    openForm({{13, "性别", 3}, {13, "性别（再填）", 3}});
    tapRow(*form->tableView, 1);
    pass(0.5);
    pick(0);
    EXPECT_EQ(form->submitDic["性别"], "男");
    EXPECT_EQ(form->submitDic["性别（再填）"], "");
}

// First a full area is stored, then one without lower levels. Old parts must not survive, or "长安区"
// would remain in the record beside "台湾省".
TEST_F(CompletionForm, AnAreaEndingAtAProvinceClearsCityAndDistrict) {
    openForm({{4, "所在地区", 3}});
    tapRow(*form->tableView, 0);
    pass(0.5);
    pick(1);
    pick(0);
    pick(0);
    EXPECT_EQ(form->traineeModelEntity->District, "长安区");
    tapRow(*form->tableView, 0);
    pass(0.5);
    // This province has no cities to ask for, so one pick ends the picker and returns to the form.
    pick(3);
    EXPECT_EQ(top(), form);
    EXPECT_EQ(value(0), "台湾省");
    EXPECT_EQ(form->traineeModelEntity->Province, "台湾省");
    EXPECT_FALSE(form->traineeModelEntity->City);
    EXPECT_FALSE(form->traineeModelEntity->District);
}

// Kinds 4 and 9 use the same area picker. Kind 4 fills Province, City and District, whereas 9
// fills CensusRegister with its text alone, so choosing the second must not overwrite the first.
TEST_F(CompletionForm, TheCensusRegisterKeepsItsTextAndLeavesTheAreaAlone) {
    openForm({{4, "所在地区", 3}, {9, "户籍", 3}});
    tapRow(*form->tableView, 0);
    pass(0.5);
    pick(1);
    pick(1);
    pick(0);
    tapRow(*form->tableView, 1);
    pass(0.5);
    pick(3);
    EXPECT_EQ(value(0), "河北省 保定市 竞秀区");
    EXPECT_EQ(value(1), "台湾省");
    http->on("POST", path("savepersonalinfo"), StubAnswer::envelope(Value::object({{"IsSuccess", 1}})));
    submit();
    // The sent body is checked as well as the labels, since both rows could look right while the
    // record behind them was changed.
    EXPECT_EQ(*sentBody().get("Province"), Value("河北省"));
    EXPECT_EQ(*sentBody().get("District"), Value("竞秀区"));
    EXPECT_EQ(*sentBody().get("CensusRegister"), Value("台湾省"));
}

// Opening a date row stores the list's offset and scrolls the row up; closing the sheet scrolls
// back. This is run for both sheets and for both of their buttons.
TEST_F(CompletionForm, TheDateFlowOnBothPickersRestoresTheOffset) {
    std::vector<SampleField> fields;
    // The titles are numbered because submitDic is keyed by title. Thirty rows make the list long
    // enough to scroll, with the date row at 14.
    for (int i = 0; i < 30; ++i) fields.push_back({7, "地址" + std::to_string(i), 1});
    fields[14] = {12, "出生日期", 2};
    struct Case {
        const char* system;
        bool confirm;
        std::string stored;
    };
    // On "7.1" the wheel is not turned, so confirming stores 2014-01-01, the date that sheet opens
    // on. Cancelling leaves the entry empty on both.
    const Case cases[] = {{"10.2", true, "2001-02-03"}, {"10.2", false, ""}, {"7.1", true, "2014-01-01"}, {"7.1", false, ""}};
    for (const auto& c : cases) {
        pf::Device::current().setSystemVersion(c.system);
        openForm(fields);
        form->tableView->setContentOffset({0, 200});
        pass(0.05);
        // The cell is tapped where it stands, because the offset must still be 200 when the form
        // stores it.
        pf::ui::tap(*form->tableView->cellForRowAtIndexPath({0, 14}));
        pass(0.6);
        EXPECT_EQ(form->dateScrollY, 200) << c.system;
        // Row 14 begins at 14 * 44 = 616, so the list stops at 610 and leaves 6 points above the
        // row.
        EXPECT_EQ(form->tableView->contentOffset().y, 14 * 44 - 6) << "the row moves near the top";
        if (std::string(c.system) == "10.2") {
            tc::test::shot(*window, "completion-date-sheet");
            DatePickerSheet::getInstance()->curDatePicker()->spinTo(*pf::parseDate("2001-02-03", "yyyy-MM-dd"));
            pf::ui::AlertCenter::shared().pressButton(c.confirm ? "确定" : "取消");
        } else {
            tc::test::shot(*window, "completion-date-older");
            // The older sheet has its buttons in a bar of its own, so they are found by their text
            // in the alert window instead of being pressed as alert buttons.
            auto found = pf::ui::findViewsByText(pf::ui::AlertCenter::shared().alertWindow(), c.confirm ? "完成" : "取消");
            ASSERT_FALSE(found.empty());
            pf::ui::tap(*found.front());
        }
        pass(0.5);
        EXPECT_EQ(form->tableView->contentOffset().y, 200) << c.system;
        EXPECT_EQ(form->submitDic["出生日期"], c.stored) << c.system << (c.confirm ? " confirmed" : " cancelled");
        // Takes this round's form off the window before the next round opens another with a
        // different system version.
        window->setRootViewController(nullptr);
        pass(0.5);
    }
}

// The form is built by hand because openForm would register an answer that succeeds. The first
// request fails and shows the empty view, and the tap on it sends the second, which brings the ten
// rows.
TEST_F(CompletionForm, AFailedFieldListShowsItsViewAndATapLoadsTheRows) {
    http->onSequence("POST", path("getregfield"), {StubAnswer::failure(), StubAnswer::envelope(formData(kForm))});
    form = pf::fw::makeBoard<UserInfoAddViewController>();
    open(form);
    pass(0.2);
    EXPECT_FALSE(form->emptyView()->hidden());
    EXPECT_TRUE(shows("获取个人信息失败,点击重新加载"));
    pf::ui::tap(*form->emptyView());
    pass(0.3);
    EXPECT_TRUE(form->emptyView()->hidden());
    EXPECT_FALSE(shows("获取个人信息失败"));
    EXPECT_EQ(form->tableView->numberOfRowsInSection(0), 10);
}

TEST_F(CompletionForm, TheKeyboardsHeightIsAddedAndRemovedOnce) {
    openForm();
    // Measured before any typing, as it is the height the list must return to.
    const double before = form->tableView->contentSize().height;
    typeInto(*field(0), "1");
    // Moves from one field to another with the keyboard still up. With a keyboard of height h the
    // content must be `before + h`, not `before + 2h`.
    typeInto(*field(1), "2");
    EXPECT_EQ(form->tableView->contentSize().height, before + pf::ui::Keyboard::shared().frame().size.height);
    field(1)->resignFirstResponder();
    pass(0.5);
    EXPECT_EQ(form->tableView->contentSize().height, before);
}

}  // namespace
