// The rows of the plan screens as they are filled and reused: the study course row's summary by
// the project's switches with its colours, its number texts, title lines and the positions they
// give, the bar and the cover placeholder; the task rows' detail texts and colours, the ring, the
// exam states and the right-hand views swapped on reuse.
#include <gtest/gtest.h>

#include <regex>

#include "app/plan/cell/MyStudyDetailCell.h"
#include "app/plan/view/task/MyStudyContineTableViewCell.h"
#include "app/plan/view/task/MyStudyFinishTableViewCell.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/model/GetProjectInfoEntity.h"
#include "platform/foundation/Utf8.h"
#include "tests/app/screen/ScreenFixture.h"

using pf::ui::Color;

namespace {

const Color kGrey = Color::hex(0x777777);

// A missing colour equals nothing. The tolerance of 0.001 absorbs rounding but is well below one
// 8-bit step (about 0.0039), so neighbouring colours still differ. Alpha is not compared.
bool sameColour(const std::optional<Color>& a, const Color& b) {
    return a && std::abs(a->r - b.r) < 1e-3 && std::abs(a->g - b.g) < 1e-3 && std::abs(a->b - b.b) < 1e-3;
}

// The colour at the first character of `part` in the label's text.
std::optional<Color> colourOf(const pf::ui::Label& label, const std::string& part) {
    // A label with plain text has no attributed text and gives no colour, and so does a part that
    // isn't found; sameColour() then fails. Only the first occurrence counts, so callers pass
    // enough text to pin down the place.
    const auto& text = label.attributedText();
    if (!text) return std::nullopt;
    const auto at = text->text().find(part);
    if (at == std::string::npos) return std::nullopt;
    // find() counts UTF-8 bytes while attributes are indexed by UTF-16 units. In "必修课 / 2学时" the
    // "2" is at byte 12 but at unit 6, so the text before it is measured again.
    return text->attributesAt(pf::utf16Length(text->text().substr(0, at))).color;
}

class PlanCells : public tc::test::ScreenFixture {
protected:
    // The switches live in the one shared project object, and a row reads them when it is reset.
    // Set them before filling a row; a row filled earlier keeps its text until its next reset.
    static void switches(bool mark, bool hours, bool points, bool count) {
        auto& project = *GetProjectInfoEntity::sharedInstance();
        project.ShowCourseRequireAndOptions = mark;
        project.ShowCourseHours = hours;
        project.ShowCoursePoint = points;
        project.ShowCourseStudyCount = count;
    }
    // Builds a filled row for a required course of 2 hours with 35 people. The fields alone change
    // nothing on screen: reset() carries them into the views, so it comes last and has to be
    // repeated after each change.
    static std::shared_ptr<MyStudyDetailCell> course(std::optional<std::string> progress, std::string title = "安全生产入门") {
        auto cell = pf::ui::make<MyStudyDetailCell>();
        cell->myTitile = std::move(title);
        cell->progress = std::move(progress);
        cell->isNec = true;
        cell->study = "2";
        cell->people = "35";
        cell->reset();
        return cell;
    }
};

TEST_F(PlanCells, TheCourseSummaryFollowsTheProjectSwitches) {
    // The parts come in a fixed order: kind, then hours or points, then people. With both hours
    // and points switched on only the hours appear, even if there are points. Missing points leave
    // the bare unit "积分". With everything off the text is empty, but the attributed text still
    // exists.
    struct Case {
        bool mark, hours, points, count, required;
        std::optional<std::string> points_;
        std::string text;
    } cases[] = {
        {true, true, false, true, true, std::nullopt, "必修课 / 2学时 / 35人在学"},
        {true, true, false, true, false, std::nullopt, "选修课 / 2学时 / 35人在学"},
        {false, false, false, true, true, std::nullopt, "35人在学"},
        {false, true, false, true, true, std::nullopt, "2学时 / 35人在学"},
        {true, false, true, true, true, std::string("5"), "必修课 / 5积分 / 35人在学"},
        {true, false, true, true, true, std::nullopt, "必修课 / 积分 / 35人在学"},
        {true, true, true, false, true, std::string("5"), "必修课 / 2学时"},
        {false, false, false, false, true, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        switches(c.mark, c.hours, c.points, c.count);
        auto cell = pf::ui::make<MyStudyDetailCell>();
        cell->isNec = c.required;
        cell->study = "2";
        cell->people = "35";
        cell->points = c.points_;
        cell->reset();
        const auto& summary = *cell->myStudyDetailCellLabel;
        ASSERT_TRUE(summary.attributedText());
        EXPECT_EQ(summary.attributedText()->text(), c.text);
    }
    switches(true, true, false, true);
    auto required = course("50");
    const auto& label = *required->myStudyDetailCellLabel;
    // The accent is taken from the colour scheme rather than written out, so this holds whatever
    // theme is loaded.
    const Color accent = ColorScheme::sharedInstance().TabWordColor;
    EXPECT_TRUE(sameColour(colourOf(label, "必修课"), accent));
    // The part begins with a space, so this reads the separator's colour; "2学时" on the next line
    // starts at the digit and reads the figure's colour.
    EXPECT_TRUE(sameColour(colourOf(label, " / 2"), kGrey));
    EXPECT_TRUE(sameColour(colourOf(label, "2学时"), accent));
    EXPECT_TRUE(sameColour(colourOf(label, "学时"), kGrey));
    EXPECT_TRUE(sameColour(colourOf(label, "35"), accent));
    EXPECT_TRUE(sameColour(colourOf(label, "人在学"), kGrey));
    EXPECT_EQ(label.attributedText()->attributesAt(0).font->pointSize(), 13);
    // Units 0 to 2 are the kind in size 13, unit 3 is the separator in size 12, and unit 6, after
    // "必修课 / ", is the figure in size 13 again.
    EXPECT_EQ(label.attributedText()->attributesAt(pf::utf16Length("必修课")).font->pointSize(), 12);
    EXPECT_EQ(label.attributedText()->attributesAt(pf::utf16Length("必修课 / ")).font->pointSize(), 13);
    // The same row is refilled, so the reference to its label stays valid and shows the new text.
    // An elective's kind is grey, without the accent.
    required->isNec = false;
    required->reset();
    EXPECT_TRUE(sameColour(colourOf(label, "选修课"), kGrey));
}

TEST_F(PlanCells, CourseFiguresAreRoundedAndNotNumbersShowEmpty) {
    switches(false, true, false, true);
    // Hours are rounded to one decimal and lose a trailing zero: 1.26 gives 1.3, 1.50 gives 1.5,
    // 2.0 gives 2. A missing or unreadable number is left out while its unit stays.
    struct Case {
        std::optional<std::string> study, people;
        std::string text;
    } cases[] = {{"1.50", "35", "1.5学时 / 35人在学"}, {"2.0", "35.0", "2学时 / 35人在学"},
                 {std::nullopt, "abc", "学时 / 人在学"}, {"1.26", "3", "1.3学时 / 3人在学"}};
    for (const auto& c : cases) {
        auto cell = pf::ui::make<MyStudyDetailCell>();
        cell->study = c.study;
        cell->people = c.people;
        cell->reset();
        EXPECT_EQ(cell->myStudyDetailCellLabel->attributedText()->text(), c.text);
    }
    // Points are rounded to a whole number, unlike hours: 4.6 gives 5.
    switches(false, false, true, false);
    auto cell = pf::ui::make<MyStudyDetailCell>();
    cell->points = "4.6";
    cell->reset();
    EXPECT_EQ(cell->myStudyDetailCellLabel->attributedText()->text(), "5积分");
}

TEST_F(PlanCells, TheTitleLinesAndTheBarPlaceTheRow) {
    const std::string longTitle = "企业安全生产管理与应急处置能力提升综合训练课程第二期";
    // A title line is 18 high, and two lines make 36. The bar sits 25 below the title's height: 18
    // + 25 = 43, 36 + 25 = 61. The summary follows 22 below the bar's top if the bar shows (43 +
    // 22 = 65) and only 5 below it if hidden (43 + 5 = 48). A progress of "0", an empty one and a
    // missing one all hide the bar.
    struct Case {
        std::string title;
        std::optional<std::string> progress;
        double titleHeight, bar, summary;
        bool barShown;
    } cases[] = {{"安全", "50", 18, 43, 65, true}, {longTitle, "50", 36, 61, 83, true},
                 {"安全", "0", 18, 43, 48, false}, {longTitle, std::nullopt, 36, 61, 66, false},
                 {"安全", "", 18, 43, 48, false}};
    for (const auto& c : cases) {
        auto cell = course(c.progress, c.title);
        EXPECT_EQ(cell->label_title->frame().height(), c.titleHeight) << c.title;
        // The bar is placed even when it is hidden, because the summary's position is measured
        // against it.
        EXPECT_EQ(cell->progressView->frame().y(), c.bar);
        EXPECT_EQ(cell->myStudyDetailCellLabel->frame().y(), c.summary);
        EXPECT_EQ(!cell->progressView->hidden(), c.barShown);
    }
    // The height takes no argument: rows are equally high whether the title has one line or two.
    EXPECT_EQ(MyStudyDetailCell::getMyheight(), 103);
}

TEST_F(PlanCells, TheBarShowsTheWholePercentageUncapped) {
    // The percentage is cut, not rounded, and the fill follows the cut value: 62.5 gives "62%" and
    // 0.62 of the track, not 0.625. Past 100 nothing is held back, so 120 fills 1.2 times the
    // track's width.
    for (auto [progress, text, share] :
         {std::tuple{"62.5", "62%", 0.62}, std::tuple{"100", "100%", 1.0}, std::tuple{"120", "120%", 1.2}}) {
        auto cell = course(progress);
        const auto& bar = *cell->progressView;
        EXPECT_EQ(bar.rightLabel->text(), text);
        EXPECT_NEAR(bar.leftImageView->frame().width(), bar.mybackImageView->frame().width() * share, 1e-9);
        EXPECT_EQ(bar.rightLabel->frame().x(), bar.frame().width() - 26) << "the label widens from its left edge";
        // The label starts at a fixed place 26 points before the bar's end, so a longer text such
        // as "120%" needs a wider label. Laying the text out in the label's real bounds shows
        // whether it was cut.
        for (const auto& line : bar.rightLabel->textLayout(bar.rightLabel->bounds()).lines)
            EXPECT_FALSE(line.ellipsized) << text << " shown whole in " << bar.rightLabel->frame().width() << " pt";
    }
}

TEST_F(PlanCells, AReusedRowDropsThePreviousCover) {
    auto cell = course("50");
    cell->logoUrl = "http://127.0.0.1/img/101.png";
    cell->reset();
    ASSERT_TRUE(cell->leftImageView->address());
    // The row asks for the cover with a suffix added to the address, not for logoUrl as it stands.
    EXPECT_EQ(*cell->leftImageView->address(), "http://127.0.0.1/img/101.png!t220x144.jpg");
    // A picture is put in by hand as the previous cover. Without it the placeholder might simply
    // still be there from before, and the check after the reset would prove nothing.
    cell->leftImageView->setImage(pf::ui::Image::solid(Color::red()));
    cell->logoUrl = "";
    cell->reset();
    EXPECT_EQ(cell->leftImageView->image(), cell->leftImageView->placeHolder());
    EXPECT_EQ(cell->leftImageView->image()->name(), "course_cover_gray");
}

class TaskCells : public tc::test::ScreenFixture {
protected:
    // Fills either kind of task row. Passing a cell refills it as a reused row; without one a new
    // row is made. Since reset() runs at the end, exam state and times have to be set on the cell
    // before it is passed in.
    template <class Cell>
    static std::shared_ptr<Cell> task(std::int64_t type, std::optional<std::string> course, std::optional<std::string> hour,
                                      std::optional<std::string> share, std::shared_ptr<Cell> cell = nullptr) {
        if (!cell) cell = pf::ui::make<Cell>();
        cell->TaskType = type;
        cell->course = std::move(course);
        cell->hour = std::move(hour);
        cell->process = std::move(share);
        cell->title = "岗位安全基础";
        cell->reset();
        return cell;
    }
    // The right-hand views are swapped by taking them out of the content view, not by hiding them,
    // so the parent is what tells which one is in use.
    static bool inCell(const pf::ui::TableViewCell& cell, const pf::ui::View& view) {
        return view.superview() == cell.contentView().get();
    }
};

TEST_F(TaskCells, CourseTasksShowTheirCoursesAndHoursInColour) {
    auto ring = task<MyStudyContineTableViewCell>(0, "3", "12.5", "0.4");
    const auto& detail = *ring->label_detail;
    EXPECT_EQ(detail.attributedText()->text(), "3课程 / 12.5学时");
    EXPECT_EQ(ring->leftImgView->image()->name(), "task_require_icon.png");
    // Figures are red and the units dark. The slash is light grey in a running row but has the
    // units' colour in a finished one, which is why both kinds are checked.
    const Color figure = Color::hex(0xE23E2B), words = Color::hex(0x0F0F0F);
    EXPECT_TRUE(sameColour(colourOf(detail, "3"), figure));
    EXPECT_TRUE(sameColour(colourOf(detail, "课程"), words));
    EXPECT_TRUE(sameColour(colourOf(detail, "/"), Color::hex(0xDBDBDB)));
    EXPECT_TRUE(sameColour(colourOf(detail, "12.5"), figure));
    EXPECT_TRUE(sameColour(colourOf(detail, "学时"), words));
    EXPECT_DOUBLE_EQ(ring->circularProcessView->progress(), 0.4);
    EXPECT_EQ(ring->circularProcessView->text(), "40%");
    EXPECT_TRUE(inCell(*ring, *ring->circularProcessView));
    EXPECT_FALSE(inCell(*ring, *ring->myStudyRightView));

    auto finished = task<MyStudyFinishTableViewCell>(0, "3", "12.5", "1");
    EXPECT_TRUE(sameColour(colourOf(*finished->label_detail, "/"), words)) << "the finished row's slash";
    EXPECT_TRUE(inCell(*finished, *finished->mImageView));

    // Kind 2 is an elective: only its hours are shown, with a space before the unit, and the
    // course count passed here is ignored.
    auto elective = task<MyStudyContineTableViewCell>(2, "1", "6", "0.2");
    EXPECT_EQ(elective->label_detail->attributedText()->text(), "6 学时");
    EXPECT_TRUE(sameColour(colourOf(*elective->label_detail, "6"), figure));
    EXPECT_TRUE(sameColour(colourOf(*elective->label_detail, " 学时"), words));
    EXPECT_EQ(elective->leftImgView->image()->name(), "task_option_icon.png");

    // Missing numbers become 0 in task rows, whereas the course row leaves them empty.
    auto missing = task<MyStudyContineTableViewCell>(0, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(missing->label_detail->attributedText()->text(), "0课程 / 0学时");
    EXPECT_EQ(missing->circularProcessView->text(), "0%");
}

TEST_F(TaskCells, TheRingIsGreyAndSquareUntilStarted) {
    auto cell = task<MyStudyContineTableViewCell>(0, "1", "2", "0");
    const auto& ring = *cell->circularProcessView;
    EXPECT_TRUE(sameColour(ring.textColor, Color::rgb255(153, 153, 153)));
    EXPECT_FALSE(ring.roundedHead);
    // The same cell is passed back in, so the reference taken above shows what the refill changed:
    // from grey with a square head to orange with a round one.
    task<MyStudyContineTableViewCell>(0, "1", "2", "0.35", cell);
    EXPECT_EQ(ring.text(), "35%");
    EXPECT_TRUE(sameColour(ring.textColor, Color::rgb255(255, 155, 41)));
    EXPECT_TRUE(ring.roundedHead);
}

TEST_F(TaskCells, ExamTasksShowTheExamStateAndPeriod) {
    struct Case {
        std::int64_t status;
        const char* image;
        const char* text;
    } cases[] = {{0, "task_not_start", "未开始"}, {1, "task_already_start", "进行中"}, {2, "task_wait_check", "待批改"},
                 {3, "task_pass_success", "已及格"}, {4, "task_pass_fail", "未及格"}};
    for (const auto& c : cases) {
        auto cell = pf::ui::make<MyStudyContineTableViewCell>();
        // Set before task() because the reset inside it reads them. The status picks the picture
        // and text; kind 1 makes it an exam row.
        cell->ExamStatus = c.status;
        cell->ExamBeginTime = "/Date(1767225600000)/";
        cell->ExamEndTime = "/Date(1798761600000)/";
        task<MyStudyContineTableViewCell>(1, "1", "2", "0", cell);
        EXPECT_EQ(cell->myStudyRightView->imgView->image()->name(), c.image);
        EXPECT_EQ(cell->myStudyRightView->label->text(), c.text);
        const auto& state = *cell->myStudyRightView->label;
        EXPECT_GE(state.frame().height(), state.sizeThatFits({0, 0}).height) << c.text << ": the line fits its label";
        EXPECT_DOUBLE_EQ(state.frame().midY(), 56) << "8 pt under the picture, in the middle of where the line goes";
        EXPECT_TRUE(inCell(*cell, *cell->myStudyRightView));
        EXPECT_FALSE(inCell(*cell, *cell->circularProcessView));
        EXPECT_EQ(cell->leftImgView->image()->name(), "task_exam_icon.png");
        // The exam line replaces the coloured text by plain text. A row that kept its attributed
        // text on reuse would go on showing the old courses and hours.
        EXPECT_FALSE(cell->label_detail->attributedText()) << "the exam line is not coloured";
        // Only the shape of the period is checked, so the result doesn't hang on the time zone of
        // the machine.
        EXPECT_TRUE(std::regex_match(cell->label_detail->text(),
                                     std::regex(R"(\d\d\.\d\d \d\d:\d\d - \d\d\.\d\d \d\d:\d\d)")))
            << cell->label_detail->text();
    }
    auto unknown = pf::ui::make<MyStudyFinishTableViewCell>();
    // On a new row nothing was shown before, so what is kept is an empty text and no picture.
    unknown->ExamStatus = 7;
    task<MyStudyFinishTableViewCell>(1, "1", "2", "1", unknown);
    EXPECT_EQ(unknown->myStudyRightView->label->text(), "") << "an unknown state keeps what was shown";
    EXPECT_EQ(unknown->myStudyRightView->imgView->image(), nullptr);
}

TEST_F(TaskCells, AReusedRowSwapsTheRightHandViews) {
    auto cell = pf::ui::make<MyStudyContineTableViewCell>();
    EXPECT_TRUE(inCell(*cell, *cell->circularProcessView) && inCell(*cell, *cell->myStudyRightView)) << "a new row has both";
    cell->ExamStatus = 3;
    task<MyStudyContineTableViewCell>(1, "1", "2", "0", cell);
    // From exam back to course: the ring has to be put in again after the exam fill removed it,
    // and the detail line has to be coloured text once more.
    task<MyStudyContineTableViewCell>(0, "3", "6", "0.5", cell);
    EXPECT_TRUE(inCell(*cell, *cell->circularProcessView));
    EXPECT_FALSE(inCell(*cell, *cell->myStudyRightView));
    EXPECT_EQ(cell->label_detail->attributedText()->text(), "3课程 / 6学时");
    // Kind 3 is handled by neither icon nor view changes of its own, so the row still shows what
    // the course fill before it left.
    task<MyStudyContineTableViewCell>(3, "3", "6", "0.5", cell);
    EXPECT_EQ(cell->leftImgView->image()->name(), "task_require_icon.png") << "an unknown kind keeps the icon";
    EXPECT_TRUE(inCell(*cell, *cell->circularProcessView));
}

}  // namespace
