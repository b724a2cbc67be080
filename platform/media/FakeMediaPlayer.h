#pragma once
// The scripted stand-in of the media player for screen tests: it reaches no engine, records every
// call in order ("play", "setTime 5000", "setMedia http://h/a.mp4", …) and answers from what the
// test set. play, pause and stop move its state and report it as the engine would; a test tells
// the rest (opening, buffering, errors, time) with the report operations.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/MediaPlayer.h"

namespace pf::media {

class FakeMediaPlayer : public MediaPlayer {
public:
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override { return state_ == PlayerState::Playing; }
    PlayerState state() const override { return state_; }

    std::int64_t time() const override { return time_; }
    void setTime(std::int64_t milliseconds) override;
    std::int64_t length() const override { return length_; }
    double position() const override;
    void setPosition(double fraction) override;

    double rate() const override { return rate_; }
    void setRate(double rate) override;
    std::optional<std::string> videoAspectRatio() const override { return aspectRatio_; }
    void setVideoAspectRatio(const std::optional<std::string>& ratio) override;
    std::optional<std::string> videoCropGeometry() const override { return cropGeometry_; }
    void setVideoCropGeometry(const std::optional<std::string>& geometry) override;
    int audioVolume() const override { return volume_; }
    void setAudioVolume(int volume) override;

    // The script. Reports go to the delegate on the main loop, like the engine's.
    void setLength(std::int64_t milliseconds) { length_ = milliseconds; }
    // Makes the next play report Error instead of Playing.
    void failNextPlay() { failNextPlay_ = true; }
    void tellState(PlayerState state);
    void tellTime(std::int64_t milliseconds);

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    void openMedia(const MediaSource& source) override;
    void record(std::string call) { calls_.push_back(std::move(call)); }

    std::vector<std::string> calls_;
    PlayerState state_ = PlayerState::Stopped;
    std::int64_t time_ = 0;
    std::int64_t length_ = 0;
    double rate_ = 1.0;
    std::optional<std::string> aspectRatio_;
    std::optional<std::string> cropGeometry_;
    int volume_ = 100;
    bool failNextPlay_ = false;
};

}  // namespace pf::media
