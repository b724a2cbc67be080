// End to end: the personal-data forms against the devserver's profile area. The incomplete sample
// learner fills the completion form through every kind of picker and saves it, after which the
// server reports the data complete; the edit form then shows the saved values, and one change is
// saved and read back.
#include <gtest/gtest.h>

#include <map>

#include "app/profile/model/UserInfoCompleteModel.h"
#include "app/profile/model/field/PersonalDataModels.h"
#include "app/profile/model/field/UserInfoSaveModel.h"
#include "app/profile/view/PickerListViewController.h"
#include "app/profile/view/UserInfoAddViewController.h"
#include "app/profile/view/date/DatePickerSheet.h"
#include "app/profile/view/form/PersonalInfoEditViewController.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/Board.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

// The forms are pushed on a navigation controller with a plain base screen as root, and the
// pickers open on top of them. The helpers rely on this: the top screen tells them whether a
// picker is ready, and the tests see that a form was accepted when it is no longer on top.
class ProfileFormsE2E : public tc::test::QAWindowWorld {
protected:
    void SetUp() override {
        QAWindowWorld::SetUp();
        nav = pf::ui::make<pf::ui::NavigationController>(pf::fw::makeBoard<BaseViewController>());
        window->setRootViewController(nav);
    }
    void TearDown() override {
        // The date sheet is a shared instance that outlives the test, so it is given a fresh
        // picker and an empty second argument. Otherwise it would carry this test's picker into
        // the next one.
        DatePickerSheet::getInstance()->initializationWithDatePicker(pf::ui::make<pf::ui::DatePicker>(), {});
        QAWindowWorld::TearDown();
    }
    // Asks with a new model each time, so an earlier answer cannot satisfy the wait. EXPECT is
    // used because a fatal assertion cannot return from a function with a value; after a timeout
    // the failure is recorded and the method returns false. An answer without a Result also counts
    // as incomplete.
    bool infoComplete() {
        auto check = ZTDataModel::modelWithObserver<UserInfoCompleteModel>(nullptr);
        check->checkUserInfo();
        EXPECT_TRUE(waitFor([&] { return check->result() != nullptr; }));
        return check->result() && check->result()->Result.value_or(0) != 0;
    }
    // Reads the values back from the server with a new model. The wait ends when infoEntity has
    // fields, so an answer with an empty field list would count as a timeout.
    std::shared_ptr<UserInfoEditEntity> currentValues() {
        auto values = ZTDataModel::modelWithObserver<UserInfoEditModel>(nullptr);
        values->getUserInfoEdit();
        EXPECT_TRUE(waitFor([&] { return !values->infoEntity->fields().empty(); }));
        return values->editEntity;
    }
    static void settle(double seconds = 0.5) { pf::RunLoop::main().runFor(seconds); }

    // The row's cell, the list scrolled first when the row is not wholly shown.
    pf::ui::TableViewCell* row(pf::ui::TableView& table, int index) {
        // The bounds move with scrolling, so they can be compared directly with the row's
        // rectangle. With bounds from 100 to 700, a row from 680 to 730 is cut off at the bottom
        // and gets scrolled to the middle.
        const auto bounds = table.bounds();
        const auto rect = table.rectForRowAtIndexPath({0, index});
        if (rect.origin.y < bounds.origin.y || rect.maxY() > bounds.maxY()) {
            table.scrollToRowAtIndexPath({0, index}, pf::ui::TableViewScrollPosition::Middle, false);
            // Gives the table a moment to lay out after the jump, because a row out of view may
            // have no cell. The returned pointer is borrowed and should be used at once, not kept
            // across another scroll.
            settle(0.05);
        }
        return table.cellForRowAtIndexPath({0, index}).get();
    }
    // A fatal assertion in a helper like this leaves only the helper, so the test itself carries
    // on after a missing cell.
    void tapRow(pf::ui::TableView& table, int index) {
        auto* cell = row(table, index);
        ASSERT_NE(cell, nullptr) << index;
        pf::ui::tap(*cell);
        settle();
    }
    void type(PersonalDataFormViewController& form, int index, const std::string& text) {
        auto found = pf::ui::findViewsByClass(*row(*form.tableView, index), "TextField");
        ASSERT_FALSE(found.empty()) << index;
        auto* field = static_cast<pf::ui::TextField*>(found.front());
        pf::ui::tap(*field);
        // Deletes one step at a time until the field is empty. The starting size counts bytes and
        // is only an upper limit: three Chinese characters take nine bytes in UTF-8 but need fewer
        // deletions. The limit keeps a field that ignores deletion from looping forever; the
        // assertion after it then reports the field.
        for (std::size_t left = field->text().size(); left > 0 && !field->text().empty(); --left) field->deleteBackward();
        ASSERT_TRUE(field->text().empty()) << "the field " << index << " took no keys";
        pf::ui::typeText(*field, text);
    }
    // Taps a row of the picker on top once its rows are there (the department levels ask first).
    void pick(int index) {
        PickerListViewController* picker = nullptr;
        // The picker is looked up again at each poll because every level may be a new screen.
        // Needing more rows than the index means pick(0) waits for at least one row, so a list
        // that is still loading is not tapped.
        ASSERT_TRUE(waitFor([&] {
            picker = dynamic_cast<PickerListViewController*>(nav->topViewController().get());
            return picker && picker->tableView && picker->tableView->numberOfRowsInSection(0) > index;
        })) << nav->topViewController()->className() << " row " << index;
        tapRow(*picker->tableView, index);
    }
    // The row must be tapped first, as that puts its picker on the shared sheet. The date has to
    // match the given pattern because the parsed value is used without a check, and the choice is
    // confirmed by the sheet's button.
    void chooseDate(PersonalDataFormViewController& form, int index, const char* date) {
        tapRow(*form.tableView, index);
        DatePickerSheet::getInstance()->curDatePicker()->spinTo(*pf::parseDate(date, "yyyy-MM-dd"));
        ASSERT_TRUE(pf::ui::AlertCenter::shared().pressButton("确定"));
        settle();
    }
    // The value is taken from the second label found in the cell; a cell with fewer than two gives
    // an empty string.
    static std::string shownValue(pf::ui::TableViewCell& cell) {
        auto labels = pf::ui::findViewsByClass(cell, "Label");
        return labels.size() > 1 ? static_cast<pf::ui::Label*>(labels[1])->text() : std::string();
    }

    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(ProfileFormsE2E, TheIncompleteLearnerFillsTheFormThroughEveryPickerAndIsThenComplete) {
    signInAs("newcomer", "pw");
    EXPECT_FALSE(infoComplete());
    auto form = pf::fw::makeBoard<UserInfoAddViewController>();
    nav->pushViewController(form, false);
    // The rows are awaited before any is touched. Of the 17, the test fills rows 0 to 15 and
    // leaves row 16 alone, and the save is still expected to be accepted.
    ASSERT_TRUE(waitFor([&] { return form->tableView && form->tableView->numberOfRowsInSection(0) == 17; }));

    type(*form, 0, "新学员");
    type(*form, 1, "13800000003");
    tapRow(*form->tableView, 2);
    pick(1);
    chooseDate(*form, 3, "1995-06-07");
    // The area takes three picks, one per level, and all three names are expected back together:
    // 河北省 石家庄市 长安区.
    tapRow(*form->tableView, 4);
    pick(1);
    pick(0);
    pick(0);
    tapRow(*form->tableView, 5);
    pick(3);
    tapRow(*form->tableView, 6);
    pick(0);
    tapRow(*form->tableView, 7);
    pick(0);
    tapRow(*form->tableView, 8);
    pick(0);
    tapRow(*form->tableView, 9);
    pick(2);
    // The department also takes three picks, but only the name of the last level, 课程组, is shown in
    // the row and read back later.
    tapRow(*form->tableView, 10);
    pick(0);
    pick(0);
    pick(0);
    tapRow(*form->tableView, 11);
    pick(0);
    tapRow(*form->tableView, 12);
    pick(1);
    tapRow(*form->tableView, 13);
    pick(1);
    chooseDate(*form, 14, "2015-07-01");
    type(*form, 15, "学院路 9 号");
    EXPECT_EQ(shownValue(*row(*form->tableView, 10)), "课程组");
    pf::ui::tap(*form->navigationView()->m_rightBtn());
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() != form; })) << "the server took the data";
    EXPECT_TRUE(infoComplete());

    auto values = currentValues();
    // Keyed by field name so that the checks do not depend on row order. Indexing a missing name
    // yields an empty string and fails the comparison, while the absent name field is checked with
    // count, which does not insert an entry.
    std::map<std::string, std::string> shown;
    for (const auto& field : values->fields()) shown[field->FieldName.value_or("")] = field->InfoTitle.value_or("");
    EXPECT_EQ(shown.count("姓名"), 0u) << "the name may not be edited";
    EXPECT_EQ(shown["所在地区"], "河北省 石家庄市 长安区");
    EXPECT_EQ(shown["户籍"], "台湾省");
    EXPECT_EQ(shown["所在机构"], "课程组");
    EXPECT_EQ(shown["文化程度"], "本科");
    EXPECT_EQ(shown["流动党员"], "否");
    EXPECT_EQ(shown["出生日期"], "1995-06-07");

    // The success toast's backing holds the window until it has faded.
    settle(5);
    auto edit = pf::fw::makeBoard<PersonalInfoEditViewController>();
    edit->setEntity(values);
    nav->pushViewController(edit, false);
    settle();
    // Row numbers are one lower here than in the completion form, because the name row is missing:
    // the phone moves from row 1 to row 0 and the address from row 15 to row 14.
    type(*edit, 0, "13800000004");
    type(*edit, 14, "学院路 10 号");
    pf::ui::tap(*edit->navigationView()->m_rightBtn());
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() != edit; }));
    std::map<std::string, std::string> after;
    for (const auto& field : currentValues()->fields()) after[field->FieldName.value_or("")] = field->InfoTitle.value_or("");
    EXPECT_EQ(after["手机号码"], "13800000004");
    EXPECT_EQ(after["详细地址"], "学院路 10 号");
    EXPECT_EQ(after["所在机构"], "课程组") << "unchanged choices are sent back with their ids";
}

TEST_F(ProfileFormsE2E, TheServerRefusesABirthDateAfterTodayWithItsReason) {
    signInAs("learner", "pw");
    auto save = pf::fw::Model::modelWithObserver<UserInfoSaveEditModel>(nullptr);
    TraineeModelEntity record;
    // Far enough ahead to be later than today whenever the test runs. It is the only field set,
    // and the refusal still names the date.
    record.BirthDate = "2999-01-01";
    save->saveEditInfo(record);
    // A refusal also arrives as a result, so the wait ends the same way as for a save that worked,
    // and IsSuccess has to be checked.
    ASSERT_TRUE(waitFor([&] { return save->result != nullptr; }));
    EXPECT_EQ(save->result->IsSuccess, 0);
    EXPECT_EQ(save->result->Message, "出生日期不能晚于今天");
}

}  // namespace
