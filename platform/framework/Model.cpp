/*
 * Keeps two parallel lists, weak observers and their raw addresses, where one index means the same
 * observer. Adding and removing must change both together. Reports reach observers through
 * observers(), which skips those that have died.
 */
#include "platform/framework/Model.h"

#include <algorithm>

#include "platform/framework/MessageEngine.h"

namespace pf::fw {

void Model::addObserver(const std::shared_ptr<Responder>& observer) {
    if (!observer) return;
    observers_.push_back(observer);
    observerKeys_.push_back(observer.get());
}

void Model::removeObserver(const Responder* observer) {
    // Runs backwards so an erase doesn't shift entries still to be checked; an observer added
    // twice loses both entries.
    for (std::size_t i = observerKeys_.size(); i-- > 0;)
        if (observerKeys_[i] == observer) {
            observerKeys_.erase(observerKeys_.begin() + static_cast<std::ptrdiff_t>(i));
            observers_.erase(observers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

std::vector<std::shared_ptr<Responder>> Model::observers() const {
    std::vector<std::shared_ptr<Responder>> out;
    for (const auto& weak : observers_)
        if (auto live = weak.lock()) out.push_back(std::move(live));
    return out;
}

std::shared_ptr<Responder> Model::firstObserver() const {
    auto live = observers();
    return live.empty() ? nullptr : live.front();
}

void Model::receive(Message& message) {
    Responder::receive(message);
    // observers() returns a snapshot of strong references, so a handler may add or remove
    // observers during the round.
    for (const auto& observer : observers()) observer->receive(message);
    if (message.state() == MessageState::Succeeded) saveCache();
}

bool Model::replaySucceeded(Message& message, Responder& target) {
    const std::string name = handlerName(message);
    // Checked before marking, so a refused message keeps its state.
    if (!target.respondsTo(name)) return false;
    message.markState(MessageState::Succeeded);
    target.perform(name, message);
    return true;
}

void Model::unload() { MessageEngine::shared().cancelAllOfResponder(static_cast<const Responder*>(this)); }

}  // namespace pf::fw
