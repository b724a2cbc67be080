#pragma once
// A sub-chapter row of the catalogue: its ordinal in a badge on the timeline, and its title.
#include <memory>
#include <string>
#include <vector>

#include "app/course/model/CourseRecords.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/TableViewCell.h"

class CourseMainHeaderCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "CourseMainHeaderCell";
    using Rows = std::vector<std::shared_ptr<CourseCatalogAllEntity>>;

    CourseMainHeaderCell() : TableViewCell(pf::ui::TableViewCellStyle::Default, kIdentifier) {}
    std::string className() const override { return "CourseMainHeaderCell"; }
    // The last object of the "CourseMainCell" layout.
    static std::shared_ptr<CourseMainHeaderCell> loadFromLayout();

    pf::ui::Outlet<pf::ui::ImageView> imageViewChapter;
    pf::ui::Outlet<pf::ui::Label> labChapter;
    pf::ui::Outlet<pf::ui::ImageView> imageViewVertical;
    pf::ui::Outlet<pf::ui::Label> labChapterNum;
    pf::ui::Outlet<pf::ui::View> viewSeparateLine;

    void fillData(const Rows& rows, const pf::ui::IndexPath& path, int index);
    void awakeFromNib() override;
};
