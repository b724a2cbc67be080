#pragma once
// What the pickers of the personal-data forms share: the bar with its back button (tag 1), a white
// view, one section of 44-point rows, each a freshly made plain cell with one label, and the
// failure overlay of the lists that ask the server. A picker never closes itself after a choice:
// the form that hears the result pops back to itself.
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView_Delegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"

class PickerListViewController : public BaseViewController, public QLTableView_Delegate {
public:
    static constexpr double kRowHeight = 44;

    std::shared_ptr<pf::ui::TableView> tableView;

    // The row texts and marks of a subclass.
    virtual int rowCount() const = 0;
    virtual std::string rowText(int row) const = 0;
    virtual bool rowDisclosure(int) const { return false; }

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return rowCount(); }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView*,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override {
        return kRowHeight;
    }

protected:
    // The label's width in a row (200, or 280 in the department lists).
    virtual double labelWidth() const { return 200; }
    // The title, and the back button with the title given and the back images.
    void dressScreen(const std::optional<std::string>& title, const std::optional<std::string>& backTitle);
    // The top of the list: the bar's height.
    double top() const;
    // Places the table under the bar, `height` high, with this screen as data source and delegate.
    void placeTable(std::shared_ptr<pf::ui::TableView> table, double height);
    // A notification of the pickers' result on the default centre, with no sender.
    static void postResult(const std::string& name, pf::Value userInfo);
};
