#pragma once
// What the exercise page and the in-video question column have in common: a vertical scroll view of
// question cells tagged 1000 + k in display order (k from 0), which waits for its cells to render,
// answers left and right swipes, and carries out the marking commands of the question model. The
// cell class (the page's or the column's) is the parameter; what each does with a swipe, and which
// cells show the verdicts, each says for itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/question/model/QuestionValues.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"

template <class Cell>
class QuestionColumn : public pf::ui::ScrollView {
public:
    static constexpr int kCellTagBase = 1000;

    explicit QuestionColumn(pf::ui::Rect frame) : ScrollView(frame) {}

    std::string webViewState;  // per cell: "0" still loading, "1" rendered or left out
    bool isAgainDisplay = false;

    std::shared_ptr<Cell> cellAt(int k) const {
        for (const auto& view : subviews())
            if (view->tag == kCellTagBase + k) return std::dynamic_pointer_cast<Cell>(view);
        return nullptr;
    }

    std::vector<std::shared_ptr<Cell>> cells() const {
        std::vector<std::shared_ptr<Cell>> found;
        for (int k = 0; auto cell = cellAt(k); ++k) found.push_back(std::move(cell));
        return found;
    }

    // Items of [answer block, explanation] for the answer-and-explanation cells (type 9), in tag order.
    void explainViewReadData(const pf::ValueList& items) {
        std::size_t next = 0;
        for (const auto& cell : cells()) {
            if (cell->cellType != 9 || next >= items.size()) continue;
            std::vector<std::string> texts;
            if (const pf::ValueList* item = items[next++].listValue())
                for (const pf::Value& text : *item) texts.push_back(QuestionValues::text(text));
            // A part without an answer block still renders (empty), so the wait for the cells can end.
            texts.resize(2);
            cell->loadStringArray = std::move(texts);
        }
    }

    // Reloads every cell but those of the type (0 for none), which leave the column (y -500) and
    // the wait, with the lines under them.
    void webViewReloadHtml(std::int32_t leftOutType) {
        webViewState.clear();
        int k = 0;
        for (const auto& cell : cells()) {
            const bool leftOut = cell->cellType == leftOutType;
            webViewState += leftOut ? '1' : '0';
            cell->isNeedRead = !leftOut;
            auto line = lineAt(k++);
            if (!leftOut) {
                cell->loadHtmlContent();
                continue;
            }
            for (const auto& view : {std::static_pointer_cast<pf::ui::View>(cell), line}) {
                if (!view) continue;
                pf::ui::Rect frame = view->frame();
                frame.origin.y = -500;
                view->setFrame(frame);
                sendSubviewToBack(view.get());
            }
        }
    }

    void setWebViewState_value(std::size_t position, char value) {
        if (position < webViewState.size()) webViewState[position] = value;
    }
    bool getWebViewState() const { return webViewState.find('0') == std::string::npos; }

    void updateSelectAnswerImageView_isDisplay(const pf::ValueList& tags, bool display) {
        for (const pf::Value& tag : tags)
            if (auto cell = cellAt(static_cast<int>(tag.toInt()) - kCellTagBase)) cell->setShowSelectAnswerHidden(!display);
    }

    std::vector<std::shared_ptr<Cell>> updateCurrentAnswerYetSelectImageView_isSelect(const pf::ValueList& tags,
                                                                                      bool select) {
        std::vector<std::shared_ptr<Cell>> marked;
        for (const pf::Value& tag : tags) {
            auto cell = cellAt(static_cast<int>(tag.toInt()) - kCellTagBase);
            if (!cell) continue;
            cell->setMarkImageState(select);
            marked.push_back(std::move(cell));
        }
        return marked;
    }

protected:
    // The separator under the k-th cell, where the column draws them.
    virtual std::shared_ptr<pf::ui::View> lineAt(int) const { return nullptr; }
    // Every cell taking part has rendered.
    virtual void layoutCells() = 0;

    void cellRendered(const Cell& cell) {
        const int position = cell.tag - kCellTagBase;
        if (position < 0 || position >= static_cast<int>(webViewState.size())) return;
        setWebViewState_value(static_cast<std::size_t>(position), '1');
        if (getWebViewState()) layoutCells();
    }

    // Stacks the cells taking part, each with its line under it, from the top; returns the height.
    double stackCells() {
        double y = 0;
        int k = 0;
        for (const auto& cell : cells()) {
            auto line = lineAt(k++);
            if (!cell->isNeedRead) continue;
            cell->setHidden(false);
            pf::ui::Rect frame = cell->frame();
            frame.origin.y = y;
            cell->setFrame(frame);
            y += frame.size.height;
            if (!line) continue;
            pf::ui::Rect lineFrame = line->frame();
            lineFrame.origin.y = y;
            line->setFrame(lineFrame);
            y += lineFrame.size.height;
        }
        return y;
    }

    // 2 after a left swipe (next question), 1 after a right swipe (previous).
    virtual void sideSwiped(int side) = 0;

    void addSideSwipes() {
        std::weak_ptr<pf::ui::View> weak = shared();
        for (auto [direction, side] : {std::pair{pf::ui::SwipeLeft, 2}, {pf::ui::SwipeRight, 1}}) {
            auto swipe = std::make_shared<pf::ui::SwipeGestureRecognizer>(this, [weak, report = side](pf::ui::GestureRecognizer&) {
                if (auto self = weak.lock()) static_cast<QuestionColumn&>(*self).sideSwiped(report);
            });
            swipe->direction = direction;
            swipe->numberOfTouchesRequired = 1;
            addGestureRecognizer(swipe);
        }
    }

    // Gives the i-th cell of the type, in tag order, the right (true) or wrong (false) image of the
    // i-th result; cells beyond the list get `beyond`, or stay as they are without it.
    void showVerdicts(const pf::ValueList& results, std::int32_t cellType, std::optional<bool> beyond) {
        std::size_t next = 0;
        for (const auto& cell : cells()) {
            if (cell->cellType != cellType) continue;
            if (next < results.size()) cell->setShowTrueAndFlaseImage(results[next].toBool());
            else if (beyond) cell->setShowTrueAndFlaseImage(*beyond);
            else return;
            ++next;
        }
    }
};
