/*
 * Stands in for a player by recording each command and changing plain fields instead of playing
 * media. State changes from play, pause and stop go through tellState(), which also reports them.
 * Time moves only when set: tellTime() reports the new time, while setTime() and setPosition()
 * change it silently.
 */
#include "platform/media/FakeMediaPlayer.h"

#include <algorithm>

#include "platform/foundation/Format.h"

namespace pf::media {

namespace {
std::string optionalText(const std::optional<std::string>& text) { return text.value_or("(none)"); }
}  // namespace

void FakeMediaPlayer::openMedia(const MediaSource& source) {
    record("setMedia " + source.location);
    // Set directly, so opening a source reports no state change.
    state_ = PlayerState::Stopped;
    time_ = 0;
}

void FakeMediaPlayer::play() {
    record("play");
    // The exchange clears the flag, so one request for failure spoils one play.
    tellState(std::exchange(failNextPlay_, false) ? PlayerState::Error : PlayerState::Playing);
}

void FakeMediaPlayer::pause() {
    record("pause");
    if (state_ == PlayerState::Playing) tellState(PlayerState::Paused);
}

void FakeMediaPlayer::stop() {
    record("stop");
    tellState(PlayerState::Stopped);
}

void FakeMediaPlayer::setTime(std::int64_t milliseconds) {
    record(pf::format("setTime %lld", static_cast<long long>(milliseconds)));
    time_ = std::max<std::int64_t>(0, milliseconds);
}

double FakeMediaPlayer::position() const {
    // An unknown length of 0 gives 0 rather than a division by zero.
    return length_ > 0 ? static_cast<double>(time_) / static_cast<double>(length_) : 0.0;
}

void FakeMediaPlayer::setPosition(double fraction) {
    record(pf::format("setPosition %g", fraction));
    // With a length of 120000, 0.25 gives 30000 and 1.5 is held to 120000.
    time_ = static_cast<std::int64_t>(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(length_));
}

void FakeMediaPlayer::setRate(double rate) {
    record(pf::format("setRate %g", rate));
    if (rate > 0) rate_ = rate;
}

void FakeMediaPlayer::setVideoAspectRatio(const std::optional<std::string>& ratio) {
    record("setVideoAspectRatio " + optionalText(ratio));
    // An unknown ratio is recorded, but the previous one stays in force.
    if (isKnownRatio(ratio)) aspectRatio_ = ratio;
}

void FakeMediaPlayer::setVideoCropGeometry(const std::optional<std::string>& geometry) {
    record("setVideoCropGeometry " + optionalText(geometry));
    if (isKnownRatio(geometry)) cropGeometry_ = geometry;
}

void FakeMediaPlayer::setAudioVolume(int volume) {
    record(pf::format("setAudioVolume %d", volume));
    // The record keeps the volume asked for: 150 is recorded, 100 is stored.
    volume_ = std::clamp(volume, 0, 100);
}

void FakeMediaPlayer::tellState(PlayerState state) {
    state_ = state;
    reportState(state);
}

void FakeMediaPlayer::tellTime(std::int64_t milliseconds) {
    time_ = milliseconds;
    reportTime(milliseconds);
}

}  // namespace pf::media
