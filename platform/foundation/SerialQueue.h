#pragma once
// A serial background queue: steps run one at a time, in the order given, on a worker thread of
// the queue's own. A step hands work to the main loop with runOnMain, which waits until the loop
// has run it (and runs it at once when called on the main thread), so the step goes on with what
// the main loop made. Tests switch every queue to the inline executor: steps then run at once on
// the caller's thread.
//
// Ending a queue drops the steps not yet started and waits for the running one; ended on the main
// thread, it keeps turning the main loop meanwhile, so that step's hops cannot block it.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace pf {

class SerialQueue {
public:
    using Step = std::function<void()>;

    explicit SerialQueue(std::string label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const { return label_; }
    void async(Step step);

    // Runs `step` on the main loop and returns once it has run there.
    static void runOnMain(const Step& step);
    static bool isMainThread();

    enum class Executor { Thread, Inline };
    static void setExecutor(Executor executor);
    static Executor executor();

private:
    void work();

    std::string label_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Step> steps_;
    bool running_ = false;  // a step is under way
    bool ending_ = false;
    std::thread worker_;
};

}  // namespace pf
