/*
 * Attaches closures to views through gesture recognisers. Setting a callback finds or makes the
 * recogniser of its kind on the view and stores the closure in it; when the gesture fires, the
 * handler casts the recogniser back to that kind and runs the stored closure. The view's own
 * recogniser list serves as the registry, so no separate map from views to callbacks is kept.
 */
#include "app/screen/extension/ViewAction.h"

#include <memory>

#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

namespace ViewAction {

namespace {

// A recogniser that carries the view's callback, so it is found again by its class.
template <typename Base>
class BlockRecognizer : public Base {
public:
    using Base::Base;
    // Empty until setBlock fills it. Setting an empty Block later switches the callback off while
    // the recogniser stays attached.
    Block block;
};

using TapRecognizer = BlockRecognizer<pf::ui::TapGestureRecognizer>;
using LongPressRecognizer = BlockRecognizer<pf::ui::LongPressGestureRecognizer>;

// Tap and long press are separate template instances, so the cast passes over the other kind and
// over plain recognisers on the same view.
template <typename Recognizer>
Recognizer* attached(pf::ui::View& view) {
    for (const auto& recognizer : view.gestureRecognizers())
        if (auto* mine = dynamic_cast<Recognizer*>(recognizer.get())) return mine;
    return nullptr;
}

template <typename Recognizer>
void setBlock(pf::ui::View* view, Block block, void (*handler)(pf::ui::GestureRecognizer&)) {
    if (!view) return;
    Recognizer* recognizer = attached<Recognizer>(*view);
    if (!recognizer) {
        auto made = std::make_shared<Recognizer>(view, handler);
        view->addGestureRecognizer(made);
        // The raw pointer stays usable after `made` goes out of scope, because the view now shares
        // ownership.
        recognizer = made.get();
    }
    recognizer->block = std::move(block);
}

template <typename Recognizer>
void run(pf::ui::GestureRecognizer& recognizer, pf::ui::GestureState when) {
    auto* mine = dynamic_cast<Recognizer*>(&recognizer);
    if (!mine || recognizer.state() != when || !mine->block) return;
    Block block = mine->block;  // the callback may replace itself while it runs
    block();
}

}  // namespace

void setTapActionWithBlock(pf::ui::View* view, Block block) {
    setBlock<TapRecognizer>(view, std::move(block), handleActionForTapGesture);
}

void setLongPressActionWithBlock(pf::ui::View* view, Block block) {
    setBlock<LongPressRecognizer>(view, std::move(block), handleActionForLongPressGesture);
}

void handleActionForTapGesture(pf::ui::GestureRecognizer& recognizer) {
    run<TapRecognizer>(recognizer, pf::ui::GestureState::Ended);
}

void handleActionForLongPressGesture(pf::ui::GestureRecognizer& recognizer) {
    run<LongPressRecognizer>(recognizer, pf::ui::GestureState::Began);
}

}  // namespace ViewAction
