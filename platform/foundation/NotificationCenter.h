#pragma once
// The default notification centre. Delivery is synchronous on the posting (main) thread, to every
// matching observer in registration order. Observers are not kept alive by the centre: each one is
// registered with a liveness token and skipped once that token has expired.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace pf {

struct Notification {
    std::string name;
    const void* object = nullptr;  // the sender's identity
    Value userInfo;
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    using Token = std::uint64_t;

    static NotificationCenter& defaultCenter();

    // An empty name observes every name; a null sender observes every sender. `observer` is the
    // identity that removeObserver takes; `alive`, when given, ends the registration once expired.
    Token addObserver(const void* observer, std::string name, const void* sender, Handler handler,
                      std::weak_ptr<const void> alive = {});
    void removeObserver(const void* observer);
    void removeObserver(const void* observer, const std::string& name);
    void removeToken(Token token);
    bool isObserving(const void* observer, const std::string& name = {}) const;

    void post(const std::string& name, const void* object = nullptr, Value userInfo = {});
    // From any thread: delivered on the main loop.
    void postOnMain(std::string name, const void* object = nullptr, Value userInfo = {});

    // Every post in order while recording is on, for tests; off, nothing is kept, as a process
    // that posts at every keystroke would otherwise hold each post for its whole life.
    void setRecordingForTests(bool on) { recording_ = on; }
    const std::vector<Notification>& recorded() const { return recorded_; }
    void clearRecorded() { recorded_.clear(); }
    // Drops every observer and recorded post; recording stays as it was set.
    void resetForTests();

private:
    struct Entry {
        Token token;
        const void* observer;
        std::string name;
        const void* sender;
        std::shared_ptr<Handler> handler;
        std::weak_ptr<const void> alive;
        bool watchesLife;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<Notification> recorded_;
    bool recording_ = false;
    Token nextToken_ = 1;
};

}  // namespace pf
