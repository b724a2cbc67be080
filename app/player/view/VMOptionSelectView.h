#pragma once
// The player's settings picker: a dimmed landscape backdrop with a 400 × 180 card holding a title,
// a close button and rows of mutually exclusive choices (picture ratio, quality, subtitles). It
// reports each choice and the closing to its delegate; the owner applies them and removes it.
//
// Row maps: "optionTitle" (text), "optionValueArr" (texts), "optionSelect" (index),
// "optionDisableArr" (indexes, may be missing). Choice j of row s carries the tag 100 (s + 1) + j.
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"

class VMOptionSelectView;

class VMOptionSelectViewDelegate {
public:
    virtual ~VMOptionSelectViewDelegate() = default;
    // Section and row −1 when the picker is closed.
    virtual void VMOptionSelectView_selectIndexPath(VMOptionSelectView& picker, pf::ui::IndexPath indexPath) = 0;
};

class VMOptionSelectView : public pf::ui::View {
public:
    static constexpr double kPanelWidth = 400;
    static constexpr double kPanelHeight = 180;
    static constexpr double kRowHeight = 36;

    static std::shared_ptr<VMOptionSelectView> initWithTitle_dataArr_delegate(
        const std::string& title, pf::ValueList dataArr, const std::shared_ptr<VMOptionSelectViewDelegate>& delegate);
    explicit VMOptionSelectView(pf::ui::Rect frame);
    std::string className() const override { return "VMOptionSelectView"; }

    std::string title;
    pf::ValueList dataArr;
    std::weak_ptr<VMOptionSelectViewDelegate> delegate;
    std::shared_ptr<pf::ui::ImageView> panelView;

    void choose(pf::ui::Button& choice);
    void close();

private:
    void build();
    void buildHeader();
    void buildRow(std::size_t section, const pf::Value& row);
};
