#include "platform/foundation/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <system_error>
#include <thread>

#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Mask.h"
#include "platform/foundation/RunLoop.h"

namespace pf {

namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

DebugSinkCapture*& currentCapture() {
    static DebugSinkCapture* capture = nullptr;
    return capture;
}

// The line made of `parts` as boundedLogLine bounds it, copying no more of a long part than is
// written. The note of what was left out comes apart, so that masking a credential value cut at
// the end of the text cannot take the note with it.
struct BoundedLine {
    std::string text;
    std::string note;
};

BoundedLine boundedJoin(std::initializer_list<std::string_view> parts, std::size_t limit, std::size_t unseen = 0) {
    std::size_t given = 0;
    for (std::string_view part : parts) given += part.size();
    std::size_t total = given + unseen;
    BoundedLine out;
    if (total <= limit) {
        out.text.reserve(total + 1);  // and the newline standard error gets
        for (std::string_view part : parts) out.text.append(part);
        return out;
    }
    auto byteAt = [&](std::size_t i) {
        for (std::string_view part : parts) {
            if (i < part.size()) return static_cast<unsigned char>(part[i]);
            i -= part.size();
        }
        return static_cast<unsigned char>(0);
    };
    std::size_t cut = std::min(limit, given);
    // Never in the middle of a UTF-8 sequence.
    while (cut > 0 && (byteAt(cut) & 0xC0) == 0x80) --cut;
    out.text.reserve(cut + 48);
    for (std::string_view part : parts) {
        if (out.text.size() == cut) break;
        out.text.append(part.substr(0, cut - out.text.size()));
    }
    out.note = " ... (" + std::to_string(total - cut) + " more bytes left out)";
    return out;
}

std::string maskedBoundedLine(std::initializer_list<std::string_view> parts, std::size_t limit, std::size_t unseen = 0) {
    BoundedLine line = boundedJoin(parts, limit, unseen);
    maskCredentialsInPlace(line.text);
    return std::move(line.text) + line.note;
}

// The tail lies past the unseen bytes, so it is counted with them.
std::string maskedTimedLine(std::string_view stamp, std::string_view head, std::string_view bodyHead,
                            std::size_t bodyBytesLeftOut, std::string_view tail) {
    if (!bodyBytesLeftOut) return maskedBoundedLine({stamp, head, bodyHead, tail}, kMaxLogLineBytes);
    return maskedBoundedLine({stamp, head, bodyHead}, kMaxLogLineBytes, bodyBytesLeftOut + tail.size());
}

// The lines still to be made on the sink's own thread, and the lines written behind them, all
// guarded by sinkMutex(). Never destroyed: lines may be written while the process ends.
struct LaterLines {
    struct Line {
        std::function<std::string()> make;  // set while the line is still to be made
        std::string masked;
        DebugSinkCapture* capture;  // where the line goes: the capture when it was written
    };
    std::deque<Line> queue;
    bool making = false;
    // Set as the process ends (or when no thread can be had): the thread writes what is queued
    // and stops, and lines are then made where they are written.
    bool closed = false;
    std::condition_variable wake;
    std::condition_variable idle;
    std::thread thread;

    bool busy() const { return making || !queue.empty(); }
};

LaterLines& laterLines() {
    static LaterLines* lines = new LaterLines;
    return *lines;
}

void closeLaterLines();

void startLaterLines(LaterLines& later, void (*run)()) {
    try {
        later.thread = std::thread(run);
    } catch (const std::system_error&) {
        later.closed = true;
        return;
    }
    // Registered after the sink's mutex was made, so that it runs before the mutex is destroyed.
    std::atexit(closeLaterLines);
}

void closeLaterLines() {
    LaterLines& later = laterLines();
    {
        std::lock_guard lock(sinkMutex());
        later.closed = true;
    }
    later.wake.notify_all();
    if (later.thread.joinable()) later.thread.join();
}

// "HH:mm:ss.SSS " written into `out` (the clock part is ASCII in the POSIX locale).
// The clock part changes once a second: ICU formats it once per second and time zone, and the
// milliseconds, which it would truncate the same way, are written here.
std::string_view stampInto(char (&out)[32]) {
    struct Second {
        double start = -1;
        std::string zone;
        std::string text;
    };
    thread_local DateFormatter formatter = [] {
        DateFormatter f("HH:mm:ss.");
        f.setLocale("en_US_POSIX");  // ASCII digits whatever the device locale
        return f;
    }();
    thread_local Second second;
    const double milliseconds = std::floor(currentDate().seconds * 1000.0);
    const double start = std::floor(milliseconds / 1000.0);
    std::string zone = Locale::timeZone();
    if (start != second.start || zone != second.zone) {
        second = {start, std::move(zone), formatter.format(Date{start})};
    }
    const int ms = static_cast<int>(milliseconds - start * 1000.0);
    const std::size_t clock = std::min(second.text.size(), sizeof out - 4);
    std::copy_n(second.text.data(), clock, out);
    out[clock] = static_cast<char>('0' + ms / 100);
    out[clock + 1] = static_cast<char>('0' + ms / 10 % 10);
    out[clock + 2] = static_cast<char>('0' + ms % 10);
    out[clock + 3] = ' ';
    return {out, clock + 4};
}

}  // namespace

void DebugSink::writeBounded(std::initializer_list<std::string_view> parts, std::size_t unseen) {
    writeMasked(maskedBoundedLine(parts, kMaxLogLineBytes, unseen));
}

// Behind the lines still to be made, if any.
void DebugSink::writeMasked(std::string masked) {
    std::lock_guard lock(sinkMutex());
    LaterLines& later = laterLines();
    if (later.busy()) return later.queue.push_back({nullptr, std::move(masked), currentCapture()});
    emit(currentCapture(), std::move(masked));
}

namespace {

// The file lines go to in place of standard error; set once, kept open for the process.
std::FILE*& sinkFile() {
    static std::FILE* file = nullptr;
    return file;
}

}  // namespace

std::string DebugSink::writeToFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return "cannot open " + path;
    std::setvbuf(file, nullptr, _IOLBF, 0);
    std::lock_guard lock(sinkMutex());
    if (sinkFile()) std::fclose(sinkFile());
    sinkFile() = file;
    return {};
}

void DebugSink::emit(DebugSinkCapture* capture, std::string masked) {
    if (capture) return capture->receive(std::move(masked));
    // One write: standard error is unbuffered, and a line of its own costs a system call.
    masked += '\n';
    std::fwrite(masked.data(), 1, masked.size(), sinkFile() ? sinkFile() : stderr);
}

void DebugSink::makeLaterLines() {
    LaterLines& later = laterLines();
    std::unique_lock lock(sinkMutex());
    for (;;) {
        later.wake.wait(lock, [&] { return !later.queue.empty() || later.closed; });
        if (later.queue.empty()) return;
        LaterLines::Line line = std::move(later.queue.front());
        later.queue.pop_front();
        if (line.make) {
            later.making = true;
            lock.unlock();
            line.masked = line.make();
            line.make = nullptr;  // what it holds (a whole answer) is let go outside the lock
            lock.lock();
            later.making = false;
        }
        emit(line.capture, std::move(line.masked));
        if (!later.busy()) later.idle.notify_all();
    }
}

void DebugSink::writeTimedLineLater(std::string_view head, std::function<LineBody()> makeBody, std::string_view tail) {
    if (!isWriting()) return;
    char stamp[32];
    auto make = [stamped = std::string(stampInto(stamp)).append(head), makeBody = std::move(makeBody), tail = std::string(tail)] {
        LineBody body = makeBody();
        return maskedTimedLine(stamped, {}, body.head, body.bytesLeftOut, tail);
    };
    std::unique_lock lock(sinkMutex());
    LaterLines& later = laterLines();
    if (!later.closed && !later.thread.joinable()) startLaterLines(later, &DebugSink::makeLaterLines);
    if (later.closed) {
        lock.unlock();
        return writeMasked(make());
    }
    later.queue.push_back({std::move(make), {}, currentCapture()});
    later.wake.notify_one();
}

void DebugSink::flush() {
    LaterLines& later = laterLines();
    std::unique_lock lock(sinkMutex());
    later.idle.wait(lock, [&] { return !later.busy(); });
}

std::string boundedLogLine(std::string_view line, std::size_t limit) {
    BoundedLine bounded = boundedJoin({line}, limit);
    return std::move(bounded.text) + bounded.note;
}

std::string maskedLogLine(std::string_view line, std::size_t limit) { return maskedBoundedLine({line}, limit); }

bool DebugSink::isWriting() {
    static const bool toStandardError = [] {
        const char* flag = std::getenv("TC_DEBUG_LOG");
        return !flag || std::string_view(flag) != "0";
    }();
    if (toStandardError) return true;
    std::lock_guard lock(sinkMutex());
    return currentCapture() != nullptr;
}

void DebugSink::writeLine(std::string_view line) {
    if (isWriting()) writeBounded({line});
}

void DebugSink::writeTimedLine(std::string_view body) {
    char stamp[32];
    if (isWriting()) writeBounded({stampInto(stamp), body});
}

void DebugSink::writeTimedLine(std::string_view head, std::string_view body, std::string_view tail) {
    char stamp[32];
    if (isWriting()) writeBounded({stampInto(stamp), head, body, tail});
}

void DebugSink::writeTimedLine(std::string_view head, std::string_view bodyHead, std::size_t bodyBytesLeftOut,
                               std::string_view tail) {
    if (!isWriting()) return;
    char stamp[32];
    writeMasked(maskedTimedLine(stampInto(stamp), head, bodyHead, bodyBytesLeftOut, tail));
}

std::string DebugSink::timeStamp() {
    char stamp[32];
    return std::string(stampInto(stamp));
}

DebugSinkCapture::DebugSinkCapture() {
    std::lock_guard lock(sinkMutex());
    previous_ = currentCapture();
    currentCapture() = this;
}

DebugSinkCapture::~DebugSinkCapture() {
    DebugSink::flush();
    std::lock_guard lock(sinkMutex());
    // Captures end in reverse order of creation; an out-of-order end still unlinks this one.
    if (currentCapture() == this) {
        currentCapture() = previous_;
        return;
    }
    for (DebugSinkCapture* c = currentCapture(); c; c = c->previous_) {
        if (c->previous_ == this) {
            c->previous_ = previous_;
            return;
        }
    }
}

std::vector<std::string> DebugSinkCapture::lines() const {
    DebugSink::flush();
    std::lock_guard lock(mutex_);
    return lines_;
}

std::string DebugSinkCapture::text() const {
    DebugSink::flush();
    std::lock_guard lock(mutex_);
    std::string out;
    for (const std::string& line : lines_) out += line + "\n";
    return out;
}

void DebugSinkCapture::clear() {
    DebugSink::flush();
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void DebugSinkCapture::receive(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
}

WriterAppender::WriterAppender(std::shared_ptr<LogLayout> layout, std::FILE* output)
    : layout_(std::move(layout)), output_(output) {}

void WriterAppender::append(LogEvent& event) {
    std::optional<std::string> line = layout_ ? layout_->format(event) : std::optional(event.renderedText());
    if (line) write(maskCredentials(*line));
}

void WriterAppender::write(std::string_view line) {
    if (!output_) return;
    std::fwrite(line.data(), 1, line.size(), output_);
    std::fwrite("\n", 1, 1, output_);
}

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Logger>> loggers;
    Logger::EventFactory factory;
    std::optional<double> start;  // wall-clock seconds of the framework's first event
};

Registry& registry() {
    static Registry r;
    return r;
}

std::unique_ptr<LogEvent> newEvent(std::int64_t& millisecondsSinceStart, double now) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (!r.start) r.start = now;
    millisecondsSinceStart = static_cast<std::int64_t>(std::floor((now - *r.start) * 1000.0));
    return r.factory ? r.factory() : std::make_unique<LogEvent>();
}

}  // namespace

std::shared_ptr<Logger> Logger::named(const std::string& name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto& slot = r.loggers[name];
    if (!slot) slot = std::make_shared<Logger>(name);
    return slot;
}

Logger& Logger::root() {
    static Logger rootLogger("root");
    return rootLogger;
}

void Logger::setLevel(LogLevel level) {
    std::lock_guard lock(mutex_);
    level_ = level;
}

LogLevel Logger::level() const {
    std::lock_guard lock(mutex_);
    return level_;
}

bool Logger::isEnabled(LogLevel level) const { return level != LogLevel::Off && level >= this->level(); }

void Logger::addAppender(std::shared_ptr<LogAppender> appender) {
    std::lock_guard lock(mutex_);
    if (appender) appenders_.push_back(std::move(appender));
}

void Logger::removeAllAppenders() {
    std::lock_guard lock(mutex_);
    appenders_.clear();
}

std::size_t Logger::appenderCount() const {
    std::lock_guard lock(mutex_);
    return appenders_.size();
}

void Logger::log(LogLevel level, std::string_view file, int line, std::string_view method, std::string message) {
    if (!isEnabled(level)) return;
    double now = WallClock::now();
    std::int64_t sinceStart = 0;
    std::unique_ptr<LogEvent> event = newEvent(sinceStart, now);
    event->loggerName = name_;
    event->level = level;
    event->lineNumber = line;
    event->fileName = std::string(file);
    event->methodName = std::string(method);
    event->timeStamp = Date{now};
    event->millisecondsSinceStart = sinceStart;
    event->message = std::move(message);
    dispatch(*event);
    if (this != &root()) root().dispatch(*event);
}

void Logger::dispatch(LogEvent& event) {
    std::vector<std::shared_ptr<LogAppender>> appenders;
    {
        std::lock_guard lock(mutex_);
        appenders = appenders_;
    }
    for (const auto& appender : appenders) appender->append(event);
}

void Logger::setEventFactory(EventFactory factory) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.factory = std::move(factory);
}

void Logger::resetForTests() {
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        r.loggers.clear();
        r.factory = nullptr;
        r.start.reset();
    }
    root().removeAllAppenders();
    root().setLevel(LogLevel::Debug);
}

}  // namespace pf
