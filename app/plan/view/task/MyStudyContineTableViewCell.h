#pragma once
// An unfinished task: the ring of its share done at the right; at nothing done the ring's text is
// grey and its head square.
#include <memory>
#include <string>

#include "app/plan/view/task/MySutdyTableViewCell.h"
#include "platform/ui/CircularProgressView.h"

class MyStudyContineTableViewCell : public MySutdyTableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MyStudyContineTableViewCell";

    MyStudyContineTableViewCell();
    std::string className() const override { return "MyStudyContineTableViewCell"; }

    std::shared_ptr<pf::ui::CircularProgressView> circularProcessView;

protected:
    pf::ui::Color slashColor() const override { return pf::ui::Color::hex(0xDBDBDB); }
    void resetMark() override;
};
