#pragma once
// One party-affairs article in a list: title, red type tags, summary, up to three pictures and a
// footer with the read count and the meeting time. The cell keeps nothing but its views; the
// class-level height is worked out without a cell, from fixed widths the lists were drawn for.
#include <memory>
#include <string>

#include "app/article/model/party/RurIviduRecords.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class RurIviduArticleListCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "RurIviduArticleListCell";
    static constexpr std::size_t kMostPictures = 3;
    static constexpr double kTagWidth = 56;
    static constexpr double kTagHeight = 14;
    static constexpr double kTagStep = 61;
    static constexpr double kTagRowStep = 19;

    explicit RurIviduArticleListCell(pf::ui::TableViewCellStyle style = pf::ui::TableViewCellStyle::Default,
                                     std::string reuseIdentifier = kReuseIdentifier);
    std::string className() const override { return "RurIviduArticleListCell"; }

    // Rebuilds every view of the content for the article.
    void initUIWithInfo(const RurIviduArticleUnit& info);
    static double getHeightOfCellWithInfo(const RurIviduArticleUnit& info);
    // A row of `table` for the article, reused when one is free, built for it when there is one.
    static std::shared_ptr<RurIviduArticleListCell> cellIn(pf::ui::TableView& table,
                                                           const std::shared_ptr<RurIviduArticleUnit>& info);

    // How many rows of tags `count` tags take on a line `width` wide: a tag starts a new row when
    // its right edge would pass the width. Always at least one row, as the layout leaves room for one.
    static int tagRows(std::size_t count, double width);

private:
    double addTitle(const RurIviduArticleUnit& info, double width);
    double addTags(const RurIviduArticleUnit& info, double y, double width);
    double addSummary(const std::string& summary, double y, double width);
    double addPictures(const std::vector<std::string>& urls, double y);
    void addFooter(const RurIviduArticleUnit& info, double y, double width);
};
