// The system share sheet: its items in order, the activities it offers for them, running one
// (prepare, perform, finished, the sheet gone), the pasteboard, and the sheet over a screen.
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"
#include "tests/support/Shots.h"

using namespace pf;
using namespace pf::ui;

namespace {

// Copies the link of the items, as the application's copy-link activity does.
class CopyLink : public Activity {
public:
    std::string activityType() const override { return "CopyLinkActivity"; }
    std::string activityTitle() const override { return "复制链接"; }
    std::shared_ptr<Image> activityImage() const override { return Image::solid(Color::rgb255(0, 160, 80), {60, 60}, 2); }
    // Asks for some item, not for a link: a list with nothing but an image is accepted too, and
    // url then stays as it was.
    bool canPerformWithActivityItems(const std::vector<ActivityItem>& items) const override { return !items.empty(); }
    // The last URL in the list wins. Nothing clears url first, so preparing again with items that
    // hold no link keeps the earlier one.
    void prepareWithActivityItems(const std::vector<ActivityItem>& items) override {
        steps.push_back("prepare");
        for (const auto& item : items)
            if (item.kind == ActivityItem::Kind::URL) url = item.text;
    }
    // Relies on prepareWithActivityItems having run, since url is filled there. The finish call
    // comes last because it reports the result, and the sheet leaves the screen in answer to it.
    void performActivity() override {
        steps.push_back("perform");
        Pasteboard::general().setString(url);
        activityDidFinish(true);
    }
    // The calls in the order they came. A test reads it to prove the order of a run, or by its
    // emptiness that nothing ran.
    std::vector<std::string> steps;
    std::string url;
};

// Offered only for items with an image.
class SaveImage : public Activity {
public:
    std::string activityType() const override { return "SaveImageActivity"; }
    std::string activityTitle() const override { return "保存图片"; }
    bool canPerformWithActivityItems(const std::vector<ActivityItem>& items) const override {
        // any_of is false for an empty list, so no items means no offer.
        return std::any_of(items.begin(), items.end(), [](auto& i) { return i.kind == ActivityItem::Kind::Image; });
    }
};

class ShareSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTests();
        Pasteboard::general().resetForTests();
        screen = std::make_shared<ViewController>();
        window = make<Window>(Rect(0, 0, 320, 568));
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        screen->view()->setBackgroundColor(Color::whiteColor());
    }
    // Takes the controller off the window while both are still alive, before the fixture's members
    // are destroyed.
    void TearDown() override { window->setRootViewController(nullptr); }

    // Both activities are passed in this fixed order, so the expected lists can be compared
    // element by element. The sheets made in one test share the same two activity objects, and
    // steps recorded through one sheet stay visible when the next is checked.
    std::shared_ptr<ActivityViewController> sheetFor(std::vector<ActivityItem> items) {
        return std::make_shared<ActivityViewController>(std::move(items),
                                                        std::vector<std::shared_ptr<Activity>>{copyLink, saveImage});
    }

    std::shared_ptr<ViewController> screen;
    std::shared_ptr<Window> window;
    std::shared_ptr<CopyLink> copyLink = std::make_shared<CopyLink>();
    std::shared_ptr<SaveImage> saveImage = std::make_shared<SaveImage>();
};

// Reduces the items to their kinds, in order, so that a whole list can be compared with == and
// printed on failure.
std::vector<ActivityItem::Kind> kinds(const std::vector<ActivityItem>& items) {
    std::vector<ActivityItem::Kind> out;
    for (const auto& item : items) out.push_back(item.kind);
    return out;
}

// Does the same for activities by their type names, which tells apart the registered list and the
// offered one.
std::vector<std::string> types(const std::vector<std::shared_ptr<Activity>>& activities) {
    std::vector<std::string> out;
    for (const auto& a : activities) out.push_back(a->activityType());
    return out;
}

TEST_F(ShareSheetTest, ItemsKeepTheirOrderAndDecideWhatIsOffered) {
    using K = ActivityItem::Kind;
    auto picture = Image::solid(Color::red(), {10, 10});
    struct Case {
        std::vector<ActivityItem> items;
        std::vector<K> kinds;
        std::vector<std::string> offered;
    };
    // The cases drop the image, then keep nothing but the image, then have no items. SaveImage
    // follows the presence of an image, and CopyLink disappears only for the empty list.
    std::vector<Case> cases{
        {{ActivityItem::makeText("学习平台"), ActivityItem::makeURL("http://example.org/app"),
          ActivityItem::makeImage(picture)},
         {K::Text, K::URL, K::Image}, {"CopyLinkActivity", "SaveImageActivity"}},
        {{ActivityItem::makeText("学习平台"), ActivityItem::makeURL("http://example.org/app")},
         {K::Text, K::URL}, {"CopyLinkActivity"}},
        {{ActivityItem::makeImage(picture)}, {K::Image}, {"CopyLinkActivity", "SaveImageActivity"}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        auto sheet = sheetFor(c.items);
        EXPECT_EQ(kinds(sheet->activityItems()), c.kinds);
        // The list of application activities stays complete whatever the items are; the filtering
        // shows in offeredActivities() alone.
        EXPECT_EQ(types(sheet->applicationActivities()), (std::vector<std::string>{"CopyLinkActivity", "SaveImageActivity"}));
        EXPECT_EQ(types(sheet->offeredActivities()), c.offered);
        EXPECT_TRUE(sheet->excludedActivityTypes.empty());
        EXPECT_FALSE(sheet->completionHandler);
    }
    // An activity the sheet does not offer cannot be run.
    auto sheet = sheetFor({ActivityItem::makeText("t")});
    // The items hold no image, so saveImage is refused. The empty steps also show that building
    // sheets and asking what they offer did not prepare or run copyLink.
    EXPECT_FALSE(sheet->chooseActivity(*saveImage));
    EXPECT_TRUE(copyLink->steps.empty());
}

TEST_F(ShareSheetTest, ATappedActivityIsPreparedPerformsAndItsFinishDismissesTheSheet) {
    auto sheet = sheetFor({ActivityItem::makeText("学习平台"), ActivityItem::makeURL("http://example.org/app")});
    screen->presentViewController(sheet, true);
    // The presentation is animated, so the clock must pass one transition before the sheet is in
    // place and its icon can be tapped.
    RunLoop::main().advance(kTransitionDuration);
    ASSERT_EQ(screen->presentedViewController(), sheet);
    tc::test::shot(*window, "share_sheet");

    // Found by the title that CopyLink returns. The pointer does not own the view; `sheet` keeps
    // the hierarchy alive while it is used.
    View* icon = findView(*sheet->view(), "复制链接");
    ASSERT_TRUE(icon);
    tap(*icon);
    // Checked without advancing the clock: the tap prepares and performs the activity before it
    // returns.
    EXPECT_EQ(copyLink->steps, (std::vector<std::string>{"prepare", "perform"}));
    EXPECT_EQ(copyLink->finishedCompleted(), std::optional<bool>(true));
    // The text item came first in the list, yet the link is what was copied, because prepare picks
    // by kind and not by position.
    EXPECT_EQ(Pasteboard::general().string(), std::optional<std::string>("http://example.org/app"));
    // Finishing starts an animated dismissal, so the sheet counts as presented until another
    // transition has passed.
    RunLoop::main().advance(kTransitionDuration);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(ShareSheetTest, CancelDismissesWithoutRunningAnything) {
    auto sheet = sheetFor({ActivityItem::makeURL("http://example.org")});
    std::vector<std::string> completions;
    // Joins the type and the outcome into one word. A cancel reports no type and false, which is
    // why the expected entry starts with a space.
    sheet->completionHandler = [&](const std::string& type, bool completed) {
        completions.push_back(type + (completed ? " done" : " not done"));
    };
    // Shown without animation, so the cancel button can be tapped at once. The dismissal still
    // needs the clock to run.
    screen->presentViewController(sheet, false);
    View* cancel = findView(*sheet->view(), "取消");
    ASSERT_TRUE(cancel);
    tap(*cancel);
    RunLoop::main().advance(kTransitionDuration);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_TRUE(copyLink->steps.empty());
    // A list with exactly one entry also proves that the handler is not called twice, once by the
    // tap and again by the dismissal.
    EXPECT_EQ(completions, std::vector<std::string>{" not done"});
}

TEST(Pasteboard, HoldsOneStringUntilReset) {
    // The general pasteboard is shared by the whole process. It is reset first so that a string
    // left by another test does not count, and again at the end so that none is left behind.
    Pasteboard& board = Pasteboard::general();
    board.resetForTests();
    EXPECT_FALSE(board.string());
    board.setString("http://a.example/1");
    board.setString("http://a.example/2");
    // The second string replaces the first; nothing is queued or joined.
    EXPECT_EQ(board.string(), std::optional<std::string>("http://a.example/2"));
    board.resetForTests();
    EXPECT_FALSE(board.string());
}

}  // namespace
