#pragma once
// A board row of the discussion boards: the board's picture, name and topic counts ("总数" and
// "今日"; totals above 10000 read "1万"), an arrow and a line. The screen fills the four values
// and calls reset.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/framework/CachingImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class DiscussMainTableViewCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "DiscussMainTableViewCell";

    DiscussMainTableViewCell();
    std::string className() const override { return "DiscussMainTableViewCell"; }
    static double getMyheight() { return 65.5; }

    // The counts line for a board's total and today's topics.
    static std::string countText(std::int32_t total, std::int32_t today);

    std::optional<std::string> imageName;
    std::optional<std::string> topTitle;
    std::int32_t totalNum = 0;
    std::int32_t todayNum = 0;

    std::shared_ptr<pf::fw::CachingImageView> leftImageView;
    std::shared_ptr<pf::ui::Label> topLabel;
    std::shared_ptr<pf::ui::Label> mDetailLabel;
    std::shared_ptr<pf::ui::ImageView> rightImageView;
    std::shared_ptr<pf::ui::View> line;

    void reset();
};
