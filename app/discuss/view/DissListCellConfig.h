#pragma once
// The height of a topic row from its record alone, before any cell exists: the texts are laid out
// in two measuring labels of the rows' style (system 15, #444444, two lines at most) that the list
// keeps and reuses for every query. A pinned topic's text starts after `str`, a run of spaces at
// least 36 points wide, which clears the pinned mark.
#include <memory>
#include <optional>
#include <string>

#include "app/discuss/model/DiscussRecords.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichTextLabel.h"

class DissListCellConfig {
public:
    static constexpr double kContentLeft = 15;
    // Top margin, the gap to the avatar row, the avatar, the gap to the line and the line.
    static constexpr double kRowExtra = 15 + 15 + 20 + 15 + 0.5;

    DissListCellConfig();

    std::string str;
    std::shared_ptr<pf::ui::RichTextLabel> contentLabel;
    std::shared_ptr<pf::ui::RichTextLabel> titleLabel;

    double getListCellheightWithItem(const QuizItem& item);
    double getMyDiscussCellheightWithItem(const QuizItem& item);
    static std::string getNullStr(int width, const pf::ui::Font& font);

    // The row's text as the label shows it: the learner's text as markup, after `str` when pinned.
    std::string contentText(const QuizItem& item) const;

    // The style of the rows' text labels, at the given width.
    static std::shared_ptr<pf::ui::RichTextLabel> makeTextLabel(double width);
    // One or two lines high: the first two lines' height when the text fills two, else the whole.
    static void fitHeight(pf::ui::RichTextLabel& label);
};
