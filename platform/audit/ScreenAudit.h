#pragma once
// Audits a screen as the phone platforms' accessibility checks do, from its view tree and the
// picture it draws: text cut off or ended with "…", text under 3:1 contrast against what is drawn
// under it, texts drawn over each other, controls whose centre another view covers, controls and
// texts the window cuts off where no scrolling brings them in, and touch targets under 44 x 44 pt.
#include <vector>

#include "platform/audit/AuditFinding.h"
#include "platform/ui/Geometry.h"

namespace pf::ui {
class Image;
class View;
}  // namespace pf::ui

namespace pf::audit {

struct AuditOptions {
    double minimumContrast = 3;
    double minimumTarget = 44;  // points, each side
    // Line boxes are a little taller than the letters they hold: a line standing out of its frame
    // by no more than this is not taken for cut text.
    double lineSlack = 1;
    // Parts of the root that the screen draws over with what is not in the tree (the keyboard):
    // a text or control whose centre lies there is hidden, not audited.
    std::vector<ui::Rect> coveredAreas;
};

// `root` is the window the person works in (the frontmost one); `picture` is what the screen
// shows over it at scale 1 in its coordinates, or null to skip the contrast check.
std::vector<Finding> auditScreen(ui::View& root, const ui::Image* picture, const AuditOptions& options = {});

}  // namespace pf::audit
