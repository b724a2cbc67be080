/*
 * Lays an answer card out as part headers and numbered cells in a scroll view, and picks the
 * pictures that show each cell's state. layout walks the parts with one running index that numbers
 * and tags the cells. entries flattens the card in the same order, so a cell's tag less tagBase is
 * the index entryAt expects. Cells start with a plain not-done picture; a stored status passes
 * through lookOfStatus or lookOfSelection to a look, which applyLook turns into images and a title
 * colour.
 */
#include "app/question/answer/card/QuestionCardGrid.h"

#include <cmath>

#include "app/question/answer/AnswerImages.h"
#include "platform/foundation/Regex.h"
#include "platform/ui/Label.h"

namespace card_grid {

namespace {

constexpr double kCell = 33;
constexpr double kColumnStep = 64;
constexpr double kRowStep = 55;
constexpr double kHeaderHeight = 38;

// Needs a closing '>' to match, so a lone '<' stays in the title.
std::string withoutTags(const std::string& title) { return pf::Regex("<[^>]*>").replaceAll(title, ""); }

}  // namespace

// A width of 320 gives 260 / 64 + 1 = 5.06, so 5 columns. The last cell then ends at 4 * 64 + 15 +
// 33 = 304; by this formula at least 12 points stay free on the right.
int columns(double width) { return static_cast<int>(std::floor((width - 60) / kColumnStep + 1)); }

std::vector<std::shared_ptr<CQuestionCard>> entries(const PaperCard& card) {
    std::vector<std::shared_ptr<CQuestionCard>> all;
    for (const auto& part : card) {
        if (!part || !part->QuestionIds) continue;
        // Entries are added without a check or filter, because dropping one would shift the later
        // indices away from the cell tags.
        for (const auto& element : *part->QuestionIds) all.push_back(element.as<CQuestionCard>());
    }
    return all;
}

std::shared_ptr<CQuestionCard> entryAt(const PaperCard& card, int index) {
    auto all = entries(card);
    // Guards against a tag outside the card, including one below tagBase, which gives a negative
    // index.
    if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
    return all[static_cast<std::size_t>(index)];
}

void addPartHeader(pf::ui::View& grid, const CPaperPart& part, double y, double width, double height) {
    auto header = pf::ui::make<pf::ui::Label>(pf::ui::Rect(0, y, width, height));
    header->setText("    " + withoutTags(part.Title.value_or("")));
    header->textColor = pf::ui::Color::hex(0x9E9E9E);
    header->setBackgroundColor(pf::ui::Color::hex(0xE9E9E9));
    header->setFont(pf::ui::Font::systemFont(16));
    grid.addSubview(header);
}

std::shared_ptr<pf::ui::Button> makeCell(pf::ui::Rect frame, int global, int tagBase) {
    auto cell = pf::ui::make<pf::ui::Button>(frame);
    cell->setTitle(std::to_string(global + 1));
    cell->setTitleColor(pf::ui::Color::black());
    cell->titleLabel().setFont(pf::ui::Font::systemFont(18));
    cell->setBackgroundImage(answer_ui::image("tika_undo"));
    cell->layer().borderWidth = 1;
    // The border has a width but no colour, so it stays unseen until a colour is set.
    cell->layer().borderColor = pf::ui::Color::clear();
    // With a tagBase of 100 the third cell shows "3" and carries tag 102.
    cell->tag = tagBase + global;
    return cell;
}

double layout(pf::ui::ScrollView& grid, const PaperCard& card, double width, double top, int tagBase,
              const std::function<void(pf::ui::Button&, const CQuestionCard*)>& made) {
    // A very narrow grid can give zero columns, and the remainder and division below need at least
    // one.
    const int c = std::max(1, columns(width));
    double y = top;
    int global = 0;
    for (const auto& part : card) {
        if (!part) continue;
        addPartHeader(grid, *part, y, width, kHeaderHeight);
        const double bottom = y + kHeaderHeight;
        const int n = part->QuestionIds ? static_cast<int>(part->QuestionIds->size()) : 0;
        // The column restarts with each part while the global index runs on. With 5 columns, j = 6
        // stands in column 1 and row 1, at x = 79 and 77 points under the header.
        for (int j = 0; j < n; ++j, ++global) {
            auto cell = makeCell(pf::ui::Rect((j % c) * kColumnStep + 15, bottom + 22 + (j / c) * kRowStep, kCell, kCell),
                                 global, tagBase);
            grid.addSubview(cell);
            auto entry = (*part->QuestionIds)[static_cast<std::size_t>(j)].as<CQuestionCard>();
            // Runs once the cell is in the grid with its tag set; an empty function is allowed.
            if (made) made(*cell, entry.get());
        }
        // The next part starts below the cells: 7 entries in 5 columns take 2 rows, so 2 * 55 + 37
        // = 147 points after the header. A part without entries takes only its header.
        y = n > 0 ? bottom + (n / c + 1) * kRowStep + 37 : bottom;
        grid.setContentSize(pf::ui::Size{grid.frame().size.width, y});
    }
    return y;
}

std::int64_t lookOfStatus(std::int64_t cardMode, std::int64_t status) {
    if (cardMode == 2) return status == 0 ? NotDone : Answered;
    return status == 3 ? Right : status;
}

std::int64_t lookOfSelection(std::int64_t cardMode, std::int64_t status) {
    // Mode 3 differs from lookOfStatus here: status 2 gives Answered, not Wrong.
    if (cardMode == 2 || cardMode == 3) return status == 0 ? NotDone : Answered;
    return status == 3 ? Right : status;
}

void applyLook(pf::ui::Button& cell, std::int64_t look, bool current) {
    struct Names {
        const char *normal, *click, *currentNormal, *currentClick;
        std::uint32_t title;
    };
    static const Names answered{"tika_yida_normal", "tika_yida_click", "tika_current_yida", "tika_current_yida_click", 0xFFFFFF};
    static const Names right{"tika_dui_normal", "tika_dui_click", "tika_dui_current_normal", "tika_dui_current_click", 0xFFFFFF};
    static const Names wrong{"tika_cuo_normal", "tika_cuo_click", "tika_cuo_current_normal", "tika_cuo_current_click", 0xFFFFFF};
    static const Names undone{"tika_undo_normal", "tika_undo_click", "tika_current_normal", "tika_current_click", 0x999999};
    // A look outside the known codes falls back to the not-done pictures.
    const Names& names = look == Answered ? answered : look == Right ? right : look == Wrong ? wrong : undone;
    cell.setBackgroundImage(answer_ui::image(current ? names.currentNormal : names.normal));
    // The highlighted picture changes together with the normal one; otherwise a pressed cell would
    // show its earlier state.
    cell.setBackgroundImage(answer_ui::image(current ? names.currentClick : names.click), pf::ui::ControlStateHighlighted);
    cell.setTitleColor(pf::ui::Color::hex(names.title));
    cell.setBackgroundColor(pf::ui::Color::clear());
}

}  // namespace card_grid
