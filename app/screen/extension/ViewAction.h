#pragma once
// A tap and a long-press callback on any view. Each is kept by one recogniser attached to the
// view (so it lives as long as the view); setting a callback again replaces it and reuses the
// recogniser already attached.
#include <functional>

namespace pf::ui {
class View;
class GestureRecognizer;
}  // namespace pf::ui

namespace ViewAction {

using Block = std::function<void()>;

void setTapActionWithBlock(pf::ui::View* view, Block block);
void setLongPressActionWithBlock(pf::ui::View* view, Block block);

// The recognisers' actions: the tap callback runs when the tap has ended, the long-press callback
// once when the press has begun (later states of the same press do nothing).
void handleActionForTapGesture(pf::ui::GestureRecognizer& recognizer);
void handleActionForLongPressGesture(pf::ui::GestureRecognizer& recognizer);

}  // namespace ViewAction
