// The screen audit over small view trees: each check with a tree it passes and one it flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/audit/ScreenAudit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using namespace pf::ui;
using pf::audit::Check;

namespace {

// The view comes back so that a case can still change its font or colour once it is in the tree.
// The cases drop that pointer when they finish building, so the tree has to keep the view alive
// for the audit.
std::shared_ptr<Label> label(View& into, Rect frame, const std::string& text) {
    auto view = make<Label>(frame);
    view->setText(text);
    into.addSubview(view);
    return view;
}

// The title doubles as the subject that the control cases expect in a finding.
std::shared_ptr<Button> button(View& into, Rect frame, const std::string& title) {
    auto view = make<Button>(frame);
    view->setTitle(title);
    view->setTitleColor(Color::black());
    into.addSubview(view);
    return view;
}

// One row of the table: a tree to build, the single check it is about and the outcome. Findings of
// other checks on the same tree are ignored, so a row says nothing about them.
struct AuditCase {
    const char* name;
    // Fills an empty root of 320 x 480 and runs before the audit does.
    std::function<void(View& root)> build;
    Check check;
    const char* flagged;  // the subject found, or null when the check passes
    // Used twice by the test, as the root's background and as the solid picture handed to the
    // audit, so that the two agree.
    Color picture = Color::whiteColor();  // what the screen draws under the texts
    // In root coordinates. The keyboard row covers y 264 to 480, so its 30 x 30 button at y 300 to
    // 330 lies wholly inside and its size is not flagged.
    std::vector<Rect> covered = {};        // drawn over from outside the tree (the keyboard)
};

// GoogleTest finds this overload by the argument's type and uses it to name the row in its output;
// without it the struct would be printed as raw bytes.
void PrintTo(const AuditCase& c, std::ostream* out) { *out << c.name; }

// Rows that leave out the last members take a white picture and no covered areas. Most checks get
// a pair that differs in little, such as buttons 50 wide at x 260, ending at 310, and at x 290,
// ending at 340 on a screen 320 wide.
const AuditCase cases[] = {
    {"text that fits", [](View& r) { label(r, Rect(10, 40, 200, 24), "课程"); }, Check::CutText, nullptr},
    {"text ended with an ellipsis", [](View& r) { label(r, Rect(10, 40, 30, 24), "刘德华的名字"); }, Check::CutText,
     "刘德华的名字"},
    {"text taller than its frame",
     [](View& r) {
         // The width is ample here; the 8 points of height are what a line of 20 point text cannot
         // fit.
         auto l = label(r, Rect(10, 40, 100, 8), "12.5");
         l->setFont(Font::systemFont(20));
     },
     Check::CutText, "12.5"},
    {"text whose line spacing stands out of its frame",
     [](View& r) { label(r, Rect(10, 40, 100, 14), "学时")->setFont(Font::systemFont(14)); }, Check::CutText, nullptr},
    {"text the view around it scrolled away whole",
     [](View& r) {
         // The box shows its own y 0 to 10 and the label starts at 5, so 5 points of the label's
         // frame are still visible. A partly visible frame alone must therefore not count as cut
         // text.
         auto box = make<View>(Rect(10, 40, 200, 10));
         box->setClipsToBounds(true);
         r.addSubview(box);
         label(*box, Rect(0, 5, 200, 40), "学习时长");
     },
     Check::CutText, nullptr},
    {"text cut by the view around it",
     [](View& r) {
         // Here the label starts at the top of the box, which clips away the lower 14 of its 24
         // points.
         auto box = make<View>(Rect(10, 40, 200, 10));
         box->setClipsToBounds(true);
         r.addSubview(box);
         label(*box, Rect(0, 0, 200, 24), "学习时长");
     },
     Check::CutText, "学习时长"},
    {"dark text on white", [](View& r) { label(r, Rect(10, 40, 200, 24), "题目"); }, Check::LowContrast, nullptr},
    {"grey text on grey",
     [](View& r) { label(r, Rect(10, 40, 200, 24), "题目")->textColor = Color::hex(0x777777); }, Check::LowContrast,
     "题目", Color::hex(0x888888)},
    {"text in the colour it is drawn on", [](View& r) { label(r, Rect(10, 40, 200, 24), "题目"); },
     Check::LowContrast, "题目", Color::black()},
    {"grey text under a guide's shade",
     [](View& r) {
         // The same greys as in the flagged row above. Only the shade, added last and so in front,
         // makes the difference, and it exists in the tree alone: the picture stays plain grey.
         label(r, Rect(10, 40, 200, 24), "题目")->textColor = Color::hex(0x777777);
         auto shade = make<View>(Rect(0, 0, 320, 480));
         shade->setBackgroundColor(Color::black().withAlpha(0.6));
         r.addSubview(shade);
     },
     Check::LowContrast, nullptr, Color::hex(0x888888)},
    {"texts side by side",
     [](View& r) {
         label(r, Rect(10, 40, 60, 24), "标题");
         label(r, Rect(100, 40, 60, 24), "时间");
     },
     Check::OverlappingText, nullptr},
    {"texts over each other",
     [](View& r) {
         // The frames share x 20 to 110 and y 44 to 64. The pair must give one finding, under the
         // text added first.
         label(r, Rect(10, 40, 100, 24), "标题文字");
         label(r, Rect(20, 44, 100, 24), "时间文字");
     },
     Check::OverlappingText, "标题文字"},
    {"a text hidden under an opaque panel",
     [](View& r) {
         // The second label lands at y 30 + 14 = 44, just where it was in the row before; the
         // opaque panel between the two texts is what clears it.
         label(r, Rect(10, 40, 100, 24), "标题文字");
         auto panel = make<View>(Rect(0, 30, 320, 100));
         panel->setBackgroundColor(Color::whiteColor());
         r.addSubview(panel);
         label(*panel, Rect(20, 14, 100, 24), "时间文字");
     },
     Check::OverlappingText, nullptr},
    {"a control alone", [](View& r) { button(r, Rect(10, 40, 100, 44), "开始"); }, Check::CoveredControl, nullptr},
    {"a control under a view",
     [](View& r) {
         // The view is given no background, so a control counts as covered by what would take its
         // touches and not by what hides it from sight.
         button(r, Rect(10, 40, 100, 44), "开始");
         r.addSubview(make<View>(Rect(0, 30, 320, 100)));
     },
     Check::CoveredControl, "开始"},
    {"a control under a view that takes no touches",
     [](View& r) {
         button(r, Rect(10, 40, 100, 44), "开始");
         auto over = make<View>(Rect(0, 30, 320, 100));
         over->userInteractionEnabled = false;
         r.addSubview(over);
     },
     Check::CoveredControl, nullptr},
    {"a control under a guide's shade",
     [](View& r) {
         // Unlike the flagged view above, this one fills the screen and has a translucent
         // background, which marks the control as deliberately out of reach.
         button(r, Rect(10, 40, 100, 44), "开始");
         auto shade = make<View>(Rect(0, 0, 320, 480));
         shade->setBackgroundColor(Color::black().withAlpha(0.6));
         r.addSubview(shade);
     },
     Check::CoveredControl, nullptr},
    {"a small control under the keyboard", [](View& r) { button(r, Rect(10, 300, 30, 30), "赞"); },
     Check::SmallTarget, nullptr, Color::whiteColor(), {Rect(0, 264, 320, 216)}},
    {"a control inside the screen", [](View& r) { button(r, Rect(260, 40, 50, 44), "全屏"); }, Check::OffScreen,
     nullptr},
    {"a control over the screen's edge", [](View& r) { button(r, Rect(290, 40, 50, 44), "全屏"); }, Check::OffScreen,
     "全屏"},
    {"a text over the edge of a list that scrolls to it",
     [](View& r) {
         // The label ends at y 494, 14 points below the screen, but the content can scroll by 900
         // - 480 = 420 points and bring it in.
         auto list = make<ScrollView>(Rect(0, 0, 320, 480));
         list->setContentSize(Size{320, 900});
         r.addSubview(list);
         label(*list, Rect(10, 470, 200, 24), "更多");
     },
     Check::OffScreen, nullptr},
    {"a text over the edge of a list that ends before it",
     [](View& r) {
         // Content as tall as the list leaves nothing to scroll, and with clipping off the label's
         // last 14 points really run past the edge.
         auto list = make<ScrollView>(Rect(0, 0, 320, 480));
         list->setContentSize(Size{320, 480});
         list->setClipsToBounds(false);
         r.addSubview(list);
         label(*list, Rect(10, 470, 200, 24), "更多");
     },
     Check::OffScreen, "更多"},
    {"a target of 44 x 44", [](View& r) { button(r, Rect(10, 40, 44, 44), "赞"); }, Check::SmallTarget, nullptr},
    {"a target of 30 x 30", [](View& r) { button(r, Rect(10, 40, 30, 30), "赞"); }, Check::SmallTarget, "赞"},
    {"a disabled control of 30 x 30",
     [](View& r) { button(r, Rect(10, 40, 30, 30), "赞")->setEnabled(false); }, Check::SmallTarget, nullptr},
};

class ScreenAudit : public ::testing::TestWithParam<AuditCase> {};

// Builds the row's tree, audits it and keeps the findings of the row's check as "subject: detail",
// so that a failure can print the whole finding.
TEST_P(ScreenAudit, FlagsWhatTheCheckLooksFor) {
    auto root = make<View>(Rect(0, 0, 320, 480));
    root->setBackgroundColor(GetParam().picture);
    GetParam().build(*root);
    auto picture = Image::solid(GetParam().picture, Size{320, 480});
    std::vector<std::string> flagged;
    pf::audit::AuditOptions options;
    options.coveredAreas = GetParam().covered;
    for (const auto& finding : pf::audit::auditScreen(*root, picture.get(), options))
        if (finding.check == GetParam().check) flagged.push_back(finding.subject + ": " + finding.detail);
    if (!GetParam().flagged) {
        // The message is evaluated only when the expectation fails, so front() is never called on
        // an empty vector.
        EXPECT_TRUE(flagged.empty()) << flagged.front();
        return;
    }
    // Stops the test unless there is exactly one finding, which also guards the front() calls
    // below.
    ASSERT_EQ(flagged.size(), 1u) << (flagged.empty() ? "nothing found" : flagged.back());
    // The subject is what stands before the first colon, so a flagged text in the table must not
    // contain one.
    EXPECT_EQ(flagged.front().substr(0, flagged.front().find(':')), GetParam().flagged) << flagged.front();
}

INSTANTIATE_TEST_SUITE_P(EachCheck, ScreenAudit, ::testing::ValuesIn(cases));

}  // namespace
