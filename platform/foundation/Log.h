#pragma once
// Two logging paths, both behind the credential mask:
//  - DebugSink: standard error, one line per call, for the debug log routine and the account
//    client's system log. Tests capture it with DebugSinkCapture. A line whose text takes long to
//    make (the description of a large answer) is made on the sink's own thread, and the lines
//    written after it wait for it, so that lines keep the order they were written in.
//  - The logging framework (Logger, LogEvent, LogLayout, LogAppender, WriterAppender): levels,
//    per-name loggers, one entry point taking file, line and method. Nothing is configured by
//    default, so until someone adds an appender no event reaches any output.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace pf {

// How much of one debug line is written: a whole answer in a line would flood the output.
inline constexpr std::size_t kMaxLogLineBytes = 64 * 1024;

// The line itself when it fits, else its first `limit` bytes (cut between characters) and a note
// saying how many bytes were left out.
std::string boundedLogLine(std::string_view line, std::size_t limit = kMaxLogLineBytes);
// The line as the sink writes it: bounded as above, its credentials masked, then the note (which
// the mask of a value cut at the end of the kept bytes must not swallow).
std::string maskedLogLine(std::string_view line, std::size_t limit = kMaxLogLineBytes);

class DebugSinkCapture;

// The body of a line made later: its first bytes, and how many more the whole body holds.
struct LineBody {
    std::string head;
    std::size_t bytesLeftOut = 0;
};

class DebugSink {
public:
    // Writes maskedLogLine(line), then "\n", to standard error in one write
    // (write errors are ignored).
    static void writeLine(std::string_view line);
    // Writes timeStamp() followed by the body, as one line.
    static void writeTimedLine(std::string_view body);
    // The same for a body in three parts, none of them copied past what the line can hold.
    static void writeTimedLine(std::string_view head, std::string_view body, std::string_view tail);
    // The same when only the body's first bytes are at hand and `bodyBytesLeftOut` more follow:
    // the line reads as the whole would, provided the given bytes reach past the cut (a body head
    // longer than kMaxLogLineBytes); else it is cut where they end, counting the rest.
    static void writeTimedLine(std::string_view head, std::string_view bodyHead, std::size_t bodyBytesLeftOut,
                               std::string_view tail);
    // writeTimedLine(head, body.head, body.bytesLeftOut, tail) for the body `makeBody` gives, made
    // on the sink's own thread: the stamp is taken now, and the lines written after this one, from
    // any thread, reach the output after it. `makeBody` must not wait on the sink.
    static void writeTimedLineLater(std::string_view head, std::function<LineBody()> makeBody, std::string_view tail);
    // Sends the lines meant for standard error to the end of that file instead (the client's
    // log in its data root); answers an error text, empty once the file is open.
    static std::string writeToFile(const std::string& path);
    // Waits until every line written so far has reached its output (a capture's readers and the
    // end of the process wait too).
    static void flush();
    // Whether a line would reach anything: a capture, or standard error unless the environment
    // sets TC_DEBUG_LOG=0. Callers check it before formatting a line nobody will read.
    static bool isWriting();
    // The wall-clock time in the device's time zone as "HH:mm:ss.SSS " (the space belongs to it).
    static std::string timeStamp();

private:
    // `unseen` bytes follow the parts, counted but never at hand.
    static void writeBounded(std::initializer_list<std::string_view> parts, std::size_t unseen = 0);
    static void writeMasked(std::string masked);
    // Puts a finished line on its output: the capture it was written under, or standard error.
    static void emit(DebugSinkCapture* capture, std::string masked);
    // The sink's own thread: makes the lines written later, in turn with the lines behind them.
    static void makeLaterLines();
};

// While one exists, sink lines go to it (already masked, without the "\n") instead of standard
// error. Captures nest: the newest one receives.
class DebugSinkCapture {
public:
    DebugSinkCapture();
    ~DebugSinkCapture();
    DebugSinkCapture(const DebugSinkCapture&) = delete;
    DebugSinkCapture& operator=(const DebugSinkCapture&) = delete;

    std::vector<std::string> lines() const;
    // Every line with its "\n", as standard error would have received them.
    std::string text() const;
    void clear();

private:
    friend class DebugSink;
    void receive(std::string line);

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    DebugSinkCapture* previous_ = nullptr;
};

enum class LogLevel { Trace, Debug, Info, Warn, Error, Fatal, Off };

// One logging call. Subclasses may add fields; Logger::setEventFactory makes them.
class LogEvent {
public:
    virtual ~LogEvent() = default;

    std::string loggerName;
    LogLevel level = LogLevel::Debug;
    int lineNumber = 0;
    std::string fileName;
    std::string methodName;
    Date timeStamp;
    std::int64_t millisecondsSinceStart = 0;  // since the framework's first use
    std::optional<std::string> exception;
    std::string message;  // finished text: never read as a format pattern

    const std::string& renderedText() const { return message; }
};

class LogLayout {
public:
    virtual ~LogLayout() = default;
    // The line for an event, or nothing to drop it. Layouts may set fields of the event.
    virtual std::optional<std::string> format(LogEvent& event) = 0;
};

class LogAppender {
public:
    virtual ~LogAppender() = default;
    virtual void append(LogEvent& event) = 0;
};

// Formats each event through its layout (the rendered text without one), masks the line and
// hands it to write(), which puts it and "\n" on the output handle.
class WriterAppender : public LogAppender {
public:
    explicit WriterAppender(std::shared_ptr<LogLayout> layout = nullptr, std::FILE* output = stdout);

    void append(LogEvent& event) override;
    const std::shared_ptr<LogLayout>& layout() const { return layout_; }
    void setLayout(std::shared_ptr<LogLayout> layout) { layout_ = std::move(layout); }
    std::FILE* output() const { return output_; }

protected:
    virtual void write(std::string_view line);

private:
    std::shared_ptr<LogLayout> layout_;
    std::FILE* output_;
};

class Logger {
public:
    using EventFactory = std::function<std::unique_ptr<LogEvent>()>;

    // One logger per name (callers use their class name), created on first request.
    static std::shared_ptr<Logger> named(const std::string& name);
    // Receives every event after the event's own logger.
    static Logger& root();

    const std::string& name() const { return name_; }
    // Events below the level are dropped. Default Debug.
    void setLevel(LogLevel level);
    LogLevel level() const;
    bool isEnabled(LogLevel level) const;

    void addAppender(std::shared_ptr<LogAppender> appender);
    void removeAllAppenders();
    std::size_t appenderCount() const;

    // The entry point: the message is finished text.
    void log(LogLevel level, std::string_view file, int line, std::string_view method, std::string message);

    static void setEventFactory(EventFactory factory);
    // Forgets every logger and appender, the factory and the start time.
    static void resetForTests();

    explicit Logger(std::string name) : name_(std::move(name)) {}

private:
    void dispatch(LogEvent& event);

    std::string name_;
    mutable std::mutex mutex_;
    LogLevel level_ = LogLevel::Debug;
    std::vector<std::shared_ptr<LogAppender>> appenders_;
};

}  // namespace pf
