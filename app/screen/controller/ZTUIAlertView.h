#pragma once
// The one alert of the system. Before system 8.0 it shows the platform's alert view; from 8.0
// on it presents an alert controller with one action per button. On both roads the delegate
// hears alertView_clickedButtonAtIndex with an alert view that carries the tag set before show,
// and the same indexes: the cancel button 0 and the others in order after it (from 0 without a
// cancel title).
//
// Ownership: callers make it with make<ZTUIAlertView>, set a tag, show it and may drop it. While
// shown on the controller road the presented controller's actions keep the wrapper, and the
// wrapper its delegate; once the alert has closed neither is held, and a screen that takes the
// presented controller away (dismissing it, or going itself) takes the wrapper with it. A closed
// alert is not shown again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class ZTUIAlertView : public pf::ui::View {
public:
    // The other titles count up to the first absent one.
    ZTUIAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                  const std::shared_ptr<pf::ui::AlertViewDelegate>& delegate,
                  const std::optional<std::string>& cancelButtonTitle,
                  const std::vector<std::optional<std::string>>& otherButtonTitles);
    ~ZTUIAlertView() override;
    std::string className() const override { return "ZTUIAlertView"; }

    // On the wrapper and on whichever platform alert view it owns.
    void setTag(int newTag);
    void show();
    // Closes the alert from code; the delegate hears nothing. A closed alert is left alone.
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    // The screen an alert is presented on when the delegate is no screen.
    static pf::ui::ViewController* getCurrentVC();

    std::shared_ptr<pf::ui::AlertViewDelegate> myDelegate() const { return myDelegate_.lock(); }
    void setMyDelegate(const std::shared_ptr<pf::ui::AlertViewDelegate>& delegate) { myDelegate_ = delegate; }
    const std::shared_ptr<pf::ui::AlertViewDelegate>& superVC() const { return superVC_; }
    const std::shared_ptr<pf::ui::AlertView>& tempAlertView() const { return tempAlertView_; }
    const std::shared_ptr<pf::ui::AlertView>& myUIAlertView() const { return myUIAlertView_; }
    // Until shown the wrapper owns it; after, whoever presents it.
    std::shared_ptr<pf::ui::AlertController> myUIAlertController() const;
    void setTempAlertView(std::shared_ptr<pf::ui::AlertView> view) { tempAlertView_ = std::move(view); }
    void setMyUIAlertView(std::shared_ptr<pf::ui::AlertView> view) { myUIAlertView_ = std::move(view); }

private:
    // What the controller's actions hold: the wrapper while it is shown, nothing once closed, so
    // an action pressed after a dismissal from code tells nobody.
    struct Link {
        ZTUIAlertView* alert = nullptr;
        std::shared_ptr<View> keep;
    };

    void buildAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                        const std::optional<std::string>& cancelButtonTitle, const std::vector<std::string>& others);
    void buildAlertController(const std::optional<std::string>& title, const std::optional<std::string>& message,
                              const std::optional<std::string>& cancelButtonTitle,
                              const std::vector<std::string>& others);
    void addAction(const std::shared_ptr<Link>& link, const std::string& title, int index);
    void chose(int index);
    pf::ui::ViewController* presenter() const;
    // Drops what keeps the wrapper and the delegate while shown; answers the actions' hold.
    std::shared_ptr<View> close();

    std::shared_ptr<pf::ui::AlertViewDelegate> superVC_;
    std::weak_ptr<pf::ui::AlertViewDelegate> myDelegate_;
    std::shared_ptr<pf::ui::AlertView> tempAlertView_;
    std::shared_ptr<pf::ui::AlertView> myUIAlertView_;
    std::shared_ptr<pf::ui::AlertController> unshownController_;
    std::weak_ptr<pf::ui::AlertController> myUIAlertController_;
    std::weak_ptr<Link> link_;
};
