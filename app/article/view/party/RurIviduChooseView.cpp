/*
 * Keeps a set of toggle buttons in step with a list of filter values. A layout drops the old
 * buttons, turns the records into type values, places a leading button with id 0 and one for each
 * value kept, and tells the delegate the height. A button carries its value's id in its tag,
 * offset by btnTagBase, and a tap reads the id back from there, so the base has to stay the same
 * between layout and tap. The end of the flow is held in frameX and line, which each layout
 * resets.
 */
#include "app/article/view/party/RurIviduChooseView.h"

#include "app/article/model/hometown/HometownRecords.h"
#include "app/screen/extension/ImageExtensions.h"
#include "app/shell/CommonData.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Rect;

namespace {

constexpr double kChooseMargin = 15;
constexpr double kLineHeight = 22;
constexpr double kGap = 8;
constexpr double kTitlePadding = 14;
constexpr double kGridGap = 6;
constexpr std::size_t kGridColumns = 4;
constexpr double kFontSize = 13;
// A panel of types or areas to choose from: a server that names thousands gets the first ones,
// not a button for each.
constexpr std::size_t kMaxChoices = 100;

std::shared_ptr<pf::ui::Image> chooseCentreStretched(const char* name) {
    return ImageZTImage::stretchAtCenter(pf::ui::Image::named(CommonData::chgResourceName(name)));
}

// y of a flowing line, counted from 1: lines 37 points apart, the first at 15.
double lineTop(int line) { return kChooseMargin * line + kLineHeight * line - kLineHeight; }

}  // namespace

RurIviduChooseView::RurIviduChooseView(Rect frame) : View(frame) {}

std::vector<std::shared_ptr<RurIviduTypeUnit>> RurIviduChooseView::valuesOf(
    const std::vector<pf::fw::ActiveObjectPtr>& data, bool& areas) {
    // The first record decides for the whole list. In a list that starts with a type, area records
    // are dropped; in one that starts with an area, type records are still kept. Records of other
    // classes are skipped.
    areas = !data.empty() && std::dynamic_pointer_cast<AreaListInfo>(data.front());
    std::vector<std::shared_ptr<RurIviduTypeUnit>> values;
    for (const auto& element : data) {
        if (auto area = std::dynamic_pointer_cast<AreaListInfo>(element); area && areas) {
            auto copy = std::make_shared<RurIviduTypeUnit>();
            copy->Id = area->Id;
            copy->Title = area->Title;
            values.push_back(copy);
        } else if (auto type = std::dynamic_pointer_cast<RurIviduTypeUnit>(element)) {
            values.push_back(type);
        }
    }
    return values;
}

double RurIviduChooseView::titleWidth(const std::string& title) const {
    const double screen = pf::ui::mainScreenBounds().size.width;
    return pf::ui::TextMetrics::sizeOf(title, pf::ui::Font::systemFont(kFontSize), {screen, btnHeight}).width;
}

// Searches by tag, so it needs the btnTagBase the buttons were made with; if two values share an
// id, the earlier button is returned.
std::shared_ptr<pf::ui::Button> RurIviduChooseView::buttonWithId(std::int64_t id) const {
    const auto tag = static_cast<int>(btnTagBase + id);
    for (const auto& button : buttonsArray)
        if (button->tag == tag) return button;
    return nullptr;
}

void RurIviduChooseView::layoutUIByData(const std::vector<pf::fw::ActiveObjectPtr>& data) {
    for (const auto& button : buttonsArray) button->removeFromSuperview();
    buttonsArray.clear();
    // The flow starts over here; values left from the last layout would push the new buttons down
    // and to the right.
    frameX = 0;
    line = 1;
    bool areas = false;
    auto values = valuesOf(data, areas);
    // The leading button is not counted, so a panel holds at most 101 buttons.
    if (values.size() > kMaxChoices) values.resize(kMaxChoices);

    RurIviduTypeUnit all;
    all.Id = 0;
    all.Title = areas ? std::string("全部") : allTitle;
    auto first = generateNewButton(all);
    first->setFrame(Rect(kChooseMargin, kChooseMargin, btnWidth, btnHeight));
    // A fitted first button is as wide as its title plus 14, and its right edge becomes the start
    // of the flow. In the grid it keeps the fixed size and fills cell 0.
    if (isFitWidth) {
        first->setFrame(Rect(kChooseMargin, kChooseMargin, titleWidth(*all.Title) + kTitlePadding, btnHeight));
        frameX = first->frame().maxX();
    }
    addSubview(first);
    buttonsArray.push_back(first);
    // Selected directly and not through selectButtonClick, so the delegate gets no filter call
    // from a layout.
    first->setSelected(true);
    seletedOld = first;

    // With the default sizes this is 22 + 15 + 10 = 47; a single line with values reports 52.
    if (values.empty()) return reportHeight(btnHeight + kChooseMargin + 10);
    for (const auto& value : values) {
        auto button = generateNewButton(*value);
        if (isFitWidth) placeFlowing(*button);
        else placeInGrid(*button, buttonsArray.size());
        addSubview(button);
        buttonsArray.push_back(button);
    }
    // The top of the last line plus a button and the bottom margin: two lines give 22 + 52 + 15 =
    // 89.
    if (isFitWidth) reportHeight(btnHeight + lineTop(line) + kChooseMargin);
    else reportHeight(buttonsArray.back()->frame().origin.y + btnHeight + kChooseMargin);
}

// Reads the width from the button's title, so the title has to be set before. The button is tried
// on the current line first and moved only if it comes too near the right edge.
void RurIviduChooseView::placeFlowing(pf::ui::Button& button) {
    const double screen = pf::ui::mainScreenBounds().size.width;
    const double width = titleWidth(button.titleForState(pf::ui::ControlStateNormal).value_or("")) + kTitlePadding;
    button.setFrame(Rect(frameX + kGap, lineTop(line), width, kLineHeight));
    frameX = button.frame().maxX();
    // On a screen 320 wide with frameX at 250, a button 50 wide would end at 308; 308 + 15 passes
    // 320, so it moves to x 15 on the next line and frameX becomes 65. A title too wide for the
    // screen still gets a line to start on.
    if (frameX + kChooseMargin >= screen) {
        ++line;
        button.setFrame(Rect(kChooseMargin, lineTop(line), width, kLineHeight));
        frameX = button.frame().maxX();
    }
}

// Cells count from 0 along the rows. With the default sizes cell 5 is column 1 of row 1: x 74 + 15
// = 89 and y 37 + 15 = 52.
void RurIviduChooseView::placeInGrid(pf::ui::Button& button, std::size_t index) const {
    const double x = (btnWidth + kGridGap) * static_cast<double>(index % kGridColumns) + kChooseMargin;
    const double y = (btnHeight + kChooseMargin) * static_cast<double>(index / kGridColumns) + kChooseMargin;
    button.setFrame(Rect(x, y, btnWidth, btnHeight));
}

std::shared_ptr<pf::ui::Button> RurIviduChooseView::generateNewButton(const RurIviduTypeUnit& value) {
    auto button = pf::ui::make<pf::ui::Button>(Rect(), pf::ui::ButtonType::Custom);
    button->setTitle(value.Title, pf::ui::ControlStateNormal);
    button->setTitle(value.Title, pf::ui::ControlStateSelected);
    button->setTitleColor(pf::ui::Color::rgb255(226, 62, 43), pf::ui::ControlStateNormal);
    button->setTitleColor(pf::ui::Color::whiteColor(), pf::ui::ControlStateSelected);
    button->titleLabel().textAlignment = pf::ui::TextAlignment::Center;
    button->titleLabel().setFont(pf::ui::Font::systemFont(kFontSize));
    button->layer().cornerRadius = 7;
    button->setClipsToBounds(true);
    button->setBackgroundImage(chooseCentreStretched("choose_Btn_normal"), pf::ui::ControlStateNormal);
    button->setBackgroundImage(chooseCentreStretched("choose_Btn_selected"), pf::ui::ControlStateSelected);
    // The view owns its buttons, so a strong pointer in the handler would form a cycle and keep
    // both alive; the locked one holds the view for the length of the tap.
    std::weak_ptr<pf::ui::View> weak = shared();
    button->addTarget(this, [weak](pf::ui::Control& sender, pf::ui::ControlEvent) {
        if (auto view = std::static_pointer_cast<RurIviduChooseView>(weak.lock()))
            view->selectButtonClick(static_cast<pf::ui::Button&>(sender));
    }, pf::ui::ControlEventTouchUpInside);
    // A value without an id gets the same tag as the leading button and so reports 0.
    button->tag = static_cast<int>(btnTagBase + value.Id.value_or(0));
    return button;
}

void RurIviduChooseView::selectButtonClick(pf::ui::Button& button) {
    // Skipped when the selected button is tapped again; the report below still goes out.
    if (seletedOld && seletedOld.get() != &button) seletedOld->setSelected(false);
    seletedOld = std::static_pointer_cast<pf::ui::Button>(button.shared());
    button.setSelected(true);
    // Comes last, so the selection is already settled if the delegate lays the panel out again
    // from this call. Tag 1007 with the default base reports 7.
    if (auto target = delegate.lock()) target->filterArticleById(static_cast<std::int64_t>(button.tag) - btnTagBase);
}

void RurIviduChooseView::reportHeight(double height) {
    if (auto target = delegate.lock()) target->resizeHeight(height);
}
