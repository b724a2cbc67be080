#pragma once
// The audit's checks over the screen's visible views; each adds what it finds.
#include <vector>

#include "platform/audit/AuditFinding.h"
#include "platform/audit/ScreenAudit.h"
#include "platform/audit/VisibleViews.h"

namespace pf::audit {

void checkCutText(const VisibleViews& views, const AuditOptions& options, std::vector<Finding>& found);
void checkContrast(const VisibleViews& views, const ui::Image& picture, const AuditOptions& options,
                   std::vector<Finding>& found);
void checkOverlappingText(const VisibleViews& views, std::vector<Finding>& found);
void checkCoveredControls(const VisibleViews& views, ui::View& root, std::vector<Finding>& found);
void checkOffScreen(const VisibleViews& views, std::vector<Finding>& found);
void checkSmallTargets(const VisibleViews& views, const AuditOptions& options, std::vector<Finding>& found);

// The finding's view part: its text, else its accessibility name, else its class.
Finding findingOn(const VisibleView& seen, Check check, std::string detail);
// A figure in points as reports show it: "16", "16.5".
std::string points(double value);

}  // namespace pf::audit
