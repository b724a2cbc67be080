#pragma once
// One module tile: a round icon loaded from the server, the module's title and four hairlines;
// pressed, it darkens slightly, and a tap hands the tile's dictionary to the bar.
#include <memory>
#include <optional>
#include <string>

#include "app/shell/model/ModuleItemDictionary.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class MainBottomItemDelegate {
public:
    virtual ~MainBottomItemDelegate() = default;
    virtual void btnClick(const ModuleDic& dic) = 0;
};

class MainBottomItem : public pf::ui::View {
public:
    static constexpr const char* kPlaceholder = "main_itemDefault.png";

    explicit MainBottomItem(pf::ui::Rect frame);
    std::string className() const override { return "MainBottomItem"; }

    std::weak_ptr<MainBottomItemDelegate> delegate;
    ModuleDic dic;
    std::optional<std::string> title, key, imageName;
    std::shared_ptr<pf::fw::CachingImageView> imageView;
    std::shared_ptr<pf::ui::Label> label;
    std::shared_ptr<pf::ui::Button> btn;
    std::shared_ptr<pf::ui::View> topLine, bottomLine, leftLine, rightLine;

    void setDic(ModuleDic item) { dic = std::move(item); }
    // Takes the dictionary's texts and lays the tile out for its frame.
    void reset();

private:
    void btnClick();
};
