/*
 * Builds the table after the base world is up and drops it before that world goes down, with the
 * one RowSource filling all three roles the table asks for.
 */
#include "tests/app/screen/ListTestSupport.h"

#include "platform/foundation/RunLoop.h"

namespace list_test {

void ListFixture::SetUp() {
    TestWorld::SetUp();
    table = pf::ui::make<QLTableView>(pf::ui::Rect(0, 0, 320, 480));
    table->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(source, source, source);
}

void ListFixture::TearDown() {
    table.reset();
    TestWorld::TearDown();
}

void ListFixture::load(int rows) {
    source->rows = rows;
    table->reloadData();
    table->layoutIfNeeded();
}

void ListFixture::settle() { pf::RunLoop::main().advance(1); }

}  // namespace list_test
