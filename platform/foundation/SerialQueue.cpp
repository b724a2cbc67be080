#include "platform/foundation/SerialQueue.h"

#include <atomic>
#include <memory>

#include "platform/foundation/RunLoop.h"

namespace pf {

namespace {

// Static initialisation runs on the process's first thread, the one that drives the main loop.
const std::thread::id kMainThread = std::this_thread::get_id();
std::atomic<SerialQueue::Executor> currentExecutor{SerialQueue::Executor::Thread};

}  // namespace

SerialQueue::SerialQueue(std::string label) : label_(std::move(label)) {}

SerialQueue::~SerialQueue() {
    std::unique_lock lock(mutex_);
    ending_ = true;
    steps_.clear();
    wake_.notify_all();
    if (isMainThread()) {
        while (running_) {
            lock.unlock();
            RunLoop::main().runOnce(0.01);
            lock.lock();
        }
    }
    lock.unlock();
    if (worker_.joinable()) worker_.join();
}

void SerialQueue::async(Step step) {
    if (executor() == Executor::Inline) {
        step();
        return;
    }
    std::lock_guard lock(mutex_);
    if (ending_) return;
    steps_.push_back(std::move(step));
    // The thread starts with the first step, so a queue that is never used costs none.
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

void SerialQueue::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return ending_ || !steps_.empty(); });
        if (ending_) return;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        running_ = true;
        lock.unlock();
        step();
        lock.lock();
        running_ = false;
    }
}

void SerialQueue::runOnMain(const Step& step) {
    if (isMainThread()) {
        step();
        return;
    }
    // Shared, so the loop's side may still be signalling when the worker wakes and returns.
    struct Hop {
        std::mutex mutex;
        std::condition_variable ran;
        bool done = false;
    };
    auto hop = std::make_shared<Hop>();
    RunLoop::main().post([&step, hop] {
        step();
        std::lock_guard lock(hop->mutex);
        hop->done = true;
        hop->ran.notify_one();
    });
    std::unique_lock lock(hop->mutex);
    hop->ran.wait(lock, [&] { return hop->done; });
}

bool SerialQueue::isMainThread() { return std::this_thread::get_id() == kMainThread; }

void SerialQueue::setExecutor(Executor executor) { currentExecutor = executor; }

SerialQueue::Executor SerialQueue::executor() { return currentExecutor; }

}  // namespace pf
