#pragma once
// The row of the hometown article lists (a type's list and the search results), 123 points high:
// the cover with its in-season badge, the title, the wrapped summary, the area, and the read and
// praise counts laid out from the right edge so that long counts push their icons left. The row
// has no actions of its own; the grey shows only while a finger rests on it.
#include <memory>
#include <string>

#include "app/article/model/hometown/HometownRecords.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CategoryListCell : public pf::ui::TableViewCell {
public:
    static constexpr double kHeight = 123;
    static constexpr double kCoverHeight = 73;

    explicit CategoryListCell(std::string reuseIdentifier);
    std::string className() const override { return "CategoryListCell"; }
    // Builds the row's parts once the row is owned.
    static std::shared_ptr<CategoryListCell> initWithStyle(const std::string& reuseIdentifier);

    std::shared_ptr<pf::fw::CachingImageView> contentCoverImg;
    std::shared_ptr<pf::ui::ImageView> currentSeasonImg;
    std::shared_ptr<pf::ui::Label> title;
    std::shared_ptr<pf::ui::Label> summary;
    std::shared_ptr<pf::ui::Label> areaTitle;
    std::shared_ptr<pf::ui::ImageView> readCountImg;
    std::shared_ptr<pf::ui::Label> readCountLab;
    std::shared_ptr<pf::ui::View> verticalSepaImg;
    std::shared_ptr<pf::ui::ImageView> praiseImg;
    std::shared_ptr<pf::ui::Label> praiseCount;

    // Shows the article; none leaves the row as it is.
    void fillCellData(const std::shared_ptr<ArticleItem>& item);
    // A white (true) or clear (false) selected background.
    void setSelectedBackgroundColor(bool white);

    void touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesMoved(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEnded(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesCancelled(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    void initSet();
    void layoutStatistics();
    void pressed(bool down);
};
