#pragma once
// The hometown article search. So far its bar and the way back; the search field, the recent
// searches and the results come with the hometown search screen.
#include "app/screen/controller/BaseViewController.h"

class SearchViewCtrl : public BaseViewController {
public:
    std::string className() const override { return "SearchViewCtrl"; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
