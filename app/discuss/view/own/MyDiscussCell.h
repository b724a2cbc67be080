#pragma once
// A row of "我的讨论": the topic row with the topic's title (at most two lines) above its text and
// the board's name. In the published list the board's name takes the place of the author's
// picture and name; in the joined list it stands on a grey strip under the author row, which makes
// the row 35 points higher than its configuration says (kJoinedExtra).
#include <memory>
#include <string>

#include "app/discuss/view/DiscussListTableViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"

class MyDiscussCell : public DiscussListTableViewCell {
public:
    static constexpr double kJoinedExtra = 20 + 15;
    static constexpr std::size_t kBoardLength = 8;

    MyDiscussCell();
    std::string className() const override { return "MyDiscussCell"; }

    std::shared_ptr<pf::ui::RichTextLabel> titleLabel;
    std::shared_ptr<pf::ui::Label> boardTitleLab;

    void addTitleLabel();
    void addBoardTitleLab();
    void reset();
    void rejustTitleLabelSize();

    // The board's name as the row shows it: past 8 UTF-16 units its first 8 and "…", never
    // splitting a character.
    static std::string boardText(const std::string& board);

private:
    void placeBoardForPublished(const std::string& board);
    void placeBoardForJoined(const std::string& board);
};
