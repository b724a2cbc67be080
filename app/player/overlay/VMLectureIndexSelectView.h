#pragma once
// The slide picker: one row per page ("第 n 页"), the page on show in orange, laid over the
// video beside the slides. Made from its layout "VMLectureIndexSelectView"; a picked row is told
// to the delegate.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Outlet.h"
#include "platform/ui/TableView.h"

class VMLectureIndexSelectView;

// The picker's delegate protocol, which the system names like the view itself.
class VMLectureIndexSelectViewDelegate {
public:
    virtual ~VMLectureIndexSelectViewDelegate() = default;
    virtual bool answersIndexSelectView() const { return false; }
    virtual void indexSelectView_selectIndex(VMLectureIndexSelectView&, std::int64_t) {}
};

class VMLectureIndexSelectView : public pf::ui::View,
                                 public pf::ui::TableViewDataSource,
                                 public pf::ui::TableViewDelegate {
public:
    static constexpr const char* kLayout = "VMLectureIndexSelectView";
    static constexpr double kRowHeight = 44;

    static std::shared_ptr<VMLectureIndexSelectView> loadFromLayout();
    explicit VMLectureIndexSelectView(pf::ui::Rect frame) : View(frame) {}
    std::string className() const override { return "VMLectureIndexSelectView"; }

    std::int64_t selectIndex = 0;
    std::int64_t pageCount = 0;
    pf::ui::Outlet<pf::ui::TableView> tableView;
    std::weak_ptr<VMLectureIndexSelectViewDelegate> delegate;

    void awakeFromNib() override;
    void setSelectIndex_count(std::int64_t index, std::int64_t count);
    // The pages start below a bar lying over the picker's top, so the first page is seen and tapped.
    void keepRowsBelow(double top);

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                           const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    // No lines under the last page.
    std::optional<double> tableView_heightForFooterInSection(pf::ui::TableView*, int) override { return 1; }
    std::shared_ptr<pf::ui::View> tableView_viewForFooterInSection(pf::ui::TableView*, int) override;

private:
    template <class Protocol>
    std::weak_ptr<Protocol> as() {
        return std::shared_ptr<Protocol>(std::static_pointer_cast<VMLectureIndexSelectView>(shared_from_this()),
                                         static_cast<Protocol*>(this));
    }
};
