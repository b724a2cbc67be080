#pragma once
// A panel of rounded toggle buttons that picks one filter value: "全部" (id 0) first, then one
// button per value. Exactly one is selected; a tap reports the value's id (again on a repeated
// tap) and every layout reports the height the buttons need, so the owner can size the panel.
// Buttons flow left to right in lines as wide as their titles, or sit in a grid of four a row.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/article/model/party/RurIviduRecords.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class RurIviduChooseViewDelegate {
public:
    virtual ~RurIviduChooseViewDelegate() = default;
    virtual void filterArticleById(std::int64_t id) = 0;
    virtual void resizeHeight(double height) = 0;
};

class RurIviduChooseView : public pf::ui::View {
public:
    explicit RurIviduChooseView(pf::ui::Rect frame = {});
    std::string className() const override { return "RurIviduChooseView"; }
    static std::shared_ptr<RurIviduChooseView> initWithFrame(pf::ui::Rect frame) {
        return pf::ui::make<RurIviduChooseView>(frame);
    }

    std::weak_ptr<RurIviduChooseViewDelegate> delegate;
    unsigned btnTagBase = 1000;
    std::string allTitle = "全部";
    bool isFitWidth = false;
    double btnWidth = 68;
    double btnHeight = 22;
    std::vector<std::shared_ptr<pf::ui::Button>> buttonsArray;
    std::shared_ptr<pf::ui::Button> seletedOld;
    double frameX = 0;
    int line = 1;

    void setDelegate(std::weak_ptr<RurIviduChooseViewDelegate> d) { delegate = std::move(d); }
    // Rebuilds every button for the values (type records, or area records copied into type
    // records under "全部"); the selection returns to the first button without a report.
    void layoutUIByData(const std::vector<pf::fw::ActiveObjectPtr>& data);
    std::shared_ptr<pf::ui::Button> generateNewButton(const RurIviduTypeUnit& value);
    // The button of a value (0 for "全部"), or none.
    std::shared_ptr<pf::ui::Button> buttonWithId(std::int64_t id) const;
    void selectButtonClick(pf::ui::Button& button);

private:
    static std::vector<std::shared_ptr<RurIviduTypeUnit>> valuesOf(const std::vector<pf::fw::ActiveObjectPtr>& data,
                                                                   bool& areas);
    double titleWidth(const std::string& title) const;
    void placeFlowing(pf::ui::Button& button);
    void placeInGrid(pf::ui::Button& button, std::size_t index) const;
    void reportHeight(double height);
};
