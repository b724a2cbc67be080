#pragma once
// The action sheet screens share for short choices (logout, delete). Indexes: the destructive
// button first (0), then the other titles, the cancel button last.
#include "platform/ui/ActionSheet.h"

class BaseActionSheet : public pf::ui::ActionSheet {
public:
    using pf::ui::ActionSheet::ActionSheet;
    std::string className() const override { return "BaseActionSheet"; }
};
