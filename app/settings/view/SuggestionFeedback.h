#pragma once
// A one-page feedback form ("意见反馈"): a comment of up to 200 characters (UTF-16 units, after
// trimming) and an optional contact, a telephone number or an e-mail address, submitted through
// the feedback client. No screen opens it yet: the settings lead to the conversation.
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "platform/outside/FeedbackClient.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

class SuggestionFeedback : public BaseViewController,
                           public pf::ui::TextViewDelegate,
                           public pf::outside::FeedbackDelegate {
public:
    static constexpr std::size_t kMaxLength = 200;
    static constexpr const char* kNoKeyMessage = "The feedback service's application key (umengKey) is not defined.";

    std::string className() const override { return "SuggestionFeedback"; }

    std::string appkey;
    std::string connectEmail;
    std::string realContent;
    std::shared_ptr<pf::ui::View> container;
    std::shared_ptr<pf::ui::TextView> textViewComment;
    std::shared_ptr<pf::ui::Label> lableTishi;
    std::shared_ptr<pf::ui::Label> labelCount;
    std::shared_ptr<pf::ui::Label> labelAllowed;
    std::shared_ptr<pf::ui::View> connectWayView;
    std::shared_ptr<pf::ui::TextView> connectWayTextView;
    std::shared_ptr<pf::ui::Label> lableTishi1;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void textViewDidChange(pf::ui::TextView*) override;
    void submit();
    void postFinishedWithError(const std::optional<pf::outside::OutsideError>& error) override;

    // Digits only (none included), or the whole e-mail pattern.
    static bool isAcceptedContact(const std::string& contact);
    // {"content"}, with "contact": {"plain"} for a contact that is not empty.
    static pf::Value postedDictionary(const std::string& content, const std::string& contact);

private:
    void createViews();
    void layOut(double keyboardHeight);
    void observeKeyboard(bool observe);
    void showAlert(const std::optional<std::string>& title, const std::string& message);
    void setSubmitEnabled(bool enabled);
};
