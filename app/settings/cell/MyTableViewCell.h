#pragma once
// The row of the personal centre and the personal information screen: an icon, a title, a red
// dot, an arrow and three lines (top, bottom, and the inset one under the title).
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MyTableViewCell : public pf::ui::TableViewCell {
public:
    explicit MyTableViewCell(pf::ui::TableViewCellStyle style = pf::ui::TableViewCellStyle::Default,
                             std::string reuseIdentifier = "MyTableViewCell2");
    std::string className() const override { return "MyTableViewCell"; }

    std::shared_ptr<pf::ui::Label> titleLabel;
    std::shared_ptr<pf::ui::ImageView> separatorViewTop;
    std::shared_ptr<pf::ui::ImageView> separatorViewBottom;
    std::shared_ptr<pf::ui::ImageView> mySeparatorView;
    std::shared_ptr<pf::ui::ImageView> discribeImage;
    std::shared_ptr<pf::ui::ImageView> directImage;
    std::shared_ptr<pf::ui::ImageView> tishiImage;

    void loadUI();
};
