#pragma once
// The white band between the main screen's header and its module grid, with four red slogan
// labels (top left, top right, bottom left, bottom right); the weather labels of the centre
// builder sit on it instead when the project shows its weather.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"

class MainCenterView : public pf::ui::View {
public:
    static const pf::ui::Color& red();

    explicit MainCenterView(pf::ui::Rect frame);
    std::string className() const override { return "MainCenterView"; }

    // One text per label, in label order.
    std::vector<std::string> titles;
    std::vector<std::shared_ptr<pf::ui::Label>> array;

    void setTitles(std::vector<std::string> texts) { titles = std::move(texts); }
    void reset();
};
