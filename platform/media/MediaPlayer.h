#pragma once
// The media player every player screen plays through: one interface, the libvlc engine
// (VlcMediaPlayer) for the client and a scripted stand-in (FakeMediaPlayer) for screen tests.
//
// Reports reach the delegate on the main loop only. Each report carries the delegate generation
// of the moment it was queued; a report queued before the delegate was changed or cleared, or
// before another media item was set, is dropped, so a screen that lets the player go never hears what the player did for it (the stop
// that first seeks to the end must not tell the old screen that its video ended).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pf::ui {
class View;
}

namespace pf::media {

// The system's player states. Ended is never reported: the end of an item is told as Stopped.
enum class PlayerState : int { Stopped = 0, Opening = 1, Buffering = 2, Ended = 3, Error = 4, Playing = 5, Paused = 6 };

class MediaPlayerDelegate {
public:
    virtual ~MediaPlayerDelegate() = default;
    virtual void mediaPlayerStateChanged(PlayerState) {}
    virtual void mediaPlayerTimeChanged(std::int64_t /*milliseconds*/) {}
};

// What an address names for the engine: a file path or an http(s) address.
struct MediaSource {
    enum class Kind { File, Network };
    Kind kind = Kind::File;
    std::string location;  // the file path, or the address as given
};
// "http(s)://…" as it stands; "file://localhost/p" and "file:///p" as the path "/p" (decoded);
// an absolute path as it stands. Every other scheme, and a relative path, is refused.
std::optional<MediaSource> mediaSourceFor(std::string_view address);

class MediaPlayer {
public:
    virtual ~MediaPlayer();

    // Answers false, and leaves no media set, for an address that mediaSourceFor refuses.
    bool setMedia(std::string_view address);
    const std::optional<MediaSource>& media() const { return media_; }

    // The view the video is drawn into; held weakly.
    void setDrawable(const std::shared_ptr<pf::ui::View>& view);
    std::shared_ptr<pf::ui::View> drawable() const { return drawable_.lock(); }

    // Held weakly. Changing or clearing it drops every report queued for the previous one.
    void setDelegate(const std::shared_ptr<MediaPlayerDelegate>& delegate);
    std::shared_ptr<MediaPlayerDelegate> delegate() const;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual PlayerState state() const = 0;

    virtual std::int64_t time() const = 0;  // milliseconds
    virtual void setTime(std::int64_t milliseconds) = 0;
    virtual std::int64_t length() const = 0;  // milliseconds, 0 while unknown
    virtual double position() const = 0;
    virtual void setPosition(double fraction) = 0;  // clamped to 0.0-1.0

    virtual double rate() const = 0;
    virtual void setRate(double rate) = 0;  // rates of 0 or less are ignored
    // "4:3", "16:9", "16:10" or none; other texts are ignored (both below).
    virtual std::optional<std::string> videoAspectRatio() const = 0;
    virtual void setVideoAspectRatio(const std::optional<std::string>& ratio) = 0;
    virtual std::optional<std::string> videoCropGeometry() const = 0;
    virtual void setVideoCropGeometry(const std::optional<std::string>& geometry) = 0;
    virtual int audioVolume() const = 0;
    virtual void setAudioVolume(int volume) = 0;  // clamped to 0-100

    // The one player of the process: made by the installed maker (the libvlc engine unless a test
    // installed another) on first use.
    static std::shared_ptr<MediaPlayer> shared();
    using Maker = std::function<std::shared_ptr<MediaPlayer>()>;
    // Drops the shared player; the next shared() makes one with `maker` (none: the libvlc engine).
    static void resetForTests(Maker maker = nullptr);

protected:
    MediaPlayer();
    // Thread-safe: queues the report on the main loop for the delegate of this moment.
    void reportState(PlayerState state);
    void reportTime(std::int64_t milliseconds);
    virtual void openMedia(const MediaSource& source) = 0;
    // The engine's part of setDrawable: where its frames go (none by default).
    virtual void setDrawableView(const std::shared_ptr<pf::ui::View>&) {}
    static bool isKnownRatio(const std::optional<std::string>& ratio);

private:
    struct Hub;
    void post(std::function<void(MediaPlayerDelegate&)> report);

    std::optional<MediaSource> media_;
    std::weak_ptr<pf::ui::View> drawable_;
    std::shared_ptr<Hub> hub_;
};

}  // namespace pf::media
