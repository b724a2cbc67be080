#pragma once
// A theory list row: the title (after the special-topic badge for a topic, grey once opened on
// this device), the picture at the left when there is one, the summary cut to 39 characters past
// 40, the relative publication time and, outside the list page's main variant, the comment count.
#include <memory>
#include <optional>
#include <string>

#include "app/article/model/theory/GetTheoryArticlelistItem.h"
#include "app/article/view/theory/TheoryTableViewCellConfig.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TheoryTableViewCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "TheoryTableViewCell";
    static constexpr std::size_t kSummaryLimit = 40;
    static constexpr std::size_t kSummaryCut = 39;

    explicit TheoryTableViewCell(std::string reuseIdentifier = kIdentifier);
    std::string className() const override { return "TheoryTableViewCell"; }

    std::shared_ptr<GetTheoryArticlelistItem> item;
    bool isMainTheoryCell = false;
    std::shared_ptr<TheoryTableViewCellConfig> configer;
    std::string str;
    std::optional<std::string> imageName;
    std::optional<std::string> pubTime;
    std::shared_ptr<pf::ui::RichTextLabel> titleLabel;
    std::shared_ptr<pf::ui::RichTextLabel> contentLabel;
    std::shared_ptr<pf::fw::CachingImageView> logoImage;
    std::shared_ptr<pf::ui::ImageView> stickImgView;
    std::shared_ptr<pf::ui::Label> pubTimeLabel;
    std::shared_ptr<pf::ui::ImageView> replyImgView;
    std::shared_ptr<pf::ui::Label> replyLabel;
    std::shared_ptr<pf::ui::View> line;

    void setItem(std::shared_ptr<GetTheoryArticlelistItem> entry) { item = std::move(entry); }
    void setIsMainTheoryCell(bool main) { isMainTheoryCell = main; }
    void reset();

    // The summary as shown: cut at a character boundary, never inside a pair.
    static std::string shownSummary(const std::string& text);

private:
    void layOutWithoutPicture(double titleBottom);
    void layOutWithPicture(double titleBottom);
    void placeTexts();
};
