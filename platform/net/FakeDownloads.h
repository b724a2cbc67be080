#pragma once
// Scripted transfers for tests: while installed, a started Download runs no worker and waits for
// the test to answer it (status and headers), write bytes to its temporary file, finish it, fail it
// or leave it silent; its callbacks run as the real ones do, and its time-out runs on the loop's
// clock. The synchronous fetch answers from files the test serves by address.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Download.h"

namespace pf::net {

class FakeDownloads {
public:
    static std::shared_ptr<FakeDownloads> installed();
    static void install(std::shared_ptr<FakeDownloads> fake);  // nullptr: real transfers again

    // Every transfer started while installed, in order; cancelled ones stay in the list.
    const std::vector<std::shared_ptr<Download>>& started() const { return started_; }
    // The latest started transfer that is still running, if any.
    std::shared_ptr<Download> running() const;

    // The answer's status line and headers; the length and total are read as the real transfer
    // reads them (the total after "/" in "Content-Range", else the length plus the resume offset).
    void answer(Download& download, int status, Pairs headers = {});
    // Appends to the temporary file and reports; a success answer that is no 206 has emptied it.
    void receive(Download& download, std::string_view bytes);
    // A 2xx answer moves the temporary file to the destination (not for a headers-only transfer)
    // and finishes, as does a 416 naming the kept file's size ("bytes */N"); any other status fails
    // as the real transfer does (a 416 drops the temporary file).
    void finish(Download& download);
    void fail(Download& download, const std::string& error);

    // The body a synchronous fetch of this address writes; other addresses fail with a 404.
    void serve(const std::string& url, std::string body);
    std::vector<std::string> synchronousFetches() const;

    // Used by Download.
    void started(std::shared_ptr<Download> download);
    std::optional<std::string> runSynchronously(const DownloadRequest& request);

private:
    void finishPastTheEnd(Download& download);
    void moveIntoPlace(Download& download);

    std::vector<std::shared_ptr<Download>> started_;
    std::map<const Download*, bool> written_;  // this answer has written its first byte
    mutable std::mutex mutex_;                 // the synchronous fetch may run on a worker
    std::map<std::string, std::string> served_;
    std::vector<std::string> fetches_;
};

}  // namespace pf::net
