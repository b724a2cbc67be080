/*
 * Drives screens the way a person would and reads back what they show. `open` fills `nav`, which
 * `top` reads; the steps then act on views and let a little time pass so the screen can react,
 * while `shows` and `lastPost` only look.
 */
#include "tests/app/profile/ProfileTestSupport.h"

#include "app/screen/controller/BaseViewController.h"
#include "platform/framework/Board.h"

namespace profile_test {

std::shared_ptr<pf::ui::NavigationController> ProfileFixture::open(const std::shared_ptr<pf::ui::ViewController>& screen) {
    nav = show(pf::fw::makeBoard<BaseViewController>());
    nav->pushViewController(screen, false);
    pass(0.3);
    return nav;
}

void ProfileFixture::tapRow(pf::ui::TableView& table, int row) {
    if (!table.cellForRowAtIndexPath({0, row})) {
        table.scrollToRowAtIndexPath({0, row}, pf::ui::TableViewScrollPosition::Middle, false);
        pass(0.05);
    }
    auto cell = table.cellForRowAtIndexPath({0, row});
    // A failed ASSERT leaves this helper only; the calling test runs on.
    ASSERT_NE(cell, nullptr) << "row " << row << " is not shown";
    pf::ui::tap(*cell);
    pass(0.05);
}

void ProfileFixture::typeInto(pf::ui::TextField& field, const std::string& text) {
    pf::ui::tap(field);
    pass(0.05);
    // The starting size caps the deletes, so a field that refuses them cannot loop forever; the
    // empty check stops early when one delete removes several bytes.
    for (std::size_t left = field.text().size(); left > 0 && !field.text().empty(); --left) field.deleteBackward();
    pf::ui::typeText(field, text);
}

bool ProfileFixture::shows(const std::string& text) const {
    for (const auto& shown : texts())
        if (shown.find(text) != std::string::npos) return true;
    return false;
}

Value ProfileFixture::lastPost(const std::string& name) {
    Value info;
    for (const auto& note : pf::NotificationCenter::defaultCenter().recorded())
        if (note.name == name) info = note.userInfo;
    return info;
}

}  // namespace profile_test
