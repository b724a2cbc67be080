#pragma once
// The refresh controller of a QLTableView: the table's data source and delegate plus three
// optional hooks. The table sends a hook only when the controller says it implements it; the
// shared isLoadingFinish (NO by default) is asked in the no-more footer mode.
#include "app/screen/refresh/ObjectNewRefresh.h"
#include "platform/ui/TableView.h"

class QLTableView_Delegate : public pf::ui::TableViewDataSource, public ObjectNewRefresh {
public:
    // The header began refreshing: reload from the first page.
    virtual bool implementsBeginLoadData_Header() const { return false; }
    virtual void QLTableViewDelegate_beginLoadData_Header() {}
    // The footer began refreshing: load the next page.
    virtual bool implementsBeginLoadData_Footer() const { return false; }
    virtual void QLTableViewDelegate_beginLoadData_Footer() {}
};
