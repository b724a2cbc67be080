// Allowances: what each line allows, and lines that are no allowance, with their line number.
#include <gtest/gtest.h>

#include "platform/audit/Allowances.h"

using pf::audit::Allowances;
using pf::audit::Check;
using pf::audit::Finding;

namespace {

// Sets just the three fields that the cases below vary; the rest keep their defaults.
Finding finding(Check check, const std::string& subject, const std::string& className) {
    Finding f;
    f.check = check;
    f.subject = subject;
    f.className = className;
    return f;
}

TEST(Allowances, CoverTheirScreensCheckAndViewByTextOrClass) {
    std::string error;
    // Six lines give four allowances, since the comment and the blank line are skipped.
    const auto allowances = Allowances::parse(
        "# screen | check | view | reason\n"
        "\n"
        "main | cut-text | 刘… | the rank list shows two characters of a name | and no more\n"
        "entry | small-target | Switch | the switch keeps the platform's own size\n"
        "entry | small-target | 开 | the switch's label is the switch's own\n"
        "ad | overlap | 跳过 | the countdown sits in the spaces the title opens with\n",
        &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(allowances.all().size(), 4u);
    // Only the first three bars split a line, so a bar inside the reason stays part of it.
    EXPECT_EQ(allowances.all()[0].reason, "the rank list shows two characters of a name | and no more");
    // The refused "刘…" and "王…" rows differ from the allowance in one respect at a time:
    // LowContrast in the check, "ranks" in the screen, "王…" in the text. The "ad" rows show that
    // leading spaces in a finding's text do not count, so "   跳过" is allowed, while "跳过一次" is not,
    // as sharing the start of the text is not enough.
    struct Case {
        const char* screen;
        Finding found;
        bool allowed;
    } cases[] = {
        {"main", finding(Check::CutText, "刘…", "Label"), true},
        {"main", finding(Check::LowContrast, "刘…", "Label"), false},
        {"ranks", finding(Check::CutText, "刘…", "Label"), false},
        {"main", finding(Check::CutText, "王…", "Label"), false},
        {"entry", finding(Check::SmallTarget, "Switch", "Switch"), true},
        {"entry", finding(Check::SmallTarget, "开", "Switch"), true},
        {"entry", finding(Check::SmallTarget, "关", "Button"), false},
        {"ad", finding(Check::OverlappingText, "   跳过", "Label"), true},
        {"ad", finding(Check::OverlappingText, "跳过一次", "Label"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(allowances.find(c.screen, c.found) != nullptr, c.allowed) << c.screen << " " << c.found.subject;
    // The one naming the text, though the one naming the class comes first.
    EXPECT_EQ(allowances.find("entry", finding(Check::SmallTarget, "开", "Switch"))->reason,
              "the switch's label is the switch's own");
}

TEST(Allowances, AMalformedLineIsNamedAndAllowsNothing) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"main | cut-text | 12.5\n", "line 1: takes \"SCREEN | CHECK | TEXT OR CLASS | REASON\""},
        {"# fine\nmain | clipped | 12.5 | why\n", "line 2: no check \"clipped\""},
        {"main | cut-text | 12.5 | \n", "line 1: a field is empty: every allowance names its screen, check, view and reason"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto allowances = Allowances::parse(c.text, &error);
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(allowances.all().empty());
    }
    // A file that cannot be read reports through the same error string, with its path and no line
    // number.
    std::string error;
    Allowances::load("/nonexistent/allowances.txt", &error);
    EXPECT_EQ(error, "cannot read /nonexistent/allowances.txt");
}

}  // namespace
