#pragma once
// One block of a question page: the stem, an option, a sub-question stem of a set, or the answer and
// explanation. Its texts are HTML fragments, each in a web view of its own; the cell sizes itself to
// the rendered pages, shows the marks the answering screens set and reports taps to its delegate.
// Web views swallow touches, so scripts in an option's page report them as ":::" navigations, which
// the cell refuses and turns into its own tap handling.
//
// Cell types: 1 sub-question stem, 2 question stem, 3 to 8 options of types 10, 15, 18, 20, 25, 30,
// 9 answer and explanation, 10 typed exam answer with its explanation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"

class QLQuestionCellView;

class QLQuestionCellViewDelegate {
public:
    virtual ~QLQuestionCellViewDelegate() = default;
    // Every text of the cell has loaded and the cell has sized itself.
    virtual void updateQuestionControllerViewFrame(QLQuestionCellView& cell) = 0;
    virtual void cellViewSingleClick(QLQuestionCellView& cell) = 0;
    virtual void answerBtnSingleClick(QLQuestionCellView& cell) = 0;
};

class QLQuestionCellView : public pf::ui::Control, public pf::ui::WebViewDelegate {
public:
    enum Tag {
        kMarkTag = 5802,
        kTickTag = 5803,
        kLetterTag = 5804,
        kVerdictTag = 5806,
        kDividerTag = 5807,
        kTextTag = 5808,
        kSecondTextTag = 5809,
    };

    // A hidden, clear cell of type 1.
    static std::shared_ptr<QLQuestionCellView> initWithFrame(pf::ui::Rect frame);
    explicit QLQuestionCellView(pf::ui::Rect frame);
    std::string className() const override { return "QLQuestionCellView"; }

    std::vector<std::string> loadStringArray;
    std::weak_ptr<QLQuestionCellViewDelegate> delegate;
    std::int32_t cellType = 1;
    std::vector<std::string> optionIndexArray;  // sub-question number and option number, from 1
    std::int64_t curWebFinishCount = 0;
    bool isMayClick = false;
    bool isYetClick = false;
    bool isNeedRead = false;
    pf::ui::Point lastPoint;
    bool isNeedDelegateUpdate = false;
    bool isTouchMove = false;
    std::int32_t questionType = 0;
    pf::ui::Color bgColor = pf::ui::Color::clear();
    std::shared_ptr<pf::ui::Button> answerBtn;
    std::shared_ptr<pf::ui::Label> answerLab;

    void setCellType(std::int32_t type);
    void loadHtmlContent();
    void setMarkImageState(bool selected);
    void setShowSelectAnswerHidden(bool hidden);
    void setShowTrueAndFlaseImage(bool right);
    void setChoiseMarkText(const std::string& text);

    bool isOption() const { return cellType >= 3 && cellType <= 8; }
    std::shared_ptr<pf::ui::WebView> textView(std::size_t index) const;

    // The minimal page a fragment is shown in.
    static std::string pageForFragment(const std::string& fragment);
    static const char* const kImageClickScript;
    static const char* const kTouchBridgeScript;
    static const char* const kNoSelectionScript;

    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType) override;
    void webViewDidStartLoad(pf::ui::WebView* webView) override;
    void webViewDidFinishLoad(pf::ui::WebView* webView) override;

private:
    void build();
    std::shared_ptr<pf::ui::WebView> makeTextView(pf::ui::Rect frame, int tag);
    void layoutByType();
    void layoutAnswerBlock(double captionAllowance);
    void injectScripts();
    void placeVerdict();
    void handleTouch(const std::vector<std::string>& parts);
    void completeTap();
    void onControlEvent(pf::ui::ControlEvent event);

    std::shared_ptr<pf::ui::WebView> text_, secondText_;
    std::shared_ptr<pf::ui::ImageView> mark_, tick_, verdict_;
    std::shared_ptr<pf::ui::Label> letter_;
    std::shared_ptr<pf::ui::View> divider_;
};
