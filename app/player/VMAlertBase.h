/*
 * Holds the data and the shared behaviour of an alert, with the delegate's type left to the
 * subclass. `make` creates the concrete alert and fills in its texts; building views from them is
 * left to the subclass.
 */
#pragma once
// What the player's two alerts share: the texts they are made with, the delegate, hiding by
// alpha and flag together, and removing themselves.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

template <class Delegate>
class VMAlertBase : public pf::ui::View {
public:
    std::optional<std::string> title, titleImgName, message;
    std::string cancelButtonTitle;
    std::vector<std::string> otherBthTitles;
    // Held weakly, so the alert does not keep its delegate alive; it has to be locked before each
    // use.
    std::weak_ptr<Delegate> delegate;

    // The change is immediate, as the animation flag is ignored. Showing again sets full alpha,
    // whatever it was before.
    void setHidden(bool hidden, bool /*animated*/ = false) {
        setAlpha(hidden ? 0 : 1);
        View::setHidden(hidden);
    }

protected:
    template <class Alert>
    static std::shared_ptr<Alert> make(std::optional<std::string> title, std::optional<std::string> titleImgName,
                                       std::optional<std::string> message, std::weak_ptr<Delegate> delegate,
                                       std::string cancelButtonTitle, std::vector<std::string> otherBthTitles) {
        // The alert is default-constructed and filled afterwards, so its constructor cannot yet
        // see the texts. Shared ownership from the start lets it hand out weak references to
        // itself.
        auto alert = std::make_shared<Alert>();
        alert->title = std::move(title);
        alert->titleImgName = std::move(titleImgName);
        alert->message = std::move(message);
        alert->delegate = std::move(delegate);
        alert->cancelButtonTitle = std::move(cancelButtonTitle);
        alert->otherBthTitles = std::move(otherBthTitles);
        return alert;
    }
};
