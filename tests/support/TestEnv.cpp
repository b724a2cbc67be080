/*
 * Prepares the process-wide conditions tests rely on: the clock mode, recorded posts, fixture
 * paths, temporary folders and resource limits. The limit classes save the old setting in the
 * constructor and put it back in the destructor, so nested ones must end in reverse order.
 */
#include "tests/support/TestEnv.h"

#include <cstdlib>
#include <random>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

namespace tc::test {

void ManualClockEnvironment::SetUp() { pf::RunLoop::main().setManualClock(true); }

void RecordedPostsEnvironment::SetUp() { pf::NotificationCenter::defaultCenter().setRecordingForTests(true); }

// A test program started by hand, outside ctest, reads the tree it was built from: the working
// folder's bundle/ would be some other one, or none.
std::filesystem::path sourceDir() {
    const char* dir = std::getenv("TC_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(TC_BUILT_FROM);
}

std::filesystem::path fixture(const std::string& name) { return sourceDir() / "tests" / "fixtures" / name; }

TempDir::TempDir() {
    std::random_device rd;
    // Two random numbers in the name keep test programs running side by side apart.
    path_ = std::filesystem::temp_directory_path() / ("tc-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// The signal is ignored before the limit drops, as its default action would end the process.
FileSizeLimit::FileSizeLimit(std::uint64_t bytes) : handler_(::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    rlimit limit = before_;
    // Only the soft limit changes; the hard one stays, so the destructor may raise the soft one
    // again without privileges.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, handler_);
}

NoFileDescriptors::NoFileDescriptors() {
    ::getrlimit(RLIMIT_NOFILE, &before_);
    rlimit limit = before_;
    limit.rlim_cur = 0;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

NoFileDescriptors::~NoFileDescriptors() { ::setrlimit(RLIMIT_NOFILE, &before_); }

}  // namespace tc::test
