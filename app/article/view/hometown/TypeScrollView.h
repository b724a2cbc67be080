#pragma once
// The grid of hometown article types on the home screen: three round-icon buttons a row with the
// type's name below, as many rows as the server's types need, scrolling when they pass its
// height. The built-in icons of the known titles stand in until (or instead of) the type's own.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/article/model/hometown/HometownRecords.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

class TypeScrollViewDelegate {
public:
    virtual ~TypeScrollViewDelegate() = default;
    virtual void typeButtonPress(const std::shared_ptr<TypeListInfo>& type) = 0;
};

class TypeScrollView : public pf::ui::ScrollView {
public:
    static constexpr int kButtonTag = 100;
    static constexpr double kIconSize = 73;

    explicit TypeScrollView(const pf::ui::Rect& frame = {});
    std::string className() const override { return "TypeScrollView"; }

    std::weak_ptr<TypeScrollViewDelegate> delegate1;
    std::vector<std::shared_ptr<TypeListInfo>> typeArr;
    int padding = 0;
    pf::ui::Size btnSize;

    void setupTypeViewWithData(const std::vector<std::shared_ptr<TypeListInfo>>& types);
    void btnPress(pf::ui::Button& button);

    // The built-in icon of a type's title, or none for a title outside the table.
    static std::optional<std::string> iconForTitle(const std::optional<std::string>& title);

private:
    std::shared_ptr<pf::ui::View> typeCell(std::size_t index, const TypeListInfo& type, int columns, int rowStride,
                                           int columnStride);
};
