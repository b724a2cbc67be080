/*
 * Runs the whole audit of a window: it collects the visible views once, then hands that one list
 * to each check in turn. The checks append to a shared result, so findings come grouped by check
 * in the order of the calls. The helpers below give the checks a common form for findings and
 * figures.
 */
#include "platform/audit/ScreenAudit.h"

#include <cmath>
#include <sstream>

#include "platform/audit/AuditChecks.h"
#include "platform/ui/View.h"

namespace pf::audit {

std::vector<Finding> auditScreen(ui::View& root, const ui::Image* picture, const AuditOptions& options) {
    // Must come before the views are collected, as their frames are copied then.
    root.layoutIfNeeded();
    const VisibleViews views(root, options.coveredAreas);
    std::vector<Finding> found;
    checkCutText(views, options, found);
    if (picture) checkContrast(views, *picture, options, found);
    checkOverlappingText(views, found);
    checkCoveredControls(views, root, found);
    checkOffScreen(views, found);
    checkSmallTargets(views, options, found);
    return found;
}

Finding findingOn(const VisibleView& seen, Check check, std::string detail) {
    Finding finding;
    finding.check = check;
    finding.className = seen.view->className();
    const auto texts = seen.view->texts();
    if (!texts.empty()) finding.subject = texts.front();
    else if (!seen.view->accessibilityLabel.empty()) finding.subject = seen.view->accessibilityLabel;
    else finding.subject = finding.className;
    finding.frame = seen.frame;
    finding.detail = std::move(detail);
    return finding;
}

// One decimal at most, without trailing zeros: 12.34 gives "12.3" and 20 gives "20".
std::string points(double value) {
    std::ostringstream out;
    out << std::round(value * 10) / 10;
    return out.str();
}

}  // namespace pf::audit
