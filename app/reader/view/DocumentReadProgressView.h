#pragma once
// The window of how far the reading of a document has come towards its study hours: time read
// against time required, the percentage on a ring that fills in steps over 1.5 s, the minutes
// still missing, and the buttons "下次再看" and "继续阅读" for its delegate. From the layout
// "DocumentReadProgressView" (its last object). It computes and draws; it decides nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/View.h"

class DocumentReadProgressViewDelegate {
public:
    virtual ~DocumentReadProgressViewDelegate() = default;
    virtual void nextSeeTap() = 0;
    virtual void continueTap() = 0;
};

class DocumentReadProgressView : public pf::ui::View {
public:
    static constexpr const char* kLayout = "DocumentReadProgressView";
    static constexpr std::uint32_t kAccent = 0xFF8D14;
    static constexpr double kFillSeconds = 1.5;

    using pf::ui::View::View;
    // The last object of its layout.
    static std::shared_ptr<DocumentReadProgressView> load();
    std::string className() const override { return "DocumentReadProgressView"; }

    pf::ui::Outlet<pf::ui::View> viewBackground;
    pf::ui::Outlet<pf::ui::ImageView> imageViewTopBackground, imageViewMiddleBackground;
    pf::ui::Outlet<pf::ui::CircularProgressView> progressView;
    pf::ui::Outlet<pf::ui::Label> labCurrentStudyProgress, labCurrentStudyProgressP, labStudyTime, labDifferenceDay;
    pf::ui::Outlet<pf::ui::Button> btnNextSee, btnContinue;
    std::weak_ptr<DocumentReadProgressViewDelegate> delegate;
    std::int32_t requireSecond = 0;

    void awakeFromNib() override;
    // Read seconds, then required seconds.
    void setStatus_RequesTime(std::int32_t read, std::int32_t required);
    static std::string timeChgSecond2HMS_Second(std::int32_t seconds);
    void nextSeeTap();
    void continueTap();

private:
    void showMissingMinutes(const std::string& minutes);
};
