/*
 * Helpers that several article screens call to judge a write's answer and to set up common views.
 * The answer handler turns one routine, message by message, into tips on the screen and a success
 * or failure call on the input bar, reading code and text from the decoded envelope. The view
 * installers replace what the base screen holds, so a screen keeps one empty view and one loading
 * view at a time.
 */
#include "app/article/view/comment/ArticlePageParts.h"

#include "app/discuss/view/reply/MyRelyConfiger.h"
#include "app/screen/widget/EmptyView.h"
#include "app/screen/widget/LoadDataView.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace article_parts {

namespace {

// Null when there is no result or it is of another type; both readers below handle that.
std::shared_ptr<PrjDataLevel1A> envelopeOf(const ZTApiRoutine& routine) {
    return std::dynamic_pointer_cast<PrjDataLevel1A>(routine.resData1);
}

}  // namespace

// A missing envelope or Code gives 0, the same as acceptance, so the routine's state has to be
// checked first, as commentAnswered does.
std::int64_t codeOf(const ZTApiRoutine& routine) {
    auto envelope = envelopeOf(routine);
    return envelope ? envelope->Code.value_or(0) : 0;
}

std::string messageOf(const ZTApiRoutine& routine, const char* fallback) {
    auto envelope = envelopeOf(routine);
    const std::string message = envelope ? envelope->Message.value_or("") : std::string();
    return message.empty() ? std::string(fallback) : message;
}

// Called for each state of the routine: Sending puts up the tip that any later state takes down.
// The accepted callback is called unchecked, so it must not be empty.
void commentAnswered(BaseViewController& screen, MyRelyConfiger& bar, PrjApiRoutine& routine,
                     const std::function<void()>& accepted, bool serverText) {
    using State = pf::fw::MessageState;
    if (routine.state() == State::Sending) return screen.presentLoadingTips("发送中...");
    screen.dismissTips();
    if (routine.state() == State::Failed) {
        bar.requestApiFail();
        return screen.presentFailureTips("发表失败");
    }
    if (routine.state() != State::Succeeded) return;
    const std::int64_t code = codeOf(routine);
    if (code != 0) {
        bar.requestApiFail();
        // The alert replaces the tip only if the screen reports the word as handled; otherwise
        // code 50004 ends in the failure tip like any other refusal.
        if (code == kSensitiveCode && screen.handleSensitiveWordWithPrj(&routine)) return;
        return screen.presentFailureTips(serverText ? messageOf(routine, "发表失败") : std::string("发表失败"));
    }
    bar.requestApiSuc();
    screen.presentSuccessTips("发表成功");
    accepted();
}

std::shared_ptr<EmptyView> installEmptyView(BaseViewController& screen, pf::ui::Rect frame, const char* text,
                                            std::function<void()> tapped) {
    auto empty = pf::ui::make<EmptyView>(frame);
    empty->setEmptyImg(std::string("rurividu_nullList"), std::string(text), std::nullopt);
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = pf::ui::Color::hex(0x555555);
    empty->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(
        empty.get(), [tapped = std::move(tapped)](pf::ui::GestureRecognizer&) { tapped(); }));
    // The old view must go before setEmptyView, because afterwards emptyView() returns the new one
    // and the old would stay on screen.
    if (screen.emptyView()) screen.emptyView()->removeFromSuperview();
    screen.setEmptyView(empty);
    screen.view()->addSubview(empty);
    empty->setHidden(false);
    return empty;
}

void installLoadingView(BaseViewController& screen, pf::ui::Rect frame) {
    if (screen.loadingView()) screen.loadingView()->removeFromSuperview();
    auto loading = pf::ui::make<LoadDataView>(frame);
    screen.setLoadingView(loading);
    screen.view()->addSubview(loading);
    // Starts hidden, so the caller shows it when a load begins.
    loading->setHidden(true);
}

bool openWebLink(const std::string& address) {
    const std::string lower = pf::toLower(address);
    if (!pf::hasPrefix(lower, "http://") && !pf::hasPrefix(lower, "https://")) return false;
    pf::ui::Application::shared().openURL(address);
    return true;
}

std::shared_ptr<pf::ui::Label> plainLabel(const pf::ui::Rect& frame, double size, pf::ui::Color color,
                                          pf::ui::TextAlignment alignment) {
    auto view = pf::ui::make<pf::ui::Label>(frame);
    view->setBackgroundColor(pf::ui::Color::clear());
    view->setFont(pf::ui::Font::systemFont(size));
    view->textColor = color;
    view->textAlignment = alignment;
    return view;
}

}  // namespace article_parts
