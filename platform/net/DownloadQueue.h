#pragma once
// Downloads one at a time, in the order added. A failure does not stop the others. The queue runs
// from its creation unless suspended.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Download.h"

namespace pf::net {

class DownloadQueue {
public:
    DownloadQueue() = default;
    ~DownloadQueue();

    void add(std::shared_ptr<Download> download);
    // Waiting and running downloads, in order.
    const std::vector<std::shared_ptr<Download>>& operations() const { return operations_; }
    // The one whose user information holds "key" equal to `key`.
    std::shared_ptr<Download> find(const std::string& key) const;

    void setSuspended(bool suspended);
    bool isSuspended() const { return suspended_; }
    void go();
    void cancelAll();
    // Cancels every download whose "key" is `key`, waiting or running, and goes on with the next.
    void cancel(const std::string& key);

    DownloadQueue(const DownloadQueue&) = delete;
    DownloadQueue& operator=(const DownloadQueue&) = delete;

private:
    void startNext();
    void done(Download* download);

    std::vector<std::shared_ptr<Download>> operations_;
    bool suspended_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pf::net
