#pragma once
// The theory articles, opened by the main screen's theory module with the module's whole item
// dictionary: its id is the catalogue, its title the bar's and its children the segments. So far
// its bar and the way back; the segments and lists come with the article screens.
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "app/shell/model/ModuleItemDictionary.h"

class TheoryViewController : public BaseViewController {
public:
    std::string className() const override { return "TheoryViewController"; }

    ModuleDic dic;
    void setDic(ModuleDic item) { dic = std::move(item); }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
