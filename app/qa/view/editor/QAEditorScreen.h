#pragma once
// What the question editor, the note editor and the note edit screen share: a blue bar with
// "取消" (tag 1) and "提交" (tag 2), a spinner over the submit button, a white content view under
// the bar with the text view, its placeholder, a counter and a limit label, the typing rule of the
// counter and the submit button, the keyboard observers, and the spinner's turning.
//
// The spinner turns in 0.005 s linear steps of 10 degrees while `animating` is set; each step holds
// the screen weakly, and closing clears the flag, so a closed editor is never kept alive by it.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

struct QAEditorLook {
    std::string title;
    std::string placeholder;
    std::size_t limit = 0;
    std::string limitText;
    pf::ui::Rect counterFrame;  // x relative to the content width: negative values count from its end
    pf::ui::Rect limitFrame;
    double labelFontSize = 12;
};

class QAEditorScreen : public BaseViewController, public pf::ui::TextViewDelegate {
public:
    static constexpr std::uint32_t kCounterBlue = 0x007AFF;
    static constexpr std::uint32_t kCounterRed = 0xD62626;
    static constexpr const char* kSendingTitle = "正在提交……";

    std::shared_ptr<pf::ui::TextView> textViewComment;
    std::shared_ptr<pf::ui::Label> lableTishi;
    std::shared_ptr<pf::ui::Label> labelCount;
    std::shared_ptr<pf::ui::Label> labelAllowed;
    std::shared_ptr<pf::ui::View> contentView;
    std::shared_ptr<pf::ui::ImageView> spinnerView;
    bool animating = false;
    double angle = 0;

    // The text's length in UTF-16 units, as the limits count.
    std::size_t textLength() const;
    // The typing rule: placeholder, submit state, counter colour and text.
    void textViewDidChange(pf::ui::TextView* textView) override;

    void startRotation();
    void stopRotation() { animating = false; }

    virtual void submitTap() = 0;
    virtual void cancleTap() = 0;
    void defaultMsgCenter(int command) override;

    // Keyboard callbacks: the end frame of the shown keyboard, and its hiding.
    virtual void handleKeyboardDidShow(const pf::ui::Rect& keyboardFrame) = 0;
    virtual void handleKeyboardDidHidden() = 0;

protected:
    // The bar (style 1, title, "取消" tag 1, "提交" tag 2 in white) and the hidden spinner on it.
    void buildBar(const std::string& title, double width);
    // The content view at y 64 and the text view with its labels, laid out by the look.
    void buildEditor(double width, double height, const QAEditorLook& look, const std::optional<std::string>& text);
    void setSubmitActive(bool active);
    // Sending: submit hidden, spinner shown, grey text, the sending title. Idle: the reverse.
    void showSending();
    void showIdle();
    void setBarTitle(const std::string& title);
    // Counter and limit at y; the text view's height becomes y less `textGap`.
    void placeFooter(double y, double textGap);
    // The keyboard's did-show and did-hide observers on this screen.
    void observeKeyboard();
    std::shared_ptr<pf::ui::TextViewDelegate> textDelegate();
    // "<title>" "<message>" with the one button "确 定".
    void showAlert(const std::string& title, const std::optional<std::string>& message);
    pf::ui::Button* submitButton() const;

    QAEditorLook look_;

private:
    void rotationStep();
};
