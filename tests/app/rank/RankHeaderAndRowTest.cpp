// The position header of each rank kind (filled, missing, "-1", no organisation, a long rank, an
// unknown kind) and its rules button; the rank row of each kind: medal or number, the second
// line, the figures, the heights with a wrapping organisation name, and a reused row.
#include <gtest/gtest.h>

#include "app/rank/model/PlanRankRecords.h"
#include "app/rank/view/detail/RankDetailView.h"
#include "app/rank/view/detail/RankListCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/rank/RankTestSupport.h"

using namespace rank_test;

// A row with every field the cell reads.
class SampleRankRow : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(SampleRankRow, pf::fw::ActiveObject)
public:
    // Each field is optional text, so a row built from JSON can leave one out: the second item in
    // the reused-row test has no DepartmentName, and the cell then has to pick its own text for
    // the gap.
    std::optional<std::string> Index, UserName, DepartmentName, StudyRate, ExamRate, JoinRankCount, UserHour, AvgUserHour;
    PF_FIELDS(Index, UserName, DepartmentName, StudyRate, ExamRate, JoinRankCount, UserHour, AvgUserHour)
};
PF_REGISTER_CLASS(SampleRankRow)
PF_DEFINE_CLASS(SampleRankRow)

namespace {

using Text = std::optional<std::string>;

// A label that was not built reads "(none)", which keeps it apart from a label that exists with
// empty text. The case table needs both: ogarLab is "(none)" for kind 0 and "" for kind 2 without
// an organisation.
std::string textOf(const std::shared_ptr<pf::ui::Label>& label) { return label ? label->text() : std::string("(none)"); }

class RankHeader : public RankFixture {
protected:
    // Puts a new header on a new board in the window, so nothing set by an earlier call carries
    // over. Width is fixed at 320; the height is the caller's, since the kinds differ in it.
    std::shared_ptr<RankDetailView> header(std::int64_t kind, double height = 112) {
        board = pf::fw::makeBoard<PagesHost>();
        window->setRootViewController(board);
        auto made = pf::ui::make<RankDetailView>(pf::ui::Rect(0, 0, 320, height), kind);
        board->view()->addSubview(made);
        return made;
    }
    // Host of the latest header; each call of header() replaces it, so within a test only the
    // newest view is on the window's board.
    std::shared_ptr<PagesHost> board;
};

// The texts are checked through one table: a new header is built for each case, given its six
// inputs and compared label by label.
TEST_F(RankHeader, EachKindShowsItsFiguresWithDashesForWhatIsMissing) {
    struct Case {
        std::int64_t kind;
        // An empty pair of braces means the value is absent. The cases also pass "" and "-1",
        // which end in the same dashes, while "0" is a real figure and shows as "0%".
        Text organisation, index, name, finish, pass, more;
        // rank is compared with rankLab, first with finishLab, second with passLab and third with
        // moreLab.
        std::string rank, first, second, third, organisationShown;
    };
    // For kinds 1, 2, 101 and 102 an organisation of "0" or "-1" blanks all figures although they
    // are passed: kind 1 with "0" and place "3" gives "第--名", with "31" it gives "第3名". Kinds 0
    // and 100 show their figures with no organisation at all. Kinds 2 and 102 show the bare place
    // and fill ogarLab.
    const Case cases[] = {
        {0, {}, "3", {}, "85.3", "90", "46.5", "第3名", "85.3%", "90%", "46.5%", "(none)"},
        {0, {}, {}, {}, {}, {}, {}, "第--名", "--%", "--%", "--%", "(none)"},
        {0, {}, "-1", {}, "", "-1", "0", "第--名", "--%", "--%", "0%", "(none)"},
        {1, "0", "3", "培训中心", "85", "90", "40", "第--名", "--%", "--%", "--%", "(none)"},
        {1, "31", "3", "培训中心", "85", "90", "40", "第3名", "85%", "90%", "40%", "(none)"},
        {2, "31", "2", "培训中心", "76.4", "80", "60", "2", "76.4%", "80%", "60%", "培训中心"},
        {2, "-1", "2", {}, "76.4", "80", "60", "--", "--%", "--%", "--%", ""},
        {100, {}, "5", {}, {}, "12.35", "46", "第5名", "(none)", "12.35", "46%", "(none)"},
        {101, "0", "5", {}, {}, "12.35", "46", "第--名", "(none)", "--", "--%", "(none)"},
        {102, "31", "1", "培训中心", "12", "3.5", "80", "1", "12", "3.5", "80%", "培训中心"},
        {102, "0", "1", {}, "12", "3.5", "80", "--", "--", "--", "--%", ""},
    };
    for (const auto& c : cases) {
        auto view = header(c.kind);
        view->setRankDetailView(c.organisation, c.index, c.name, c.finish, c.pass, c.more);
        // Names the kind and the place passed in, since a failure inside the loop would not tell
        // which case it belongs to.
        const std::string what = std::to_string(c.kind) + " " + c.index.value_or("(none)");
        EXPECT_EQ(textOf(view->rankLab), c.rank) << what;
        EXPECT_EQ(textOf(view->finishLab), c.first) << what;
        EXPECT_EQ(textOf(view->passLab), c.second) << what;
        EXPECT_EQ(textOf(view->moreLab), c.third) << what;
        EXPECT_EQ(textOf(view->ogarLab), c.organisationShown) << what;
    }
}

TEST_F(RankHeader, CaptionsAndTheHeadImageFollowTheKind) {
    auto personal = header(0);
    personal->setRankDetailView({}, "1", {}, {}, {}, {});
    EXPECT_EQ(textOf(personal->finishTextLab), "学习完成率");
    EXPECT_EQ(textOf(personal->moreTextLab), "超过人数");
    // An ASSERT, because the next two lines dereference the picture view.
    ASSERT_TRUE(personal->picImgView);
    EXPECT_EQ(personal->picImgView->address(), "http://server/logo.png");
    EXPECT_TRUE(personal->picImgView->placeHolder()) << "the default picture until it arrives";
    auto organisations = header(102, 105);
    EXPECT_EQ(textOf(organisations->rankTextLab), "当前排名");
    EXPECT_EQ(textOf(organisations->finishTextLab), "考核人数");
    EXPECT_EQ(textOf(organisations->passTextLab), "人均学时");
    EXPECT_EQ(textOf(organisations->moreTextLab), "超过组织数");
    EXPECT_FALSE(organisations->picImgView);
    auto hours = header(101, 94);
    // The caption is looked up by its text in the whole header, and exactly one must exist; the
    // one-figure kind 101 has no finishLab beside it.
    EXPECT_EQ(pf::ui::findViewsByText(*hours, "获得学时").size(), 1u);
    EXPECT_FALSE(hours->finishLab);
}

// One header is filled twice, so the icon has to be placed again on each fill and not only when
// the view is built.
TEST_F(RankHeader, ALongRankMovesTheRulesIconAndItsButton) {
    auto view = header(100, 94);
    view->setRankDetailView({}, "1", {}, {}, "1", "1");
    // Copied before the second fill, which moves the frame it is read from.
    const double shortX = view->rankRuleImg->frame().origin.x;
    EXPECT_DOUBLE_EQ(shortX, view->rankLab->frame().maxX() + 6);
    view->setRankDetailView({}, "123456", {}, {}, "1", "1");
    EXPECT_GT(view->rankRuleImg->frame().origin.x, shortX);
    // The gap of 6 is measured from the label's new right edge, so the icon follows the width of
    // the text.
    EXPECT_DOUBLE_EQ(view->rankRuleImg->frame().origin.x, view->rankLab->frame().maxX() + 6);
    // The button shares the icon's centre; if only the icon moved, a tap on it would miss.
    EXPECT_EQ(view->rankRuleBtn->center(), view->rankRuleImg->center());
}

// Filling such a header must also do no harm: setRankDetailView runs here with none of its labels
// built.
TEST_F(RankHeader, AnUnknownKindBuildsNothing) {
    auto view = header(7);
    view->setRankDetailView({}, "1", "x", "1", "1", "1");
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_FALSE(view->rankRuleBtn);
}

TEST_F(RankHeader, TheRulesButtonPostsItsKind) {
    auto view = header(101, 94);
    // The default centre is shared by the whole process, so notices recorded earlier would
    // otherwise be counted below.
    pf::NotificationCenter::defaultCenter().clearRecorded();
    pf::ui::tap(*view->rankRuleBtn);
    settle();
    // Holds the kind of each rules notice. A notice without a readable kind enters as -9, which
    // fails the comparison instead of reading an empty optional.
    std::vector<std::int64_t> kinds;
    for (const auto& note : pf::NotificationCenter::defaultCenter().recorded())
        if (note.name == RankDetailView::kRuleNotification) kinds.push_back(RankDetailView::kindOf(note).value_or(-9));
    // Comparing the whole vector checks two things at once: exactly one notice was posted, and it
    // carries 101.
    EXPECT_EQ(kinds, std::vector<std::int64_t>{101});
}

class RankRow : public RankFixture {
protected:
    static pf::fw::ActiveObjectPtr row(Value json) { return SampleRankRow::staticClass().fromJson(json); }
    static pf::fw::ActiveObjectPtr organisation(Value json) { return DepartmentRankListSet::staticClass().fromJson(json); }
    // GoogleTest builds the fixture anew for each test, so this cell is fresh at the start of a
    // test and reused by the fills within it.
    RankListCell cell{RankListCell::kPlanReuseIdentifier};
};

TEST_F(RankRow, PlacesOneToThreeShowAMedalTheOthersTheirNumber) {
    // The order matters because one cell takes all cases: going from "3" to "4" also checks that
    // the medal is taken away and the number returns. "0" and "x" are no medal places either.
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"2", true}, {"3", true}, {"4", false}, {"0", false}, {"x", false}};
    for (const auto& [index, medal] : cases) {
        cell.fillCellPersonalData(row(Value::object({{"Index", index}})));
        EXPECT_EQ(!cell.picImgView->hidden(), medal) << index;
        EXPECT_EQ(cell.rankLab->hidden(), medal) << index;
        EXPECT_EQ(cell.rankLab->text(), index) << "the number stays in the label";
        EXPECT_EQ(cell.picImgView->image() != nullptr, medal) << index;
    }
    // An organisation row brings its place as a number, not as text, and 2 must still choose the
    // image named for 2.
    RankListCell study(RankListCell::kStudyReuseIdentifier);
    study.fillCellStudyDeparData(organisation(Value::object({{"Index", 2}})));
    EXPECT_EQ(study.picImgView->image(), pf::ui::Image::named("rank_orga_2"));
}

TEST_F(RankRow, EachKindFillsItsLines) {
    // DepartmentName is present but empty. Kinds 0 and 100 treat that as missing and show the
    // placeholder; kinds 2 and 102 use it as the row's name, hence the empty name in their cases.
    const Value item = Value::object({{"Index", "5"}, {"UserName", "王伟"}, {"DepartmentName", ""}, {"StudyRate", "90.3"},
                                      {"ExamRate", "80"}, {"JoinRankCount", "12"}, {"UserHour", "12.35"}, {"AvgUserHour", "3.5"}});
    struct Case {
        long kind;
        std::string name, second, first, exam;
    };
    // Kinds below 100 show both rates with a percent sign. The others show one figure, UserHour
    // for 100 and 101 and AvgUserHour for 102, and leave passLab empty.
    const Case cases[] = {
        {0, "王伟", "暂无组织信息", "90.3%", "80%"}, {1, "王伟", "", "90.3%", "80%"}, {2, "", "12人参与考核", "90.3%", "80%"},
        {100, "王伟", "暂无组织信息", "12.35", ""}, {101, "王伟", "", "12.35", ""}, {102, "", "12人参与考核", "3.5", ""},
    };
    for (const auto& c : cases) {
        // A new cell for each kind, so the right alignment set by a one-figure kind cannot leak
        // into the next case.
        RankListCell fresh(RankListCell::kStudyReuseIdentifier);
        fresh.fill(c.kind, row(item));
        EXPECT_EQ(fresh.userLab->text(), c.name) << c.kind;
        EXPECT_EQ(fresh.ogarLab->text(), c.second) << c.kind;
        EXPECT_EQ(fresh.finishLab->text(), c.first) << c.kind;
        EXPECT_EQ(fresh.passLab->text(), c.exam) << c.kind;
        if (c.kind >= 100) {
            EXPECT_EQ(fresh.finishLab->textAlignment, pf::ui::TextAlignment::Right) << c.kind;
            // The figure ends 15 from the right edge of a row 320 wide, at 305.
            EXPECT_DOUBLE_EQ(fresh.finishLab->frame().maxX(), 320 - 15) << c.kind;
        }
    }
}

TEST_F(RankRow, RowsTakeTheHeightsOfTheirKindAWrappingNameMore) {
    const auto shortName = organisation(Value::object({{"DepartmentName", "财务部"}}));
    const auto longName = organisation(Value::object({{"DepartmentName", "信息技术与数字化转型办公室（含数据治理与网络安全中心）"}}));
    const std::pair<long, double> fixed[] = {{0, 59}, {1, 60}, {100, 56}, {101, 50}};
    for (const auto& [kind, height] : fixed) EXPECT_DOUBLE_EQ(cell.height(kind, shortName), height) << kind;
    // Only the organisation kinds are measured with both names: one line gives 56, a wrapped name
    // 15 more.
    for (long kind : {2L, 102L}) {
        EXPECT_DOUBLE_EQ(cell.height(kind, shortName), 56) << kind;
        EXPECT_DOUBLE_EQ(cell.height(kind, longName), 71) << kind;
        // fill must give the cell the height that height() announced, or the table would lay out
        // its rows with another size than they draw.
        cell.fill(kind, longName);
        EXPECT_DOUBLE_EQ(cell.frame().size.height, 71);
        EXPECT_LE(cell.userLab->frame().size.height, 40) << "cut after two lines";
        EXPECT_LE(cell.userLab->frame().maxX(), cell.finishLab->frame().minX()) << kind << ": the name wraps before the figure";
    }
}

TEST_F(RankRow, AReusedRowShowsNothingOfItsEarlierItem) {
    cell.fillCellPersonalData(row(Value::object({{"Index", "1"}, {"UserName", "甲"}, {"DepartmentName", "培训中心"},
                                                 {"StudyRate", "90"}, {"ExamRate", "80"}})));
    // This item has no DepartmentName, so the second line must fall back to the placeholder and
    // not keep the first item's organisation.
    cell.fillCellPersonalData(row(Value::object({{"Index", "8"}, {"UserName", "乙"}})));
    EXPECT_TRUE(cell.picImgView->hidden());
    EXPECT_FALSE(cell.rankLab->hidden());
    EXPECT_EQ(cell.userLab->text(), "乙");
    EXPECT_EQ(cell.ogarLab->text(), "暂无组织信息");
}

}  // namespace
