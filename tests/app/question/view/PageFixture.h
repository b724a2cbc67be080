/*
 * Builds a page from the shared model and lets a test drive it through the calls an answering
 * screen makes. The order is fixed: the question and answer go into the model, the display mode is
 * set, and only then is the page created and given the model's display data. Opening leaves the
 * cells' loads pending; a reload asks for them again and runs the loop until they are done. What
 * the page reports back ends up in the recorder's log as short strings.
 */
#pragma once
// A question page in the key window, filled from the shared model, with a controller that records
// what the page tells it.
#include <memory>
#include <string>
#include <vector>

#include "app/question/view/QLQuestionScrollView.h"
#include "tests/app/question/QuestionSamples.h"
#include "tests/app/question/view/CellFixture.h"

namespace tc::test {

class PageRecorder : public QLQuestionScrollViewDelegate {
public:
    void allCellViewsDidFinishLoad() override { log.push_back("finished"); }
    // The three answers methods stand in for optional delegate methods: the page asks them before
    // it passes on a swipe, a click or an answer tap. The finished report has no such question.
    bool answersScrollViewLeftAndRightDarg() const override { return answersAll; }
    void scrollViewLeftAndRightDarg(int direction) override { log.push_back("swipe " + std::to_string(direction)); }
    bool answersCellViewSingleClick() const override { return answersAll; }
    void cellViewSingleClick(QLQuestionCellView& cell) override { log.push_back("click " + std::to_string(cell.tag)); }
    bool answersAnswerBtnSingleClick() const override { return answersAll; }
    void answerBtnSingleClick(QLQuestionCellView& cell) override { log.push_back("answer " + std::to_string(cell.tag)); }

    // Set to false, this makes the recorder a controller that implements none of the optional
    // methods, so a test can check that the log stops growing.
    bool answersAll = true;
    std::vector<std::string> log;
};

class PageFixture : public CellFixture {
protected:
    void TearDown() override {
        // A test that never opened a page leaves this null.
        if (page) page->removeFromSuperview();
        CellFixture::TearDown();
    }
    static QLQuestionModel& model() { return QLQuestionModel::shareInstance(); }

    // Loads and builds the question as the answering screens do, and fills a new page with it.
    void open(const std::shared_ptr<CQuestion>& question, int mode, std::shared_ptr<CAnwers> answer = nullptr) {
        model().loadQuestionData_UserArray(question, answer);
        // The mode is set after the question is loaded and before the display data is read below,
        // as the page is built from that data.
        model().setQuestionDisplayMode(mode);
        // A test may open several questions in turn; the old page leaves the window so that the
        // new one does not lie over it.
        if (page) page->removeFromSuperview();
        page = QLQuestionScrollView::initWithFrame_Controller(pf::ui::Rect(0, 64, 320, 504), controller);
        window->addSubview(page);
        // The true asks for the cells to be built; a later call with false keeps the existing
        // ones.
        page->loadDisplayData_withInit(model().questionDisplayData, true);
    }
    void open(std::int64_t id, int mode, std::shared_ptr<CAnwers> answer = nullptr) {
        open(sampleQuestion(id), mode, std::move(answer));
    }
    // The argument is a cell type to leave out of the layout, such as 9 for the explanation
    // blocks; 0 matches no type used here and so keeps them all.
    void reload(std::int32_t leftOut = 0) {
        page->webViewReloadHtml(leftOut);
        pf::RunLoop::main().runUntilIdle();
    }
    std::vector<std::int32_t> cellTypes() const {
        std::vector<std::int32_t> types;
        for (const auto& cell : page->cells()) types.push_back(cell->cellType);
        return types;
    }

    std::shared_ptr<PageRecorder> controller = std::make_shared<PageRecorder>();
    std::shared_ptr<QLQuestionScrollView> page;
};

}  // namespace tc::test
