/*
 * Keeps the waiting and the running download in one vector, where position is the order of the
 * line. Adding, resuming, cancelling by key and a download's done hook all end in startNext(),
 * which starts the front one only when none is running. A download stays in the vector while it
 * runs and leaves it through its hook or a cancel.
 */
#include "platform/net/DownloadQueue.h"

#include <algorithm>

namespace pf::net {

DownloadQueue::~DownloadQueue() { cancelAll(); }

void DownloadQueue::add(std::shared_ptr<Download> download) {
    if (!download) return;
    // The hook can outlive the queue, for one on a download cancelled from outside, so it checks
    // this weak pointer before touching the queue. It holds the download by raw pointer, since a
    // shared one would make the download own itself.
    std::weak_ptr<bool> alive = alive_;
    Download* raw = download.get();
    download->setDoneHook([this, alive, raw] {
        if (!alive.expired()) done(raw);
    });
    operations_.push_back(std::move(download));
    startNext();
}

std::shared_ptr<Download> DownloadQueue::find(const std::string& key) const {
    for (const auto& d : operations_)
        if (const Value* k = d->userInfo().get("key"); k && k->toText() == key) return d;
    return nullptr;
}

void DownloadQueue::setSuspended(bool suspended) {
    suspended_ = suspended;
    if (!suspended_) startNext();
}

void DownloadQueue::go() { setSuspended(false); }

void DownloadQueue::cancelAll() {
    // The vector is emptied and each hook cleared before its cancel, so that no cancel can start
    // the next in line.
    auto operations = std::move(operations_);
    operations_.clear();
    for (auto& d : operations) {
        d->setDoneHook(nullptr);
        d->cancel();
    }
}

void DownloadQueue::cancel(const std::string& key) {
    // Holds the erased downloads alive until they are cancelled. With keys 1, 2, 1 and the first
    // running, cancelling 1 drops two and startNext() starts the one with key 2.
    std::vector<std::shared_ptr<Download>> dropped;
    std::erase_if(operations_, [&](const auto& d) {
        const Value* k = d->userInfo().get("key");
        if (!k || k->toText() != key) return false;
        dropped.push_back(d);
        return true;
    });
    for (auto& d : dropped) {
        d->setDoneHook(nullptr);
        d->cancel();
    }
    startNext();
}

void DownloadQueue::startNext() {
    // Cancelled from outside: it will never report, so it leaves the line here.
    std::erase_if(operations_, [](const auto& d) { return d->isCancelled(); });
    // Suspending only holds back new starts; a running download goes on.
    if (suspended_ || operations_.empty()) return;
    bool busy = std::any_of(operations_.begin(), operations_.end(), [](const auto& d) { return d->isRunning(); });
    if (!busy) operations_.front()->start();
}

void DownloadQueue::done(Download* download) {
    std::erase_if(operations_, [download](const auto& d) { return d.get() == download; });
    startNext();
}

}  // namespace pf::net
