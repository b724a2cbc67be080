/*
 * Turns an address into a file path or network location, hands it to the concrete engine, and
 * carries the engine's reports to a weakly held delegate. A report takes the current generation
 * when it is queued and is compared with it again on the main loop, so setting new media or
 * another delegate silently invalidates what is still waiting. The process-wide player is created
 * lazily, by an installed maker or else as the libvlc one.
 */
#include "platform/media/MediaPlayer.h"

#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"
#include "platform/media/VlcMediaPlayer.h"

namespace pf::media {

// Shared by the player and, weakly, by its queued reports, so a report that runs after the player
// is gone finds no hub and does nothing. The generation is atomic because reports may be queued
// from engine threads while the main loop raises it.
struct MediaPlayer::Hub {
    std::weak_ptr<MediaPlayerDelegate> delegate;  // main loop only
    std::atomic<std::uint64_t> generation{0};
};

namespace {

struct SharedPlayer {
    std::shared_ptr<MediaPlayer> player;
    MediaPlayer::Maker maker;
};

SharedPlayer& sharedPlayer() {
    static auto* slot = new SharedPlayer();  // outlives every screen while the process ends
    return *slot;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<MediaSource> mediaSourceFor(std::string_view address) {
    if (startsWith(address, "/")) return MediaSource{MediaSource::Kind::File, std::string(address)};
    const std::string lower = pf::toLower(address);
    if (startsWith(lower, "http://") || startsWith(lower, "https://"))
        return MediaSource{MediaSource::Kind::Network, std::string(address)};
    for (std::string_view prefix : {std::string_view("file://localhost/"), std::string_view("file:///")})
        if (startsWith(lower, prefix))
            return MediaSource{MediaSource::Kind::File,
                               pf::percentDecode(address.substr(prefix.size() - 1), pf::PlusSign::Literal)};
    return std::nullopt;
}

MediaPlayer::MediaPlayer() : hub_(std::make_shared<Hub>()) {}

MediaPlayer::~MediaPlayer() = default;

bool MediaPlayer::setMedia(std::string_view address) {
    media_ = mediaSourceFor(address);
    // A refused address returns before openMedia and leaves the generation alone, so reports
    // already queued are still delivered.
    if (!media_) return false;
    openMedia(*media_);
    ++hub_->generation;  // what the earlier item told while it was replaced is not heard
    return true;
}

void MediaPlayer::setDrawable(const std::shared_ptr<pf::ui::View>& view) {
    drawable_ = view;
    setDrawableView(view);
}

void MediaPlayer::setDelegate(const std::shared_ptr<MediaPlayerDelegate>& delegate) {
    hub_->delegate = delegate;
    ++hub_->generation;
}

std::shared_ptr<MediaPlayerDelegate> MediaPlayer::delegate() const { return hub_->delegate.lock(); }

void MediaPlayer::reportState(PlayerState state) {
    post([state](MediaPlayerDelegate& delegate) { delegate.mediaPlayerStateChanged(state); });
}

void MediaPlayer::reportTime(std::int64_t milliseconds) {
    post([milliseconds](MediaPlayerDelegate& delegate) { delegate.mediaPlayerTimeChanged(milliseconds); });
}

void MediaPlayer::post(std::function<void(MediaPlayerDelegate&)> report) {
    std::weak_ptr<Hub> weakHub = hub_;
    const std::uint64_t generation = hub_->generation.load();
    pf::RunLoop::main().post([weakHub, generation, report = std::move(report)] {
        auto hub = weakHub.lock();
        if (!hub || hub->generation.load() != generation) return;
        if (auto delegate = hub->delegate.lock()) report(*delegate);
    });
}

bool MediaPlayer::isKnownRatio(const std::optional<std::string>& ratio) {
    return !ratio || *ratio == "4:3" || *ratio == "16:9" || *ratio == "16:10";
}

std::shared_ptr<MediaPlayer> MediaPlayer::shared() {
    SharedPlayer& slot = sharedPlayer();
    if (!slot.player) slot.player = slot.maker ? slot.maker() : std::make_shared<VlcMediaPlayer>();
    return slot.player;
}

void MediaPlayer::resetForTests(Maker maker) {
    SharedPlayer& slot = sharedPlayer();
    // Only the slot's reference is dropped; a player still held elsewhere lives on beside the next
    // shared one.
    slot.player.reset();
    slot.maker = std::move(maker);
}

}  // namespace pf::media
