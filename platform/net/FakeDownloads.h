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
#include "platform/net/DownloadAnswer.h"

namespace pf::net {

class FakeDownloads {
public:
    static std::shared_ptr<FakeDownloads> installed();
    static void install(std::shared_ptr<FakeDownloads> fake);  // nullptr: real transfers again

    // Every transfer started while installed, in order; cancelled ones stay in the list.
    const std::vector<std::shared_ptr<Download>>& started() const { return started_; }
    // The latest started transfer that is still running, if any.
    std::shared_ptr<Download> running() const;

    // The answer's status line and headers, judged as the real transfer judges them: the length
    // and total are read alike (the total after "/" in "Content-Range", else the length plus the
    // resume offset); an answer the real one starts over from drops the temporary file unreported
    // and waits for the answer to the request from zero; one it refuses (an error status, a web
    // page where the material is none) fails at once.
    void answer(Download& download, int status, Pairs headers = {});
    // Appends to the temporary file and reports; a success answer that continues nothing has
    // emptied it. Bytes past the announced length fail the transfer; those before them stay.
    void receive(Download& download, std::string_view bytes);
    // A 2xx answer moves the temporary file to the destination when it has the size the answer
    // named (not for a headers-only transfer) and finishes, as does a 416 naming the kept file's
    // size ("bytes */N"); anything else fails as the real transfer does.
    void finish(Download& download);
    void fail(Download& download, const std::string& error);

    // The body a synchronous fetch of this address writes; other addresses fail with a 404.
    void serve(const std::string& url, std::string body);
    std::vector<std::string> synchronousFetches() const;

    // Used by Download.
    void started(std::shared_ptr<Download> download);
    std::optional<std::string> runSynchronously(const DownloadRequest& request);

private:
    // What the latest answer to a transfer allows.
    struct Answered {
        DownloadAnswer answer;
        bool written = false;   // it has written its first byte
        bool fromZero = false;  // the transfer has started the file over
        std::int64_t bodyBytes = 0;
    };

    void report(Download& download, int status, Pairs headers, std::int64_t kept);
    void moveIntoPlace(Download& download);

    std::vector<std::shared_ptr<Download>> started_;
    std::map<const Download*, Answered> answered_;
    mutable std::mutex mutex_;                 // the synchronous fetch may run on a worker
    std::map<std::string, std::string> served_;
    std::vector<std::string> fetches_;
};

}  // namespace pf::net
