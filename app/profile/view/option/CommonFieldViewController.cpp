/*
 * Turns one tap on a flat list of choices into a posted result, then leaves the screen. On
 * CreateViews the rows come from the server list that projectFieldType selects, or stay as the
 * caller set them, so the type, lists and texts must be set before that signal. A row number then
 * indexes both dataArray and the server list, so the two must stay aligned until the choice is
 * posted.
 */
#include "app/profile/view/option/CommonFieldViewController.h"

#include "app/shell/CommonData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

// The pointer refers to a member of this controller. A known type with an empty list still gives a
// non-null pointer, so the screen then shows no rows instead of the caller's texts.
const OptionList* CommonFieldViewController::serverList() const {
    switch (projectFieldType) {
    case 11: return &maritalList;
    case 15: return &educationList;
    case 23: return &personIdentityList;
    case 24: return &professionalLevelList;
    default: return nullptr;
    }
}

void CommonFieldViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal != pf::fw::ScreenSignal::CreateViews) return;
    if (const OptionList* list = serverList()) {
        dataArray.clear();
        // A record without a Name still takes a row, as empty text, so that row 2 remains record
        // 2.
        for (const auto& option : *list) dataArray.push_back(option->Name.value_or(""));
    }
    dressScreen(navTitle, std::string(" "));
    placeTable(pf::ui::make<pf::ui::TableView>(), view()->bounds().size.height - top());
}

void CommonFieldViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    // The first choice wins: the picker is on its way out.
    if (chosen_ || path.row < 0 || path.row >= rowCount()) return;
    chosen_ = true;
    if (auto cell = table->cellForRowAtIndexPath(path)) {
        auto image = pf::ui::Image::named(CommonData::chgResourceName("enroll_area_select"));
        const pf::ui::Size size = image ? image->size() : pf::ui::Size{};
        // Right-aligned with a margin of 10 and centred vertically: a view 320 wide and an image
        // 20 wide give x = 320 - 10 - 20 = 290.
        auto mark = pf::ui::make<pf::ui::ImageView>(
            pf::ui::Rect(view()->bounds().size.width - 10 - size.width, (kRowHeight - size.height) / 2, size.width, size.height));
        mark->setImage(image);
        mark->setBackgroundColor(pf::ui::Color::clear());
        cell->contentView()->addSubview(mark);
    }
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    const int row = path.row;
    // The weak reference is tested when the block runs, so a picker destroyed during the delay
    // posts nothing.
    pf::dispatchAfter(kPostDelay, [weak, this, row] {
        if (weak.lock()) postChoice(row);
    });
}

void CommonFieldViewController::postChoice(int row) {
    const OptionList* list = serverList();
    std::int64_t id = 0;
    if (list && row < static_cast<int>(list->size())) id = (*list)[row]->Id.value_or(0);
    postResult(kNotification, pf::Value::object({{"name", pf::Value(dataArray[row])},
                                                 {"Id", pf::Value(id)},
                                                 {"type", pf::Value(projectFieldType)}}));
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
