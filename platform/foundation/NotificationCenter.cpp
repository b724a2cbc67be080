/*
 * Keeps a list of registrations and, on each post, calls the handlers that match its name and
 * sender, one after another on the calling thread. A post walks a snapshot of the list, so
 * handlers may add or remove observers while it runs. Removal therefore does two things: it takes
 * the entry off the list and sets its removed flag, which the snapshots of running posts still
 * see. Nothing here takes a lock, so another thread goes through postOnMain, which queues the post
 * on the main loop.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"

namespace pf {

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: observers leave it from their destructors, some of them run at exit.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

NotificationCenter::Token NotificationCenter::addObserver(const void* observer, std::string name, const void* sender,
                                                          Handler handler, std::weak_ptr<const void> alive) {
    auto entry = std::make_shared<Entry>();
    entry->token = nextToken_++;
    entry->observer = observer;
    entry->name = std::move(name);
    entry->sender = sender;
    entry->handler = std::make_shared<Handler>(std::move(handler));
    // A default-constructed token is ordered equal to an empty one: then no liveness is watched.
    const std::weak_ptr<const void> none;
    // Must be read before the move below. A token that has already expired still differs from an
    // empty one, so such a registration is watched and dropped, never called.
    entry->watchesLife = alive.owner_before(none) || none.owner_before(alive);
    entry->alive = std::move(alive);
    entries_.push_back(entry);
    return entry->token;
}

void NotificationCenter::removeObserver(const void* observer) {
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (e->observer != observer) return false;
        e->removed = true;
        return true;
    });
}

// The name is compared as it stands: an empty one removes just the registrations made for every
// name.
void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (e->observer != observer || e->name != name) return false;
        e->removed = true;
        return true;
    });
}

void NotificationCenter::removeToken(Token token) {
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (e->token != token) return false;
        e->removed = true;
        return true;
    });
}

bool NotificationCenter::isObserving(const void* observer, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const std::shared_ptr<Entry>& e) {
        return e->observer == observer && (name.empty() || e->name == name);
    });
}

void NotificationCenter::post(const std::string& name, const void* object, Value userInfo) {
    Notification note{name, object, std::move(userInfo)};
    if (recording_) recorded_.push_back(note);
    // Observers added during the delivery count from the next post; removed ones stop at once.
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& e : snapshot) {
        if (e->removed) continue;
        if (!e->name.empty() && e->name != name) continue;
        if (e->sender && e->sender != object) continue;
        // Expired entries are cleared lazily, by the first post that matches them; until then
        // isObserving still counts them.
        if (e->watchesLife && e->alive.expired()) {
            removeToken(e->token);
            continue;
        }
        auto handler = e->handler;
        (*handler)(note);
    }
}

void NotificationCenter::postOnMain(std::string name, const void* object, Value userInfo) {
    RunLoop::main().post([this, name = std::move(name), object, userInfo = std::move(userInfo)]() mutable {
        post(name, object, std::move(userInfo));
    });
}

void NotificationCenter::resetForTests() {
    // Stops a delivery still running further up the stack.
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
    recorded_.clear();
}

}  // namespace pf
