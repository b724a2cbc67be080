#pragma once
// What both comment bar controllers share: they make a bar and the reply panel in the screen's
// view, raise the panel above the keyboard when the bar's field or an answer to a selected
// comment takes the focus, turn visitors away, hold the text to 300 UTF-16 units, hand it to the
// screen for sending and reset bar and panel when the screen reports the answer.
#include <memory>
#include <optional>
#include <string>

#include "app/discuss/view/reply/MyReplyTextView.h"
#include "app/discuss/view/reply/ReplyView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/framework/Board.h"
#include "platform/ui/AlertView.h"

class ReplyBarController;

// The operations every owner screen answers.
class ReplyBarDelegate {
public:
    virtual ~ReplyBarDelegate() = default;
    // Send the text of getSendContent, to the selected comment when isChooseUserName.
    virtual void myRelyConfiger_sendBtnClick(ReplyBarController& controller) = 0;
    virtual bool isChooseUserName() = 0;
    virtual std::string getItemUserName() = 0;
    virtual void initSelectIndexPath() = 0;
    // The delegate of the visitor's login prompt.
    virtual std::shared_ptr<pf::ui::AlertViewDelegate> visitorPromptDelegate() { return nullptr; }
};

class ReplyBarController : public MyReplyTextViewDelegate,
                           public pf::ui::AlertViewDelegate,
                           public std::enable_shared_from_this<ReplyBarController> {
public:
    static constexpr int kLimit = MyReplyTextView::kLimit;
    static constexpr double kDuration = 0.3;
    static constexpr double kFallbackKeyboard = 254;
    static constexpr const char* kAnswerHint = " 回复:";

    virtual ~ReplyBarController();

    pf::ui::View* mSuperView = nullptr;
    std::shared_ptr<ReplyView> replyView;
    std::shared_ptr<pf::ui::TextField> replyView_replyTextField;
    std::shared_ptr<MyReplyTextView> myReplyTextView;
    std::shared_ptr<pf::ui::TextView> replyTextView;
    std::shared_ptr<pf::ui::View> bg_replyMainView_bg;
    std::shared_ptr<pf::ui::Button> sendBtn;
    std::shared_ptr<pf::ui::Label> labelAllowed;
    std::shared_ptr<pf::ui::Label> tishiLabel;
    std::optional<std::int64_t> commentCount;

    void setMSuperView(pf::ui::View* view) { mSuperView = view; }
    // The plain bar.
    void addReplyView();
    void addBgReplyView();
    void assignBgReplyMainView();
    void addKeyObserver();
    // Follows the keyboard while the screen holding the bar is on show: on from will-appear, off at
    // will-disappear.
    void followScreen(pf::fw::ScreenSignal signal);
    void removeKeyObserver();

    void handleKeyboardWillShow(const pf::Notification& notification);
    void handleKeyboardDidShow(const pf::Notification& notification);
    void handleKeyboardWillHidden();
    void setTishiLabelText(const std::string& text);
    void startAnimationWithReplyView(pf::ui::Size keyboard);
    void stopAnimationWithReplyView();
    void stopkeyboradConfig();

    // Opens the panel to answer the comment the screen has just selected.
    void selectIndexPath();
    std::string getSendContent() const;
    void requestApiSuc();
    void requestApiFail();
    void wordOverThousandWarn();

    void myReplyTextViewClick(MyReplyTextView&) override { stopkeyboradConfig(); }
    void myReplyTextViewCancelBtnClick(MyReplyTextView&) override { stopkeyboradConfig(); }
    void myReplyTextViewSendBtnClick(MyReplyTextView&) override;
    void alertView_clickedButtonAtIndex(pf::ui::AlertView&, int) override {}

protected:
    virtual ReplyBarDelegate* barDelegate() const = 0;
    // What happens to the focus before the over-limit alert.
    virtual void beforeOverLimitWarn() {}
    void keepBar(std::shared_ptr<ReplyView> bar);
    // Runs `step` on a button's touch-up-inside while this controller lives.
    void onTap(pf::ui::Button& button, void (ReplyBarController::*step)());

private:
    static double keyboardHeight(pf::ui::Size keyboard);
    void moveBlockBottom(double bottom);
    void openFor(const pf::Notification& notification);
    bool barFieldFocused() const;
};
