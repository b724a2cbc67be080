#include "platform/foundation/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/foundation/ProcessMark.h"

namespace pf {
namespace {

// Every way a file's content or presence changes, and the end of the folder itself.
constexpr std::uint32_t kEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                  IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kWatchEnded = IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

}  // namespace

FolderWatch::FolderWatch(std::filesystem::path folder) : folder_(std::move(folder)) {}

FolderWatch::~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
}

bool FolderWatch::start() {
    // Without an inotify instance (the user's limit reached) every call answers "not watching".
    if (fd_ < 0) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        owner_ = processMark();
    }
    if (fd_ < 0) return false;
    watch_ = ::inotify_add_watch(fd_, folder_.c_str(), kEvents | IN_ONLYDIR);
    return watch_ >= 0;
}

FolderWatch::Changes FolderWatch::take() {
    Changes changes;
    // A forked child shares the parent's inotify queue: the events it read would be lost to the
    // parent. It lets go of its copy and watches on its own.
    if (fd_ >= 0 && owner_ != processMark()) {
        ::close(fd_);
        fd_ = watch_ = -1;
    }
    if (watch_ < 0) {
        changes.watching = start();
        changes.all = true;
        return changes;
    }
    readPending(changes);
    changes.watching = watch_ >= 0;
    return changes;
}

void FolderWatch::readPending(Changes& changes) {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;  // EAGAIN: nothing more is pending
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            at += sizeof(inotify_event) + event->len;
            if (event->mask & IN_Q_OVERFLOW) changes.all = true;
            // The end of an earlier watch (a folder removed, then made again) leaves the new one be.
            if ((event->mask & kWatchEnded) && event->wd == watch_) {
                if (!(event->mask & IN_IGNORED)) ::inotify_rm_watch(fd_, watch_);
                watch_ = -1;
                changes.all = true;
            }
            if (event->len) changes.names.emplace_back(event->name, ::strnlen(event->name, event->len));
        }
    }
}

}  // namespace pf
