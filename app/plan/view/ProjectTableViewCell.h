/*
 * The list gives a cell its title, then calls `choose` or `disChoose`, then `reset`, and repeats
 * this on each use, because a cell from the reuse queue still holds the title and choice of its
 * earlier row.
 */
#pragma once
// One project of the project choice: the choice mark, the title and a hairline.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ProjectTableViewCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ProjectTableViewCell";
    // Static, since the table asks for row heights without having a cell at hand.
    static double getMyheight() { return 50.5; }

    ProjectTableViewCell();
    std::string className() const override { return "ProjectTableViewCell"; }

    std::optional<std::string> title;
    void setTitle(std::optional<std::string> text) { title = std::move(text); }
    std::shared_ptr<pf::ui::ImageView> leftImageView;
    std::shared_ptr<pf::ui::Label> centerLabel;
    std::shared_ptr<pf::ui::View> line;

    void reset();
    void choose();
    void disChoose();
    bool isChosen() const { return chosen_; }

private:
    bool chosen_ = false;
};
