#pragma once
// The "我的学习任务" entry at the foot of a plan page; a tap tells the delegate.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class MainTaskViewDelegate {
public:
    virtual ~MainTaskViewDelegate() = default;
    virtual void mainTaskViewClick() = 0;
};

class MainTaskView : public pf::ui::View {
public:
    // `tall`: the tall header's caption size.
    MainTaskView(pf::ui::Rect frame, bool tall);
    std::string className() const override { return "MainTaskView"; }

    // Not owned: the page that holds the entry.
    MainTaskViewDelegate* delegate = nullptr;
    std::shared_ptr<pf::ui::ImageView> imageView;
    std::shared_ptr<pf::ui::Button> btn;
    std::shared_ptr<pf::ui::Label> label;
};
