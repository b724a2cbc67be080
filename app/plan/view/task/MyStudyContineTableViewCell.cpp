/*
 * Makes an orange progress ring, hands it to the base row as its mark, and turns the `process`
 * text into the ring's progress and look at each `resetMark`.
 */
#include "app/plan/view/task/MyStudyContineTableViewCell.h"

#include "platform/foundation/Value.h"

namespace {

const pf::ui::Color kOrange = pf::ui::Color::rgb255(255, 155, 41);

std::shared_ptr<pf::ui::CircularProgressView> makeRing() {
    auto ring = pf::ui::make<pf::ui::CircularProgressView>();
    ring->strokeColor = kOrange;
    ring->textColor = kOrange;
    ring->thicknessRatio = 0.13636364;
    ring->showsText = true;
    ring->roundedHead = true;
    ring->showsShadow = true;
    ring->innerBackgroundColor = pf::ui::Color::clear();
    ring->outerBackgroundColor = pf::ui::Color::clear();
    ring->font = pf::ui::Font::named("Open Sans", 18);
    // Comes after the settings above, so that the layers are built with them.
    ring->loadLayers();
    return ring;
}

}  // namespace

MyStudyContineTableViewCell::MyStudyContineTableViewCell() : MySutdyTableViewCell(kReuseIdentifier, makeRing()) {
    // The cast relies on `mark_` being the ring just passed to the base constructor.
    circularProcessView = std::static_pointer_cast<pf::ui::CircularProgressView>(mark_);
}

void MyStudyContineTableViewCell::resetMark() {
    // A missing value is stored back as "0", so the field itself changes and can be read below.
    if (!process) process = "0";
    const double share = pf::Value(*process).toDouble();
    circularProcessView->setProgress(share);
    // "0.35" gives an orange text and a rounded head, "0" a grey text and a square one. Both are
    // set each time, as a reused cell may come from the other case.
    const bool started = share != 0;
    circularProcessView->textColor = started ? kOrange : pf::ui::Color::rgb255(153, 153, 153);
    circularProcessView->strokeColor = kOrange;
    circularProcessView->roundedHead = started;
    circularProcessView->setNeedsDisplay();
}
