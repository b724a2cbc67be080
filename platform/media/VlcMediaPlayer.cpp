/*
 * Drives libvlc for the player interface and brings its output back to the main loop. Events
 * arrive on libvlc's threads, are turned into player states and go out through the base class's
 * report queue; pictures go through the frame queue and end as the contents of the target view's
 * layer. The callbacks are given a raw pointer to the engine struct, so it sits on the heap at a
 * fixed address and detaches and stops the player before it dies. When libvlc does not start, the
 * object still exists but is not ready, and its operations do nothing or answer with defaults.
 */
#include "platform/media/VlcMediaPlayer.h"

#include <vlc/vlc.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/foundation/RunLoop.h"
#include "platform/media/VideoFrameQueue.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace pf::media {

namespace {

const char* const kHeadlessOptions[] = {"--vout=vdummy", "--aout=adummy", "--no-video-title-show",
                                        "--no-osd", "--quiet", "--no-stats"};

// Used both to attach and to detach, so the two cannot drift apart. An event added here also needs
// a case in onEngineEvent, or it is ignored.
constexpr libvlc_event_e kWatched[] = {libvlc_MediaPlayerOpening,   libvlc_MediaPlayerBuffering,
                                       libvlc_MediaPlayerPlaying,   libvlc_MediaPlayerPaused,
                                       libvlc_MediaPlayerStopped,   libvlc_MediaPlayerEndReached,
                                       libvlc_MediaPlayerEncounteredError, libvlc_MediaPlayerTimeChanged};

// The headless options, then each extra option that the engine accepts with those before it:
// an option is tried on an engine of its own and dropped when that engine does not start.
libvlc_instance_t* newInstance(const std::vector<std::string>& extra) {
    std::vector<const char*> args(std::begin(kHeadlessOptions), std::end(kHeadlessOptions));
    for (const auto& option : extra) {
        // The pointer leads into the caller's string, so extra must stay unchanged until the last
        // libvlc_new below.
        args.push_back(option.c_str());
        if (auto* trial = libvlc_new(static_cast<int>(args.size()), args.data())) libvlc_release(trial);
        else args.pop_back();
    }
    // Null when even the accepted options do not start an engine; the constructor then leaves the
    // player unready.
    return libvlc_new(static_cast<int>(args.size()), args.data());
}

PlayerState fromLibvlc(libvlc_state_t state) {
    switch (state) {
        case libvlc_Opening: return PlayerState::Opening;
        case libvlc_Buffering: return PlayerState::Buffering;
        case libvlc_Playing: return PlayerState::Playing;
        case libvlc_Paused: return PlayerState::Paused;
        case libvlc_Error: return PlayerState::Error;
        // An ended or never started item reads as Stopped, in line with the events, where the end
        // is also told as Stopped.
        case libvlc_NothingSpecial:
        case libvlc_Stopped:
        case libvlc_Ended: break;
    }
    return PlayerState::Stopped;
}

}  // namespace

struct VlcMediaPlayer::Engine {
    libvlc_instance_t* instance = nullptr;
    libvlc_media_player_t* player = nullptr;
    VlcMediaPlayer* owner = nullptr;
    // The last state reported: a buffering is told only while opening or playing, and its 100 %
    // only ends a buffering told before.
    std::atomic<int> reported{static_cast<int>(PlayerState::Stopped)};
    // An error of the current item stays its state (libvlc then reads Ended) until the next open,
    // play or stop; the end and stop libvlc reports after it are not told.
    std::atomic<bool> failed{false};

    // The memory output: libvlc decodes into the queue's buffer; the main loop puts the newest
    // shown picture into the drawing view's layer contents.
    VideoFrameQueue frames;
    std::shared_ptr<std::weak_ptr<pf::ui::View>> target = std::make_shared<std::weak_ptr<pf::ui::View>>();
    // Guards the raw this in tasks posted to the main loop: they hold it weakly, and the
    // destructor resets it, so a task that runs later finds it expired and does not touch the
    // engine.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // Asks libvlc to convert to RGBA at the picture's own size, four bytes a pixel with no row
    // padding, which is the layout setFormat allocates. At 1280 x 720 the pitch is 5120 bytes over
    // 720 lines. The chroma is four characters without a terminator, and the returned 1 is the
    // number of picture buffers.
    static unsigned setupFormat(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                                unsigned* lines) {
        auto* engine = static_cast<Engine*>(*opaque);
        std::memcpy(chroma, "RGBA", 4);
        engine->frames.setFormat(*width, *height);
        pitches[0] = *width * 4;
        lines[0] = *height;
        return 1;
    }
    static void cleanupFormat(void*) {}
    // Takes the queue's mutex, which stays held while libvlc decodes and is released only in
    // unlockFrame, so the main loop cannot copy a half-written picture. The null result is the
    // picture's identifier, which the other callbacks do not use.
    static void* lockFrame(void* opaque, void** planes) {
        planes[0] = static_cast<Engine*>(opaque)->frames.lockBuffer();
        return nullptr;
    }
    static void unlockFrame(void* opaque, void*, void* const*) { static_cast<Engine*>(opaque)->frames.unlockBuffer(); }
    static void displayFrame(void* opaque, void*) { static_cast<Engine*>(opaque)->queueFrame(); }

    void queueFrame() {
        // With a task already on its way nothing more is posted: that task will take the newer
        // picture, so a slow main loop does not pile up frames.
        if (!frames.queueShown()) return;
        std::weak_ptr<bool> living = alive;
        pf::RunLoop::main().post([this, living] {
            if (living.lock()) showFrame();
        });
    }
    // Main loop.
    void showFrame() {
        auto image = frames.takeReady();
        // Empty when dropReady removed the picture after the task was posted; the view then keeps
        // what it shows.
        if (!image) return;
        if (auto view = target->lock()) view->layer().contents = std::move(image);
    }

    static void onEvent(const libvlc_event_t* event, void* data) {
        auto* engine = static_cast<Engine*>(data);
        double value = 0;
        // The event's data is a union, so a member is read only for the event type it belongs to;
        // other events pass 0.
        if (event->type == libvlc_MediaPlayerBuffering) value = event->u.media_player_buffering.new_cache;
        if (event->type == libvlc_MediaPlayerTimeChanged)
            value = static_cast<double>(event->u.media_player_time_changed.new_time);
        engine->owner->onEngineEvent(*engine, event->type, value);
    }

    // The order matters. Events are detached first, so the stop below is not reported through an
    // owner that is itself being destroyed. The player is stopped before its release, while the
    // frame queue its callbacks write to still exists, and the instance goes last because the
    // player was made from it.
    ~Engine() {
        alive.reset();
        if (player) {
            libvlc_event_manager_t* events = libvlc_media_player_event_manager(player);
            for (libvlc_event_e type : kWatched) libvlc_event_detach(events, type, &Engine::onEvent, this);
            libvlc_media_player_stop(player);
            libvlc_media_player_release(player);
        }
        if (instance) libvlc_release(instance);
    }
};

// Each failing step returns with the player still null, which is what isReady tests. The callbacks
// are installed here, before anything can play, so the first picture already goes to the memory
// output.
VlcMediaPlayer::VlcMediaPlayer(const std::vector<std::string>& extraOptions) : engine_(std::make_unique<Engine>()) {
    engine_->owner = this;
    engine_->instance = newInstance(extraOptions);
    if (!engine_->instance) return;
    engine_->player = libvlc_media_player_new(engine_->instance);
    if (!engine_->player) return;
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(engine_->player);
    for (libvlc_event_e type : kWatched) libvlc_event_attach(events, type, &Engine::onEvent, engine_.get());
    libvlc_video_set_callbacks(engine_->player, &Engine::lockFrame, &Engine::unlockFrame, &Engine::displayFrame,
                               engine_.get());
    libvlc_video_set_format_callbacks(engine_->player, &Engine::setupFormat, &Engine::cleanupFormat);
}

// The engine goes first: once its events are detached no callback can reach this object.
VlcMediaPlayer::~VlcMediaPlayer() { engine_.reset(); }

bool VlcMediaPlayer::isReady() const { return engine_->player != nullptr; }

// Reads nothing through engine_: while the engine is being released, engine_ is already empty.
void VlcMediaPlayer::onEngineEvent(Engine& engine, int type, double value) {
    // Remembers the state before reporting it, since the buffering case decides by the last state
    // told.
    auto tell = [this, &engine](PlayerState state) {
        engine.reported = static_cast<int>(state);
        reportState(state);
    };
    switch (type) {
        case libvlc_MediaPlayerOpening: tell(PlayerState::Opening); break;
        // After Opening, a cache value of 0 tells Buffering, 40 tells nothing because Buffering
        // was told already, and 100 tells Playing. The same values after Paused or Stopped match
        // neither branch.
        case libvlc_MediaPlayerBuffering: {
            // The engine goes on filling its cache while paused or stopped: that changes nothing.
            const auto last = static_cast<PlayerState>(engine.reported.load());
            if (value < 100.0 && (last == PlayerState::Opening || last == PlayerState::Playing))
                tell(PlayerState::Buffering);
            else if (value >= 100.0 && last == PlayerState::Buffering)
                tell(PlayerState::Playing);
            break;
        }
        case libvlc_MediaPlayerPlaying: tell(PlayerState::Playing); break;
        case libvlc_MediaPlayerPaused: tell(PlayerState::Paused); break;
        case libvlc_MediaPlayerStopped:
        case libvlc_MediaPlayerEndReached:
            if (!engine.failed) tell(PlayerState::Stopped);
            break;
        case libvlc_MediaPlayerEncounteredError:
            // Set before the report, so that a delegate asking state() on hearing of the error
            // reads Error too.
            engine.failed = true;
            tell(PlayerState::Error);
            break;
        case libvlc_MediaPlayerTimeChanged: reportTime(static_cast<std::int64_t>(value)); break;
        default: break;
    }
}

void VlcMediaPlayer::openMedia(const MediaSource& source) {
    if (!isReady()) return;
    // libvlc has separate makers for a local path and for a URL; a plain path is not a valid
    // location.
    libvlc_media_t* media = source.kind == MediaSource::Kind::File
                                ? libvlc_media_new_path(engine_->instance, source.location.c_str())
                                : libvlc_media_new_location(engine_->instance, source.location.c_str());
    // Without a media object the player keeps its earlier item, and the error mark and waiting
    // picture stay as they were.
    if (!media) return;
    engine_->failed = false;
    libvlc_media_player_set_media(engine_->player, media);
    // The player holds its own reference after set_media, so the one made here has to be given
    // back or it would leak.
    libvlc_media_release(media);
    // A picture of the earlier item still on its way to the main loop must not reach the view.
    engine_->frames.dropReady();
}

// Changes the weak pointer that showFrame reads, so the next picture goes to the new view; with a
// null view pictures are still taken but go nowhere.
void VlcMediaPlayer::setDrawableView(const std::shared_ptr<pf::ui::View>& view) { *engine_->target = view; }

void VlcMediaPlayer::play() {
    if (!isReady()) return;
    engine_->failed = false;
    libvlc_media_player_play(engine_->player);
    // A volume chosen earlier is handed to libvlc again at each play; without one libvlc keeps its
    // own.
    if (volume_) libvlc_audio_set_volume(engine_->player, *volume_);
}

void VlcMediaPlayer::pause() {
    // Sets the pause outright instead of toggling it, so a second pause does not resume playing.
    if (isReady()) libvlc_media_player_set_pause(engine_->player, 1);
}

void VlcMediaPlayer::stop() {
    if (!isReady()) return;
    // Cleared before the stop: the Stopped event would otherwise be held back as the aftermath of
    // an error.
    engine_->failed = false;
    libvlc_media_player_stop(engine_->player);
}

bool VlcMediaPlayer::isPlaying() const { return isReady() && libvlc_media_player_is_playing(engine_->player) != 0; }

PlayerState VlcMediaPlayer::state() const {
    if (!isReady()) return PlayerState::Stopped;
    // Asked before libvlc, whose own state no longer says Error once the failed item has ended.
    if (engine_->failed) return PlayerState::Error;
    return fromLibvlc(libvlc_media_player_get_state(engine_->player));
}

std::int64_t VlcMediaPlayer::time() const {
    // libvlc answers -1 when there is no media; callers see 0. Length and position below are
    // floored for the same reason.
    return isReady() ? std::max<std::int64_t>(0, libvlc_media_player_get_time(engine_->player)) : 0;
}

void VlcMediaPlayer::setTime(std::int64_t milliseconds) {
    if (isReady()) libvlc_media_player_set_time(engine_->player, std::max<std::int64_t>(0, milliseconds));
}

std::int64_t VlcMediaPlayer::length() const {
    return isReady() ? std::max<std::int64_t>(0, libvlc_media_player_get_length(engine_->player)) : 0;
}

double VlcMediaPlayer::position() const {
    return isReady() ? std::max(0.0, static_cast<double>(libvlc_media_player_get_position(engine_->player))) : 0.0;
}

void VlcMediaPlayer::setPosition(double fraction) {
    if (isReady()) libvlc_media_player_set_position(engine_->player, static_cast<float>(std::clamp(fraction, 0.0, 1.0)));
}

double VlcMediaPlayer::rate() const { return isReady() ? libvlc_media_player_get_rate(engine_->player) : 1.0; }

void VlcMediaPlayer::setRate(double rate) {
    // A rate of 0 or less leaves the current one in force; NaN fails the comparison and is ignored
    // as well.
    if (isReady() && rate > 0) libvlc_media_player_set_rate(engine_->player, static_cast<float>(rate));
}

void VlcMediaPlayer::setVideoAspectRatio(const std::optional<std::string>& ratio) {
    if (!isReady() || !isKnownRatio(ratio)) return;
    aspectRatio_ = ratio;
    // No ratio passes as known and becomes a null pointer, which returns libvlc to the video's own
    // ratio. The crop below works the same way.
    libvlc_video_set_aspect_ratio(engine_->player, ratio ? ratio->c_str() : nullptr);
}

void VlcMediaPlayer::setVideoCropGeometry(const std::optional<std::string>& geometry) {
    if (!isReady() || !isKnownRatio(geometry)) return;
    cropGeometry_ = geometry;
    libvlc_video_set_crop_geometry(engine_->player, geometry ? geometry->c_str() : nullptr);
}

// The volume as given: without an audio track libvlc reads back 0 (libvlc 3.0.24).
int VlcMediaPlayer::audioVolume() const {
    if (!isReady()) return 0;
    // Until a volume is set here the engine's own is read, with its -1 for an error shown as 0.
    return volume_ ? *volume_ : std::max(0, libvlc_audio_get_volume(engine_->player));
}

void VlcMediaPlayer::setAudioVolume(int volume) {
    if (!isReady()) return;
    // The clamped value is kept and later returned by audioVolume: 130 is stored and read back as
    // 100.
    volume_ = std::clamp(volume, 0, 100);
    libvlc_audio_set_volume(engine_->player, *volume_);
}

}  // namespace pf::media
