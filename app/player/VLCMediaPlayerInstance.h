#pragma once
// The one media player of the process, so every player screen plays through the same engine. It
// is made on first use with the engine's default options and lives until the process ends (tests
// drop it with pf::media::MediaPlayer::resetForTests).
#include <memory>

#include "platform/media/MediaPlayer.h"

class VLCMediaPlayerInstance {
public:
    static std::shared_ptr<pf::media::MediaPlayer> shareInstance();
};
