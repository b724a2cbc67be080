#pragma once
// The panel a comment or reply is typed in: a transparent button over the whole screen view with
// a grey block at its bottom (text box, hint, remaining-characters counter, "取消" and "发送").
// The bar controller shows it above the keyboard and hides it; the panel keeps hint, counter and
// send button in step with the text and reports its three taps.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

class MyReplyTextView;

class MyReplyTextViewDelegate {
public:
    virtual ~MyReplyTextViewDelegate() = default;
    // The dimmed area around the block was tapped.
    virtual void myReplyTextViewClick(MyReplyTextView& panel) = 0;
    virtual void myReplyTextViewSendBtnClick(MyReplyTextView& panel) = 0;
    virtual void myReplyTextViewCancelBtnClick(MyReplyTextView& panel) = 0;
};

class MyReplyTextView : public pf::ui::Button, public pf::ui::TextViewDelegate {
public:
    static constexpr int kLimit = 300;
    static constexpr double kBlockHeight = 145;
    static constexpr const char* kDefaultHint = " 请在此处输入内容，不可发表反党反政言论。\n";

    using pf::ui::Button::Button;
    std::string className() const override { return "MyReplyTextView"; }

    // A hidden, clear panel over the parent, added last.
    static std::shared_ptr<MyReplyTextView> createSelf(pf::ui::View& parent);

    std::weak_ptr<MyReplyTextViewDelegate> delegate;
    pf::ui::View* mySuperView = nullptr;
    int keyHeight = 184;
    std::shared_ptr<pf::ui::View> bg_replyMainView_bg;
    std::shared_ptr<pf::ui::View> bg_replyMainView;
    std::shared_ptr<pf::ui::View> replyBg;
    std::shared_ptr<pf::ui::TextView> replyTextView;
    std::shared_ptr<pf::ui::Label> tishiLabel;
    std::shared_ptr<pf::ui::View> labelAllowedView;
    std::shared_ptr<pf::ui::Label> labelAllowed;
    std::shared_ptr<pf::ui::Button> cancelBtn;
    std::shared_ptr<pf::ui::Button> sendBtn;

    void addsubViews();
    void addBgReplyMainView();
    void addSubViewInLabelAllowedView();
    void selfClick();
    void sendBtnClick();
    void cancelBtnClick();
    void textViewDidChange(pf::ui::TextView* textView) override;

private:
    std::shared_ptr<pf::ui::Button> blockButton(pf::ui::Rect frame, const char* title, void (MyReplyTextView::*action)());
    void wire(pf::ui::Button& button, void (MyReplyTextView::*action)());
};
