/*
 * Lays out article types as a scrolling grid of round-icon buttons and reports the one pressed.
 * The constructor derives the button size and the gap from the background image,
 * setupTypeViewWithData turns them into strides and builds a cell for each type, and btnPress maps
 * a button's tag back to its entry in typeArr. Tags and typeArr must therefore stay in step, which
 * is why both are set in the same call.
 */
#include "app/article/view/hometown/TypeScrollView.h"

#include <cmath>
#include <map>

#include "app/service/util/StringExtension.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

constexpr const char* kNormal = "hometown_typeBg_normal";
constexpr const char* kSelected = "hometown_typeBg_click";

}  // namespace

TypeScrollView::TypeScrollView(const Rect& frame) : ScrollView(frame) {
    auto image = pf::ui::Image::named(kNormal);
    btnSize = image ? image->size() : pf::ui::Size{};
    // Three buttons and four equal gaps fill the screen's width: at 320 with buttons of 80 the gap
    // is (320 - 240) / 4 = 20. The cast drops any fraction. If the image is missing the size is
    // zero and the gap becomes a quarter of the screen.
    padding = static_cast<int>((pf::ui::mainScreenBounds().size.width - 3 * btnSize.width) / 4);
}

std::optional<std::string> TypeScrollView::iconForTitle(const std::optional<std::string>& title) {
    static const std::map<std::string, std::string> icons = {
        {"古今人物", "hometown_personage_normal"}, {"民俗文化", "hometown_culture_normal"},
        {"地方特产", "hometown_localProduct_normal"}, {"乡村游", "hometown_villageTour_normal"},
        {"美景", "hometown_scenery_normal"},        {"美食", "hometown_delicacy_normal"}};
    if (!title) return std::nullopt;
    // The title has to match a key exactly; other titles get no icon.
    auto it = icons.find(*title);
    return it == icons.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void TypeScrollView::setupTypeViewWithData(const std::vector<std::shared_ptr<TypeListInfo>>& types) {
    // Walks a copy of the subviews, because removing a child changes the view's own list during
    // the loop.
    for (const auto& child : std::vector<std::shared_ptr<pf::ui::View>>(subviews())) child->removeFromSuperview();
    if (types.empty()) return;
    typeArr = types;
    const int columnStride = static_cast<int>(padding + btnSize.width);
    // With a stride of 100 a frame 320 wide holds 3 columns. The lower bound of 1 keeps the
    // divisions by columns here and in typeCell from dividing by zero.
    const int columns = columnStride > 0 ? std::max(1, static_cast<int>(frame().size.width / columnStride)) : 1;
    const int rowStride = static_cast<int>(padding + btnSize.height + 20);
    // The integer division counts the started rows: 7 types in 3 columns give 6 / 3 + 1 = 3. With
    // a row stride of 120 and a gap of 20 the height is 380.
    const double height = rowStride * (static_cast<int>(types.size() - 1) / columns + 1) + padding;
    auto container = pf::ui::make<pf::ui::View>(Rect{0, 0, frame().size.width, height});
    container->setBackgroundColor(Color::whiteColor());
    // A null type gets no cell, but its index is used up: its place in the grid stays empty and
    // later tags still match typeArr.
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i]) container->addSubview(typeCell(i, *types[i], columns, rowStride, columnStride));
    setContentSize(container->frame().size);
    addSubview(container);
}

std::shared_ptr<pf::ui::View> TypeScrollView::typeCell(std::size_t index, const TypeListInfo& type, int columns,
                                                       int rowStride, int columnStride) {
    const int i = static_cast<int>(index);
    // Index 4 in 3 columns is row 1, column 4 - 3 = 1. With a gap of 20 and strides of 100 and 120
    // that cell starts at x 120, y 135.
    const int row = i / columns, column = i - columns * row;
    auto cell = pf::ui::make<pf::ui::View>(
        Rect{static_cast<double>(padding + columnStride * column), static_cast<double>(rowStride * row + 15), btnSize.width,
             btnSize.height + 20});
    cell->setBackgroundColor(Color::clear());
    auto button = pf::ui::make<pf::ui::Button>(Rect{{0, 0}, btnSize});
    button->setBackgroundColor(Color::clear());
    // The offset is undone in btnPress: entry 2 carries tag 102.
    button->tag = kButtonTag + i;
    button->setBackgroundImage(pf::ui::Image::named(kNormal));
    button->setBackgroundImage(pf::ui::Image::named(kSelected), pf::ui::ControlStateSelected);
    button->addTarget(this, [this](pf::ui::Control& control, pf::ui::ControlEvent) { btnPress(static_cast<pf::ui::Button&>(control)); },
                      pf::ui::ControlEventTouchUpInside);
    cell->addSubview(button);
    auto icon = pf::ui::make<pf::fw::CachingImageView>(Rect{0, 0, kIconSize, kIconSize});
    icon->setBackgroundColor(Color::clear());
    icon->contentMode = pf::ui::ContentMode::ScaleToFill;
    icon->setCenter({button->frame().midX(), button->frame().midY() - 7});
    // Half the side as radius makes the square icon a circle, once clipping is switched on below.
    icon->layer().cornerRadius = kIconSize / 2;
    icon->setClipsToBounds(true);
    // Touches go through the icon to the button under it.
    icon->userInteractionEnabled = false;
    const auto builtIn = iconForTitle(type.Title);
    // Null for a title outside the table, so such a type shows no picture until its own has
    // loaded.
    auto placeholder = builtIn ? pf::ui::Image::named(*builtIn) : nullptr;
    if (type.ImgUrl && !type.ImgUrl->empty())
        icon->GET(StringExtension::convertUrlWithImageView(type.ImgUrl, icon.get()), true, placeholder);
    else
        icon->setImage(placeholder);
    cell->addSubview(icon);
    auto name = pf::ui::make<pf::ui::Label>(Rect{0, btnSize.height + 5, btnSize.width, 15});
    name->setBackgroundColor(Color::clear());
    name->textAlignment = pf::ui::TextAlignment::Center;
    name->setFont(pf::ui::Font::systemFont(15));
    name->textColor = Color::hex(0x333333);
    name->setText(type.Title.value_or(""));
    cell->addSubview(name);
    return cell;
}

void TypeScrollView::btnPress(pf::ui::Button& button) {
    const int index = button.tag - kButtonTag;
    // A tag outside the current types is ignored rather than used as an index.
    if (index < 0 || index >= static_cast<int>(typeArr.size())) return;
    if (auto d = delegate1.lock()) d->typeButtonPress(typeArr[static_cast<std::size_t>(index)]);
}
