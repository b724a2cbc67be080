#pragma once
// Question cells and pages on the manual clock, with the bundle's marks and the blue style, and a
// recording stand-in for the delegate.
#include <memory>
#include <string>
#include <vector>

#include "app/question/model/QLQuestionModel.h"
#include "app/question/view/QLQuestionCellView.h"
#include "app/shell/ColorScheme.h"
#include "tests/app/screen/ScreenFixture.h"

namespace tc::test {

class CellRecorder : public QLQuestionCellViewDelegate {
public:
    void updateQuestionControllerViewFrame(QLQuestionCellView& cell) override { log.push_back("frame " + std::to_string(cell.tag)); }
    void cellViewSingleClick(QLQuestionCellView& cell) override { log.push_back("click " + std::to_string(cell.tag)); }
    void answerBtnSingleClick(QLQuestionCellView& cell) override { log.push_back("answer " + std::to_string(cell.tag)); }
    std::vector<std::string> log;
};

class CellFixture : public ScreenFixture {
protected:

    // A loaded cell of the type with the texts, its delegate the recorder.
    std::shared_ptr<QLQuestionCellView> loadedCell(std::int32_t type, std::vector<std::string> texts, double width = 320) {
        auto cell = QLQuestionCellView::initWithFrame(pf::ui::Rect(0, 0, width, 1));
        cell->loadStringArray = std::move(texts);
        cell->setCellType(type);
        cell->delegate = recorder;
        cell->loadHtmlContent();
        pf::RunLoop::main().runUntilIdle();
        return cell;
    }
    // What the page's scripts report, delivered as the web view would; true when it may load.
    static bool navigate(QLQuestionCellView& cell, const std::string& url) {
        return cell.webView_shouldStartLoadWithRequest_navigationType(cell.textView(0).get(), pf::ui::WebRequest{url},
                                                                       pf::ui::WebViewNavigationType::Other);
    }

    std::shared_ptr<CellRecorder> recorder = std::make_shared<CellRecorder>();
};

}  // namespace tc::test
