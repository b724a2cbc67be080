/*
 * Reads the selected title's colour from the shared scheme at each call.
 */
#include "app/screen/widget/CustomTabBarItem.h"

#include "app/shell/ColorScheme.h"

void CustomTabBarItem::customUI() { selectedTitleColor = ColorScheme::sharedInstance().TabWordColor; }
