// The learner's road in the real desktop window under Xvfb, by real X input: the introduction
// pages turned by mouse drags, the sign-in typed, the main screen, a course, its video in its
// panel and full screen, and an exam, whose questions turn by a swipe. Each screen is checked by its texts and kept as a
// picture in the build tree (build/window-shots).
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

#include "tests/window/DrivenWindow.h"

using window_test::DrivenWindow;
using window_test::ShownText;

namespace {

std::filesystem::path shotsFolder() {
    const char* build = std::getenv("TC_BUILD_DIR");
    return std::filesystem::path(build && *build ? build : ".") / "window-shots";
}

bool below(const ShownText& shown, double y) { return shown.frame.y() > y; }

// A tap on what shows a text, the screen it leads to known by a text of its own, and its picture.
struct Step {
    const char* tap;
    const char* shows;
    const char* picture;
};

void walk(DrivenWindow& window, std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
        ASSERT_TRUE(window.tap(step.tap)) << "no \"" << step.tap << "\" to tap among: " << window.shownTexts();
        ASSERT_TRUE(window.waitFor(step.shows, 10)) << "no \"" << step.shows << "\" after tapping \"" << step.tap
                                                    << "\" among: " << window.shownTexts();
        ASSERT_TRUE(window.shot(step.picture)) << "no picture of " << step.picture;
    }
}

}  // namespace

#define ASSERT_SHOWN(window, text, seconds) \
    ASSERT_TRUE((window).waitFor(text, seconds)) << "no \"" << (text) << "\" among: " << (window).shownTexts()
#define ASSERT_SHOT(window, name) ASSERT_TRUE((window).shot(name)) << "no picture of " << (name)

TEST(LearnerRoad, FromLaunchThroughTheIntroductionSignInCourseVideoAndExam) {
    DrivenWindow window(shotsFolder());
    if (!window.missingTool().empty()) GTEST_SKIP() << window.why();
    ASSERT_TRUE(window.ready()) << window.why();

    // The introduction: three pages, each turned by a drag to the left; the last one stays.
    int page = 0;
    for (const char* title : {"权威学习资源", "离线观看", "轻松同步"}) {
        ASSERT_TRUE(window.waitFor(title, 20, [](const auto& shown) { return shown.frame.x() == 0; }))
            << "the introduction page \"" << title << "\" did not come to rest in the window: " << window.shownTexts();
        ASSERT_SHOT(window, "introduction-" + std::to_string(++page));
        window.drag({280, 300}, {80, 300});
    }
    ASSERT_TRUE(window.tap("开始体验")) << window.shownTexts();

    ASSERT_SHOWN(window, "游客进入", 10);
    ASSERT_SHOT(window, "entry");
    ASSERT_TRUE(window.tap("登录"));

    // The sign-in, typed key by key (Chinese too, taken back with the backspace key); the password
    // shows as bullets.
    ASSERT_SHOWN(window, "忘记密码？", 10);
    const auto fields = window.fields();
    ASSERT_EQ(fields.size(), 2u) << window.shownTexts();
    window.tapAt({fields[0].midX(), fields[0].midY()});
    window.type("学员");
    ASSERT_SHOWN(window, "学员", 5);
    window.keys({"BackSpace", "BackSpace"});
    ASSERT_TRUE(window.waitGone("学员", 5)) << window.shownTexts();
    window.type("learner");
    window.tapAt({fields[1].midX(), fields[1].midY()});
    window.type("pw");
    ASSERT_SHOWN(window, "••", 5);
    ASSERT_SHOWN(window, "learner", 5);
    ASSERT_SHOT(window, "sign-in");
    ASSERT_TRUE(window.tap("登录", [](const auto& shown) { return below(shown, 150); }));

    // The learner's projects: the first is chosen.
    ASSERT_SHOWN(window, "新员工入职培训", 15);
    ASSERT_SHOT(window, "projects");
    ASSERT_TRUE(window.tap("新员工入职培训"));
    ASSERT_TRUE(window.tap("确定"));

    // The main screen, under the user agreement and then the first-run guide.
    ASSERT_SHOWN(window, "用户协议", 15);
    ASSERT_SHOT(window, "user-agreement");
    ASSERT_TRUE(window.tap("确定", [](const auto& shown) { return below(shown, 300); }));
    ASSERT_SHOWN(window, "我知道了", 10);
    ASSERT_SHOT(window, "main-guide");
    ASSERT_TRUE(window.tap("我知道了"));
    ASSERT_TRUE(window.waitGone("我知道了")) << window.shownTexts();
    ASSERT_SHOWN(window, "我的学习任务", 10);
    ASSERT_SHOT(window, "main");

    // A course from the learning centre, and its first lesson in the player.
    ASSERT_NO_FATAL_FAILURE(walk(window, {{"学习中心", "办公技能", "learning-centre"},
                                          {"安全生产", "安全生产入门", "course-list"}}));
    // The list pulled down past its top offers to refresh while the finger holds it there.
    bool offered = false;
    window.drag({160, 150}, {160, 350}, 12, [&] {
        offered = window.waitFor("", 5, [](const auto& shown) { return shown.text.starts_with("释放"); });
        window.shot("course-list-pulled");
    });
    ASSERT_TRUE(offered) << "the pulled list offered no refresh: " << window.shownTexts();
    ASSERT_SHOWN(window, "安全生产入门", 10);
    ASSERT_NO_FATAL_FAILURE(walk(window, {{"安全生产入门", "安全生产的意义", "course"}}));
    ASSERT_TRUE(window.tap("安全生产的意义"));
    ASSERT_SHOWN(window, "安全第一\n预防为主", 20);
    ASSERT_TRUE(window.waitUntil([&] {
        for (const auto& slider : window.views("class", "VMSlider"))
            if (slider.get("value") && slider.get("value")->toDouble() > 0) return true;
        return false;
    })) << "the lesson did not play: " << window.shownTexts();
    ASSERT_SHOT(window, "video");
    // Full screen: the page turns itself on its side, and the window shows it upright, as the
    // learner would turn the phone; its guide and back button take taps where they show.
    ASSERT_TRUE(window.tapImage("video_switch2.png"));
    ASSERT_TRUE(window.waitUntil([&] { return window.turn() == 1; })) << "full screen is not shown upright";
    ASSERT_SHOWN(window, "左右滑动，调节播放进度", 10);
    ASSERT_SHOT(window, "video-full-screen-guide");
    ASSERT_TRUE(window.tap("我知道了"));
    ASSERT_TRUE(window.waitGone("左右滑动，调节播放进度")) << window.shownTexts();
    ASSERT_SHOT(window, "video-full-screen");
    ASSERT_TRUE(window.tapImage("nav_back"));
    ASSERT_TRUE(window.waitUntil([&] { return window.turn() == 0; })) << "the player did not go back to its panel";
    // Closing the player ends the lesson; the course's points show once it is done.
    ASSERT_TRUE(window.tapImage("video_portrait_close"));
    ASSERT_SHOWN(window, "恭喜您，完成该课程学习", 10);
    ASSERT_SHOT(window, "course-done");
    ASSERT_TRUE(window.tap("确定"));
    ASSERT_TRUE(window.waitGone("恭喜您，完成该课程学习"));

    // Back to the main screen, then an exam of the learner's plan.
    for (const char* screen : {"高处作业规范", "办公技能", "我的学习任务"}) {
        ASSERT_TRUE(window.tapImage("nav_back")) << window.shownTexts();
        ASSERT_SHOWN(window, screen, 10);
    }
    ASSERT_NO_FATAL_FAILURE(walk(window, {{"我的学习任务", "信息安全结业考试", "plan"},
                                          {"信息安全结业考试", "进入考试", "exam-information"},
                                          {"进入考试", "考试说明", "exam-instructions"},
                                          {"关闭", "左右滑动，切换题目", "exam-guide"}}));
    ASSERT_TRUE(window.tap("我知道了"));
    ASSERT_TRUE(window.waitGone("左右滑动，切换题目"));
    ASSERT_SHOWN(window, "剩余时间", 10);
    ASSERT_SHOT(window, "exam");
    // A quick stroke to the left is a swipe: the next question.
    window.drag({280, 300}, {60, 300}, 4);
    ASSERT_TRUE(window.waitFor("2", 10, [](const auto& shown) { return shown.frame.x() < 40 && shown.frame.y() < 120; }))
        << "the exam stayed on its first question: " << window.shownTexts();
    ASSERT_SHOT(window, "exam-question-2");
}
