#pragma once
// The grid of an answer card, shared by the exercise and exam cards: one header per paper part
// (its title without tags, after four spaces) and one 33-point cell per entry, numbered from 1 and
// tagged tagBase + the entry's global index (its place in the card read part by part from 0).
// Cell looks: 10 answered, 1 right, 2 wrong, anything else not done; the "current" variant for
// the question the answering screen shows.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/question/record/CQuestionCard.h"
#include "app/question/store/AnswerStateStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

namespace card_grid {

enum Look : std::int64_t { NotDone = 0, Right = 1, Wrong = 2, Answered = 10 };

// c = whole part of (W - 60) / 64 + 1.
int columns(double width);
// The header of a paper part on the grid at `y`: its title without tags after four spaces, grey
// on light grey, system 16.
void addPartHeader(pf::ui::View& grid, const CPaperPart& part, double y, double width, double height);
// A not-done cell at the frame for the entry of the global index, numbered from 1, tagged
// tagBase + index.
std::shared_ptr<pf::ui::Button> makeCell(pf::ui::Rect frame, int global, int tagBase);
// Lays the card out from `top`, every earlier subview removed; `made` hears of each cell with its
// entry. Answers the content height.
double layout(pf::ui::ScrollView& grid, const PaperCard& card, double width, double top, int tagBase,
              const std::function<void(pf::ui::Button&, const CQuestionCard*)>& made);
// The look of a stored status: in the answering mode 2 answered or not done; in the result modes
// 1 and 3, status 3 is right and any other status is its own code.
std::int64_t lookOfStatus(std::int64_t cardMode, std::int64_t status);
// The look of a cell selected before, redrawn when another is selected: in modes 2 and 3 answered
// or not done, in mode 1 as lookOfStatus.
std::int64_t lookOfSelection(std::int64_t cardMode, std::int64_t status);
void applyLook(pf::ui::Button& cell, std::int64_t look, bool current);
// The entry of a global index, or nothing.
std::shared_ptr<CQuestionCard> entryAt(const PaperCard& card, int index);
// Every entry in card order.
std::vector<std::shared_ptr<CQuestionCard>> entries(const PaperCard& card);

}  // namespace card_grid
