#pragma once
// One dark cell of the in-video question list: the stem, an option with its letter and choice
// mark, or the answer with its explanation, each text an HTML page in a web view. Question HTML
// comes from the server, so a cell lets through only the load of its own text; the page scripts'
// touch and image reports ("thweb:::touch:::…", "image:::click:::…") are caught and every other
// navigation is refused.
//
// Cell types: 1 plain, 2 stem, 3 to 8 options of question types 10, 15, 18, 20, 25, 30, 9 answer and
// explanation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"

class VMQuestionCellView;

class VMQuestionCellViewDelegate {
public:
    virtual ~VMQuestionCellViewDelegate() = default;
    virtual void cellViewSingleClick(VMQuestionCellView& cell) = 0;
    // All of the cell's pages have loaded and the cell has taken its new height.
    virtual void updateQuestionControllerViewFrame(VMQuestionCellView& cell) = 0;
};

// What the question list offers the cells for image taps: one picture view at a time.
class VMQuestionImageHost {
public:
    virtual ~VMQuestionImageHost() = default;
    virtual bool isAnimation() const = 0;
    virtual void setIsAnimation(bool busy) = 0;
    virtual bool answersShowBagScrollView() const = 0;
    virtual void showBagScrollView(const std::string& imageAddress) = 0;
};

class VMQuestionCellView : public pf::ui::Control, public pf::ui::WebViewDelegate {
public:
    enum Tag { kStateMarkTag = 5802, kCorrectMarkTag = 5803, kLetterTag = 5804, kTextTag = 5810, kSecondTextTag = 5811,
               kVerdictTag = 5805 };
    static constexpr double kImageReleaseDelay = 0.5;

    static std::shared_ptr<VMQuestionCellView> initWithFrame(pf::ui::Rect frame);
    explicit VMQuestionCellView(pf::ui::Rect frame);
    std::string className() const override { return "VMQuestionCellView"; }

    std::int32_t cellType = 1;
    std::int32_t questionType = 0;
    std::vector<std::string> loadStringArray;
    std::weak_ptr<VMQuestionCellViewDelegate> delegate;
    std::vector<std::string> optionIndexArray;  // question number and option number, from 1
    bool isMayClick = false;
    bool isYetClick = false;
    bool isNeedRead = false;
    pf::ui::Color bgColor = pf::ui::Color::hex(0x111111);
    pf::ui::Color bgHighLightColor = pf::ui::Color::hex(0x161616);

    void setCellType(std::int32_t type);
    void loadHtmlContent();
    void setMarkImageState(bool selected);
    void setShowSelectAnswerHidden(bool hidden);
    void setChoiseMarkText(const std::string& text);
    // On the explanation cell: the right ("icon_xiao") or the wrong ("icon_ku") image; other cells ignore it.
    void setShowTrueAndFlaseImage(bool right);
    // The in-video cells show no type title.
    void setQuestionTypeTitle(const std::string&) {}
    void setQuestionTypeTitleFontSize(double) {}

    bool isOption() const { return cellType >= 3 && cellType <= 8; }
    std::shared_ptr<pf::ui::WebView> textView(std::size_t index) const;
    pf::ui::Point lastPoint() const { return lastPoint_; }
    std::int64_t finishedPages() const { return finished_; }

    static const char* const kImageTapScript;
    static const char* const kTouchForwardScript;
    static const char* const kNoSelectionScript;

    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType type) override;
    void webViewDidStartLoad(pf::ui::WebView* webView) override;
    void webViewDidFinishLoad(pf::ui::WebView* webView) override;

private:
    void build();
    std::shared_ptr<pf::ui::WebView> makeTextView(pf::ui::Rect frame, int tag);
    void takeHeight();
    void handleTouch(const std::vector<std::string>& parts);
    void handleImageTap(const std::vector<std::string>& parts);
    void touchDown();
    void touchUpInside();
    void dropPress();
    std::string markName(bool selected) const;

    std::shared_ptr<pf::ui::WebView> text_, secondText_;
    std::shared_ptr<pf::ui::ImageView> mark_, stateMark_, correctMark_, verdict_;
    std::shared_ptr<pf::ui::Label> letter_;
    std::int64_t finished_ = 0;
    pf::ui::Point lastPoint_;
};
