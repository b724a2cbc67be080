#pragma once
// A tab bar item whose selected title takes the colour scheme's tab word colour.
#include "platform/ui/TabBarItem.h"

class CustomTabBarItem : public pf::ui::TabBarItem {
public:
    CustomTabBarItem() { customUI(); }
    void customUI();
};
