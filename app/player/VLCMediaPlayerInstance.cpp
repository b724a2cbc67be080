/*
 * Forwards to the platform's shared player and keeps no state itself.
 */
#include "app/player/VLCMediaPlayerInstance.h"

std::shared_ptr<pf::media::MediaPlayer> VLCMediaPlayerInstance::shareInstance() {
    return pf::media::MediaPlayer::shared();
}
