// Layouts by name: top-level objects in order, outlets and actions set before the awake steps,
// controllers made from a layout, cells through the table's reuse queue, and the errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TouchSimulator.h"

using namespace pf::ui;

namespace {

// The list is a function-local static, so it lives on from test to test. SetUp clears it, because
// the tests compare its whole content and an entry left by an earlier one would make them fail.
std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

// A header view whose awake step reads the outlet its layout set.
class SampleHeader : public View {
public:
    using View::View;
    // The outlet does not own the label. The label lives because the layout also adds it to the
    // header as a subview.
    Outlet<Label> titleLabel;
    // The text is read at the moment of the awake step, so an entry ending in "(none)" would show
    // that the step ran before the layout had set the outlet.
    void awakeFromNib() override { journal().push_back("header awake, title " + (titleLabel ? titleLabel->text() : "(none)")); }
};

class SampleFooter : public View {
public:
    using View::View;
    void awakeFromNib() override { journal().push_back("footer awake"); }
};

// An owner as the screens are: outlets to views of the layout, an operation a button reaches.
class SampleOwner : public ViewController {
public:
    Outlet<Label> titleLabel;
    Outlet<Button> enterButton;
    int presses = 0;
    void enterBtnPress(Control&) { ++presses; }
    void viewDidLoad() override {
        // Records whether the outlet was already filled when the view finished loading, which
        // cannot be told afterwards.
        journal().push_back(std::string("did load, outlet ") + (titleLabel ? "set" : "empty"));
    }
};

class SampleCell : public TableViewCell {
public:
    using TableViewCell::TableViewCell;
};

// Two top-level objects whose classes both write to the journal, so one load shows the order of
// the result and of the awake steps. The title is not top-level itself; it belongs to the header.
PF_REGISTER_LAYOUT("LayoutTestPair", [](LayoutLoad& load) {
    auto header = load.make<SampleHeader>(Rect(0, 0, 320, 40));
    auto title = load.make<Label>(Rect(10, 10, 300, 20));
    title->setText("标题");
    header->addSubview(title);
    header->titleLabel = title;
    // A load may come without an owner, as several tests do, so the owner's outlet is set only
    // when there is a SampleOwner to take it.
    if (auto* owner = load.owner<SampleOwner>()) owner->titleLabel = title;
    load.addTopLevel(header);
    load.addTopLevel(load.make<SampleFooter>(Rect(0, 0, 320, 20)));
});

PF_REGISTER_LAYOUT("LayoutTestScreen", [](LayoutLoad& load) {
    // The view made here becomes the controller's own view when a controller loads this layout;
    // LayoutTestNoRoot leaves this call out and fails for a controller.
    auto root = load.makeRootView();
    auto title = load.make<Label>(Rect(10, 70, 300, 20));
    title->setText("screen");
    root->addSubview(title);
    auto button = load.make<Button>(Rect(10, 100, 100, 40));
    button->setTitle("进入学习");
    root->addSubview(button);
    if (auto* owner = load.owner<SampleOwner>()) {
        owner->titleLabel = title;
        owner->enterButton = button;
        // Ties the button to a member function of the owner. The button can outlive that owner,
        // which ActionsToAGoneOwnerDoNothing tries out.
        load.connect(*button, ControlEventTouchUpInside, *owner, &SampleOwner::enterBtnPress);
    }
    load.addTopLevel(root);
});

// The two variants differ only in height, 568 against 480, so the frame of the loaded view tells
// which one was used.
PF_REGISTER_LAYOUT("LayoutTestVariant", [](LayoutLoad& load) { load.addTopLevel(load.make<View>(Rect(0, 0, 320, 568))); });
PF_REGISTER_LAYOUT("LayoutTestVariant_4S", [](LayoutLoad& load) { load.addTopLevel(load.make<View>(Rect(0, 0, 320, 480))); });

PF_REGISTER_LAYOUT("LayoutTestCell", [](LayoutLoad& load) {
    // The identifier given here must match the string the data source dequeues with, or no cell
    // would ever come back from the queue.
    load.addTopLevel(load.make<SampleCell>(TableViewCellStyle::Default, "LayoutTestCellIdentity"));
});

// The view is made with plain make and not with makeRootView, so the layout is complete as a list
// of objects but gives a controller no view.
PF_REGISTER_LAYOUT("LayoutTestNoRoot", [](LayoutLoad& load) { load.addTopLevel(load.make<View>()); });

class LayoutRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        pf::Device::current().resetForTests();
        journal().clear();
    }
    // One test sets a 320 by 480 screen. Resetting after each test as well keeps that size from
    // reaching tests of other suites in the same program.
    void TearDown() override { pf::Device::current().resetForTests(); }
    LayoutRegistry& registry = LayoutRegistry::shared();
};

TEST_F(LayoutRegistryTest, TopLevelObjectsComeInOrderAndEachLoadMakesNewOnes) {
    auto first = registry.load("LayoutTestPair");
    // Both results are held at the same time, so the pointer comparisons below cannot be upset by
    // a new object landing at the address of a freed one.
    auto second = registry.load("LayoutTestPair");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(dynamic_cast<SampleHeader*>(first.front().get()), nullptr);
    EXPECT_NE(dynamic_cast<SampleFooter*>(first.back().get()), nullptr);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(first.front(), second.front());
    EXPECT_NE(first.back(), second.back());
}

TEST_F(LayoutRegistryTest, AwakeStepsRunInTheOrderMadeAfterTheOutletsAreSet) {
    auto objects = registry.load("LayoutTestPair");
    EXPECT_EQ(journal(), (std::vector<std::string>{"header awake, title 标题", "footer awake"}));
    // Emptied so that the check below sees only what making a header directly would add.
    journal().clear();
    make<SampleHeader>();  // made in code: no awake step
    EXPECT_TRUE(journal().empty());
}

TEST_F(LayoutRegistryTest, OwnerOutletsDoNotKeepTheViewsAlive) {
    auto owner = std::make_shared<SampleOwner>();
    auto objects = registry.load("LayoutTestPair", owner.get());
    ASSERT_TRUE(owner->titleLabel);
    EXPECT_EQ(owner->titleLabel->text(), "标题");
    // The vector holds the header, and the header holds the label. Clearing it frees the whole
    // tree while the owner is still alive, so the outlet must turn empty without the owner doing
    // anything.
    objects.clear();
    EXPECT_FALSE(owner->titleLabel) << "the view tree owned the label";
    EXPECT_EQ(owner->titleLabel.get(), nullptr);
}

TEST_F(LayoutRegistryTest, ControllerMadeWithANameBuildsOnFirstAccessWithOutletsBeforeDidLoad) {
    auto owner = std::make_shared<SampleOwner>();
    // Setting the name loads nothing yet: the view stays unloaded and the outlets empty until
    // view() is first called.
    owner->setNibName("LayoutTestScreen");
    EXPECT_FALSE(owner->isViewLoaded());
    EXPECT_FALSE(owner->titleLabel);
    auto view = owner->view();
    EXPECT_EQ(journal(), (std::vector<std::string>{"did load, outlet set"}));
    ASSERT_TRUE(owner->enterButton);
    EXPECT_TRUE(owner->enterButton->isDescendantOf(view.get()));
    EXPECT_EQ(ViewController::controllerOfView(view.get()), owner.get());

    tap(*owner->enterButton);
    // Lets the loop finish whatever the tap queued before the presses are counted.
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(owner->presses, 1);

    // The controller and the local variable each hold the root view, so both must let go before
    // the tree, and the button in it, is released.
    owner->setView(nullptr);
    view.reset();
    EXPECT_FALSE(owner->enterButton) << "an outlet reads empty once the view tree is released";
}

TEST_F(LayoutRegistryTest, ControllerWithoutANameGetsTheDefaultView) {
    auto plain = std::make_shared<SampleOwner>();
    auto view = plain->view();
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_EQ(view->bounds(), mainScreenBounds());
    EXPECT_FALSE(plain->titleLabel);
}

TEST_F(LayoutRegistryTest, ActionsToAGoneOwnerDoNothing) {
    auto owner = std::make_shared<SampleOwner>();
    owner->setNibName("LayoutTestScreen");
    auto view = owner->view();
    // The lock takes a strong reference, so the button is certain to outlive the owner that is
    // released next.
    auto button = owner->enterButton.lock();
    owner.reset();
    button->sendActionsForControlEvents(ControlEventTouchUpInside);  // must not reach freed memory
    SUCCEED();
}

TEST_F(LayoutRegistryTest, CellsCarryTheLayoutsIdentifierThroughTheReuseQueue) {
    struct Source : TableViewDataSource {
        int loads = 0;
        int tableView_numberOfRowsInSection(TableView*, int) override { return 100; }
        std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView* table, const IndexPath&) override {
            if (auto cell = table->dequeueReusableCellWithIdentifier("LayoutTestCellIdentity")) return cell;
            // Counts only the cells built from the layout; a row served from the queue returns
            // before this line.
            ++loads;
            // The layout has a single top-level object, so back() is the cell. The returned
            // pointer shares ownership and keeps the cell alive when the temporary vector goes.
            return std::dynamic_pointer_cast<TableViewCell>(LayoutRegistry::shared().load("LayoutTestCell").back());
        }
    };
    auto source = std::make_shared<Source>();
    auto table = make<TableView>(Rect(0, 0, 320, 440));
    table->setDataSource(source);
    table->reloadData();
    auto firstCell = table->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(firstCell);
    EXPECT_EQ(firstCell->reuseIdentifier(), "LayoutTestCellIdentity");
    EXPECT_NE(dynamic_cast<SampleCell*>(firstCell.get()), nullptr);
    const int loaded = source->loads;
    // With rows 44 points high, an offset of 44 * 50 = 2200 puts row 50 at the top, and 440 / 44 =
    // 10 rows fill the table. None of the first rows stays in sight, so their cells are free for
    // the new ones.
    table->setContentOffset({0, 44 * 50});
    EXPECT_EQ(source->loads, loaded) << "every new row took a cell back from the queue";
    auto cells = table->visibleCells();
    // Finding the same object among the visible cells shows that the cell of row 0 now serves a
    // later row.
    EXPECT_NE(std::find(cells.begin(), cells.end(), firstCell), cells.end());
}

TEST_F(LayoutRegistryTest, AShortScreenStillLoadsTheNameAsked) {
    // The screen has the height of the _4S variant, which is the case where a registry that chose
    // by screen would give 480 for the plain name.
    pf::Device::current().setScreen(320, 480, 2);
    auto objects = registry.load("LayoutTestVariant");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects.front()->frame().height(), 568) << "the registry never picks the _4S variant itself";
    EXPECT_EQ(registry.load("LayoutTestVariant_4S").front()->frame().height(), 480);
}

TEST_F(LayoutRegistryTest, ErrorsNameTheLayout) {
    // Each case must throw a LayoutError whose text holds the layout's name. The quotes are part
    // of the search, so a longer name that merely contains it does not match.
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* name;
    } cases[] = {
        {"unknown name", [&] { registry.load("NoSuchLayoutAnywhere"); }, "\"NoSuchLayoutAnywhere\""},
        {"second registration", [&] { registry.add("LayoutTestPair", [](LayoutLoad&) {}); }, "\"LayoutTestPair\""},
        {"controller layout without a root view",
         [] {
             auto owner = std::make_shared<SampleOwner>();
             owner->setNibName("LayoutTestNoRoot");
             // The name is only stored above; the layout is loaded, and found to have no root
             // view, on this first access.
             owner->view();
         },
         "\"LayoutTestNoRoot\""},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.what << " did not fail";
        } catch (const LayoutError& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // The refused maker adds no objects, so a size of 2 shows that the first registration is still
    // the one in use.
    EXPECT_EQ(registry.load("LayoutTestPair").size(), 2u) << "the refused registration changed nothing";
}

TEST_F(LayoutRegistryTest, TestsCanListTheRegisteredNames) {
    auto names = registry.names();
    // Looks for these names one by one and does not compare the whole list, so layouts registered
    // elsewhere in the program do no harm.
    for (const char* name : {"LayoutTestPair", "LayoutTestScreen", "LayoutTestVariant", "LayoutTestVariant_4S", "LayoutTestCell"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_TRUE(registry.contains("LayoutTestCell"));
    EXPECT_FALSE(registry.contains("NoSuchLayoutAnywhere"));
}

}  // namespace
