/*
 * Runs searches and dumps over one fixed view tree and compares them with what that tree holds.
 * Tree builds the views, the find functions return raw pointers to them, and dumpTree turns them
 * into nested values whose "subviews" repeat the hierarchy. collectTexts flattens such a dump, so
 * labels can be checked by index. The found pointers are good for as long as the Tree lives.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Label.h"

using namespace pf::ui;

namespace {

// Visits a node before its subviews, so the texts come out in tree order. A node must have
// "class", and a label also "text" and "frame"; "subviews" may be absent.
void collectTexts(const pf::Value& node, std::vector<std::pair<std::string, pf::Value>>& out) {
    if (node.get("class")->textOr() == "Label") out.emplace_back(node.get("text")->textOr(), *node.get("frame"));
    if (const pf::Value* subs = node.get("subviews"))
        for (const auto& child : *subs->listValue()) collectTexts(child, out);
}

struct Tree {
    std::shared_ptr<View> root = make<View>(Rect(0, 0, 320, 480));
    std::shared_ptr<View> panel = make<View>(Rect(10, 100, 300, 200));
    std::shared_ptr<Label> title = make<Label>(Rect(20, 10, 200, 20));
    std::shared_ptr<Label> hiddenLabel = make<Label>(Rect(0, 0, 10, 10));
    std::shared_ptr<Button> button = make<Button>(Rect(20, 50, 100, 44));
    Tree() {
        root->addSubview(panel);
        panel->addSubview(title);
        panel->addSubview(hiddenLabel);
        panel->addSubview(button);
        title->setText("课程列表");
        hiddenLabel->setText("隐藏");
        hiddenLabel->setHidden(true);
        button->setTitle("开始学习");
        button->tag = 42;
        button->accessibilityLabel = "start";
        // Moving the bounds' origin shifts the children, not the panel: the title at y 10 now
        // shows at 100 + 10 - 5 = 105.
        panel->setBounds(Rect(0, 5, 300, 200));  // scrolled by 5
    }
};

}  // namespace

TEST(ViewQuery, FindsByTextTagClassAndAccessibilityName) {
    Tree t;
    EXPECT_EQ(findViewsByText(*t.root, "课程列表"), std::vector<View*>{t.title.get()});
    // A text search leaves hidden views out unless Visibility::Any is passed.
    EXPECT_TRUE(findViewsByText(*t.root, "隐藏").empty());
    EXPECT_EQ(findViewsByText(*t.root, "隐藏", Visibility::Any), std::vector<View*>{t.hiddenLabel.get()});
    // The button shows its title, and so does its title label inside it.
    EXPECT_EQ(findViewsByText(*t.root, "开始学习"),
              (std::vector<View*>{t.button.get(), t.button->titleLabelView().get()}));
    EXPECT_EQ(findViewsByTag(*t.root, 42), std::vector<View*>{t.button.get()});
    EXPECT_EQ(findViewsByClass(*t.root, "Label").size(), 3u);  // the button's title label too
    EXPECT_EQ(findView(*t.root, "start"), t.button.get());
    // Transparency of an ancestor is enough to take the button out of the search.
    t.panel->setAlpha(0);
    EXPECT_EQ(findView(*t.root, "start"), nullptr);
}

TEST(ViewQuery, DumpListsEveryVisibleLabelWithItsWindowFrame) {
    Tree t;
    // Lays out the button's title label first, since its frame is compared below.
    t.button->layoutIfNeeded();
    pf::Value dump = dumpTree(*t.root, Visibility::VisibleOnly);
    std::vector<std::pair<std::string, pf::Value>> labels;
    collectTexts(dump, labels);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].first, "课程列表");
    // x is 10 + 20; y is the 105 that the scrolled panel gives.
    EXPECT_EQ(labels[0].second, pf::Value::object({{"x", 30.0}, {"y", 105.0}, {"width", 200.0}, {"height", 20.0}}));
    EXPECT_EQ(labels[1].first, "开始学习");
    // This label is placed by the button, so its expected position is converted from the live view
    // instead of written as numbers.
    Rect titleInWindow = t.button->titleLabel().convertRectTo(t.button->titleLabel().bounds(), nullptr);
    EXPECT_EQ(labels[1].second.get("x")->toDouble(), titleInWindow.x());
    EXPECT_EQ(labels[1].second.get("y")->toDouble(), titleInWindow.y());

    // root's first subview is the panel, and the button was added to it last. The reference points
    // into dump, which must outlive it.
    const pf::Value& buttonNode = (*dump.get("subviews")->listValue())[0].get("subviews")->listValue()->back();
    EXPECT_EQ(buttonNode.get("title")->textOr(), "开始学习");
    EXPECT_EQ(buttonNode.get("tag")->toInt(), 42);
    EXPECT_FALSE(buttonNode.get("selected")->toBool());
    // A stable field order: class, frame, hidden, alpha first.
    auto keys = buttonNode.objectValue()->keys();
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
              (std::vector<std::string>{"class", "frame", "hidden", "alpha"}));
    // With Visibility::Any the hidden label counts too, which makes three children.
    EXPECT_EQ(dumpTree(*t.root, Visibility::Any).get("subviews")->listValue()->front().get("subviews")->size(), 3u);
}
