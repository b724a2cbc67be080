#pragma once
// The hometown articles of one type, titled with the type's name. So far its bar and the way
// back; the list, the area filter and the praise counts come with the hometown list screens.
#include <memory>

#include "app/article/model/hometown/HometownRecords.h"
#include "app/screen/controller/BaseViewController.h"

class CategoryListViewCtrl : public BaseViewController {
public:
    std::string className() const override { return "CategoryListViewCtrl"; }

    explicit CategoryListViewCtrl(std::shared_ptr<TypeListInfo> type = nullptr) : typeInfo(std::move(type)) {}
    static std::shared_ptr<CategoryListViewCtrl> initWithType(std::shared_ptr<TypeListInfo> type);

    std::shared_ptr<TypeListInfo> typeInfo;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
