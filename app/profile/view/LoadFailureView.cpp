/*
 * Sets up a screen's empty view as a tappable failure panel and lays the loading view over the
 * same frame. Both start hidden, and showing either is left to the caller.
 */
#include "app/profile/view/LoadFailureView.h"

#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Font.h"
#include "platform/ui/TapGestureRecognizer.h"

void buildLoadFailureView(BaseViewController& screen, const pf::ui::Rect& frame, const char* text,
                          std::function<void()> tapped) {
    auto failure = screen.emptyView();
    failure->setFrame(frame);
    failure->setEmptyImg(std::string("course_empty"), std::string(text), std::nullopt);
    failure->textLab()->setFont(pf::ui::Font::systemFont(15));
    failure->textLab()->textColor = pf::ui::Color::rgba(1.0 / 3, 1.0 / 3, 1.0 / 3, 1);
    // Held weakly so that the handler does not keep the screen alive; a tap after the screen has
    // gone does nothing.
    std::weak_ptr<pf::fw::Responder> weak = screen.responderRef();
    failure->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(&screen, [weak, tapped](pf::ui::GestureRecognizer&) {
        if (weak.lock()) tapped();
    }));
    failure->setHidden(true);
    screen.loadingView()->setFrame(frame);
    screen.loadingView()->setHidden(true);
    screen.view()->bringSubviewToFront(screen.loadingView().get());
}
