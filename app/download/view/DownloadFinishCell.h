#pragma once
// A row of a finished download: title and total size, the resource-type image, and the selection
// mark of the list's edit mode, which shifts the content 40 points right.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/TableViewCell.h"

class DownloadFinishCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kLayout = "DownloadFinishCell";

    DownloadFinishCell() : TableViewCell(pf::ui::TableViewCellStyle::Default, kLayout) {}
    std::string className() const override { return "DownloadFinishCell"; }

    static double heightOfCell() { return 60; }
    // Always the "DownloadFinishCell" layout, whatever the identifier.
    static std::shared_ptr<DownloadFinishCell> cellWithReuseIdentifier(const std::string& identifier);

    pf::ui::Outlet<pf::ui::View> containerView;
    pf::ui::Outlet<pf::ui::Label> titleLab;
    pf::ui::Outlet<pf::ui::Label> subTitleLabel;
    pf::ui::Outlet<pf::ui::ImageView> selectImageView;
    pf::ui::Outlet<pf::ui::ImageView> separatorImageView;
    pf::ui::Outlet<pf::ui::ImageView> resourceTypeImageView;

    void initUI();
    void setSelectMode(bool selectMode);
    void setSelectStatus(int selectStatus);
};
