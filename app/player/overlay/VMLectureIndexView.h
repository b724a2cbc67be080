#pragma once
// The slide counter beside the video: "index/count" with the index larger and orange, on a
// button that opens the slide list. Made from its layout "VMLectureIndexView".
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"

class VMLectureIndexView;

class VMLectureIndexViewDelegate {
public:
    virtual ~VMLectureIndexViewDelegate() = default;
    virtual bool answersSelectBtnPress() const { return false; }
    virtual void lectureIndexView_selectBtnPress(VMLectureIndexView&, pf::ui::Button&) {}
};

class VMLectureIndexView : public pf::ui::View {
public:
    static constexpr const char* kLayout = "VMLectureIndexView";

    static std::shared_ptr<VMLectureIndexView> loadFromLayout();
    explicit VMLectureIndexView(pf::ui::Rect frame) : View(frame) {}
    std::string className() const override { return "VMLectureIndexView"; }

    pf::ui::Outlet<pf::ui::Button> btnSelect;
    pf::ui::Outlet<pf::ui::Label> labelIndex;
    pf::ui::Outlet<pf::ui::ImageView> imageViewDown;
    std::weak_ptr<VMLectureIndexViewDelegate> delegate;

    void awakeFromNib() override;
    // Index from 0.
    void updateIndex_total(std::int64_t index, std::int64_t total);
    void selectBtnPress(pf::ui::Control& sender);
};
