#pragma once
// The media player on libvlc 3, with headless outputs (no window, no sound device) and no title
// overlay. libvlc's callbacks run on its own threads: they only queue reports for the main loop
// and never call back into libvlc.
#include <memory>
#include <string>
#include <vector>

#include "platform/media/MediaPlayer.h"

namespace pf::media {

class VlcMediaPlayer : public MediaPlayer {
public:
    // `extraOptions` ("--name=value") go to the engine after the headless ones, each tried in turn
    // and dropped when the engine refuses it. The video is decoded into memory (RGBA) and each
    // frame becomes the drawing view's layer contents on the main loop.
    explicit VlcMediaPlayer(const std::vector<std::string>& extraOptions = {});
    ~VlcMediaPlayer() override;

    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override;
    PlayerState state() const override;

    std::int64_t time() const override;
    void setTime(std::int64_t milliseconds) override;
    std::int64_t length() const override;
    double position() const override;
    void setPosition(double fraction) override;

    double rate() const override;
    void setRate(double rate) override;
    std::optional<std::string> videoAspectRatio() const override { return aspectRatio_; }
    void setVideoAspectRatio(const std::optional<std::string>& ratio) override;
    std::optional<std::string> videoCropGeometry() const override { return cropGeometry_; }
    void setVideoCropGeometry(const std::optional<std::string>& geometry) override;
    int audioVolume() const override;
    void setAudioVolume(int volume) override;

    // Whether the engine started; without it every operation does nothing and answers 0.
    bool isReady() const;

    VlcMediaPlayer(const VlcMediaPlayer&) = delete;
    VlcMediaPlayer& operator=(const VlcMediaPlayer&) = delete;

private:
    struct Engine;
    void openMedia(const MediaSource& source) override;
    void setDrawableView(const std::shared_ptr<pf::ui::View>& view) override;
    // Called on libvlc's event thread.
    void onEngineEvent(Engine& engine, int type, double value);
    friend struct Engine;

    std::unique_ptr<Engine> engine_;
    std::optional<std::string> aspectRatio_;
    std::optional<std::string> cropGeometry_;
    std::optional<int> volume_;
};

}  // namespace pf::media
