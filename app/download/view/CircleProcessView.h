#pragma once
// The small circular download control of a course resource row: an icon for the download state
// (the task's status, -1 without a task), a ring that fills with the progress while the download
// waits, runs or is paused, and a transparent button over it all. Taps, and each setting of the
// finished or a failed state, go to the delegate. In visitor mode the state never changes.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class CircleProcessViewDelegate {
public:
    virtual ~CircleProcessViewDelegate() = default;
    // Each answers whether it is implemented; the view calls only those that are.
    virtual bool downloadClick() { return false; }
    virtual bool downloadSuccess() { return false; }
    virtual bool downloadFailed() { return false; }
};

class CircleProcessView : public pf::ui::View {
public:
    static constexpr double kRadius = 8;
    static constexpr double kIconSize = 16;
    static constexpr double kLineWidth = 1.5;

    explicit CircleProcessView(pf::ui::Rect frame = {});  // the default icons, then initUI
    std::string className() const override { return "CircleProcessView"; }

    CircleProcessViewDelegate* delegate = nullptr;  // unretained: the row that owns the view
    std::shared_ptr<pf::ui::Label> percentLabel;
    std::shared_ptr<pf::ui::Button> btnDownload;
    std::shared_ptr<pf::ui::ShapeLayer> bgLayer;
    std::shared_ptr<pf::ui::ShapeLayer> frontLayer;
    std::string pauseImgName = "Rcourse_download_start";
    std::string startImgName = "Rcourse_download_pause";
    std::string normalImgName = "Rcourse_download_normal";
    std::string successImgName = "Rcourse_download_success";
    std::string errorImgName = "Rcourse_download_error";
    std::string waitImgName = "Rcourse_download_pause";
    std::shared_ptr<pf::ui::ImageView> normalView;
    std::shared_ptr<pf::ui::ImageView> downloadView;
    int downloadState = -1;
    std::shared_ptr<pf::ui::View> frontView;
    std::shared_ptr<pf::ui::View> backView;

    pf::ui::ShapeLayer::Arc generatePath() const;
    void initUI();
    void setDownloadState(int state);
    void setProcessValue(double fraction);
    void downloadClick();

private:
    void showFront(const std::string& icon);
    void showRing(const std::string& icon);
};
