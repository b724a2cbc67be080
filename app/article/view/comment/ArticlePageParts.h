#pragma once
// What the hometown screens and the comment list share: the envelope's code and text of a write's
// answer, the handling of a comment's answer, the grey empty view and the loading view in place
// of the base screen's, and the plain label. A comment counts only on Code 0; a refused one keeps
// its text in the bar and shows the server's message (the sensitive-word alert for 50004), so
// nothing is lost and nothing is reported as done.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Label.h"

class EmptyView;
class MyRelyConfiger;
class PrjApiRoutine;
class ZTApiRoutine;

namespace article_parts {

constexpr std::int64_t kSensitiveCode = 50004;

// The envelope's Code, 0 without a decoded envelope.
std::int64_t codeOf(const ZTApiRoutine& routine);
// The envelope's Message, or `fallback` when the server sent none.
std::string messageOf(const ZTApiRoutine& routine, const char* fallback);

// The answer of a comment or a reply written through `bar`; `accepted` runs after the success tip.
// A refusal shows the server's message, or "发表失败" alone without `serverText`.
void commentAnswered(BaseViewController& screen, MyRelyConfiger& bar, PrjApiRoutine& routine,
                     const std::function<void()>& accepted, bool serverText = true);

// The grey empty view ("rurividu_nullList" and `text`) over `frame`, calling `tapped` on a tap,
// in place of the screen's own; added to the screen's view, shown.
std::shared_ptr<EmptyView> installEmptyView(BaseViewController& screen, pf::ui::Rect frame, const char* text,
                                            std::function<void()> tapped);
// The screen's loading view over `frame`, in place of its own; added, hidden.
void installLoadingView(BaseViewController& screen, pf::ui::Rect frame);

// Hands a link of an article's text to the system only when it is an http or https address;
// other schemes (telephone, mail, the application's own) are ignored. Answers whether it opened.
bool openWebLink(const std::string& address);

// A clear label of the system font.
std::shared_ptr<pf::ui::Label> plainLabel(const pf::ui::Rect& frame, double size, pf::ui::Color color,
                                          pf::ui::TextAlignment alignment = pf::ui::TextAlignment::Left);

}  // namespace article_parts
