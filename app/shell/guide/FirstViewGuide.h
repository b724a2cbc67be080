#pragma once
// The base of the one-time guide overlays: built on its screen only while its key is due.
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

class FirstViewGuide {
public:
    FirstViewGuide(std::weak_ptr<pf::ui::ViewController> viewCtrl, std::string key);
    virtual ~FirstViewGuide() = default;

    // The screen the overlay covers; the guide does not keep it alive.
    std::weak_ptr<pf::ui::ViewController> viewCtrl;
    std::string myKey;

    // Builds the overlay and answers YES when the guide is due (which uses the key up).
    bool showGuide();

protected:
    virtual void configGuideView() {}
};
