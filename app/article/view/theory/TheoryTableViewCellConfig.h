#pragma once
// The layout of a theory article row, known before the row is drawn: the title (two lines at
// most, after the blank `str` for a special topic, which leaves room for its badge) and the
// summary, each in a measuring label of the row's style, and the row height from their fitted
// heights. A row with a picture is as high as the picture's column, whatever its summary.
#include <memory>
#include <optional>
#include <string>

#include "app/article/model/theory/GetTheoryArticlelistItem.h"
#include "platform/ui/RichTextLabel.h"

class TheoryTableViewCellConfig {
public:
    static constexpr double kTop = 12;
    static constexpr double kPrefixWidth = 40;
    static constexpr double kPictureHeight = 50;

    TheoryTableViewCellConfig();

    // A row of a theory list page: no extra room at its bottom.
    bool isMainCell = false;
    std::shared_ptr<pf::ui::RichTextLabel> rtLabel;
    std::shared_ptr<pf::ui::RichTextLabel> contentLabel;
    std::string str;

    void setIsMainCell(bool main) { isMainCell = main; }

    // Fill the label as the row shows it and fit its height (read from the label's frame).
    void getRTLabelHeight(const GetTheoryArticlelistItem& item);
    void getcontentLabelHeight(const GetTheoryArticlelistItem& item);
    double getCellheightWithItem(const GetTheoryArticlelistItem& item);
    static bool logoImgisNull(const std::optional<std::string>& text);

private:
    void fill(pf::ui::RichTextLabel& label, const std::optional<std::string>& text, const GetTheoryArticlelistItem& item);
};
