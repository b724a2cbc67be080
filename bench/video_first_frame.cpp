// Time to the first frame of the sample clip: through platform/media (the libvlc engine drawing
// into a view's layer contents on the main loop) in paired rounds against a bare libvlc player
// with the same memory output (RGBA) that only waits for its first picture. The ratio is what the
// engine's setup, the main-loop hand-over and the frame copy add.
#include <benchmark/benchmark.h>
#include <vlc/vlc.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench/PairedRounds.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/VlcMediaPlayer.h"
#include "platform/ui/View.h"

namespace {

const std::string kClip = std::string(TC_SAMPLE_MEDIA_DIR) + "/clip.mp4";
constexpr double kLimit = 10;  // seconds for any one first frame

struct Bare {
    std::mutex mutex;
    std::condition_variable shown;
    bool first = false;
    std::vector<unsigned char> pixels;

    static unsigned setup(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                          unsigned* lines) {
        auto* self = static_cast<Bare*>(*opaque);
        std::memcpy(chroma, "RGBA", 4);
        pitches[0] = *width * 4;
        lines[0] = *height;
        self->pixels.assign(static_cast<std::size_t>(*width) * *height * 4, 0);
        return 1;
    }
    static void* lock(void* opaque, void** planes) {
        planes[0] = static_cast<Bare*>(opaque)->pixels.data();
        return nullptr;
    }
    static void display(void* opaque, void*) {
        auto* self = static_cast<Bare*>(opaque);
        std::lock_guard guard(self->mutex);
        self->first = true;
        self->shown.notify_all();
    }
};

void engineAgainstBareLibvlc(benchmark::State& state) {
    pf::RunLoop::main().setManualClock(false);
    auto view = std::make_shared<pf::ui::View>(pf::ui::Rect{0, 0, 320, 182});
    pf::media::VlcMediaPlayer engine;
    engine.setDrawable(view);
    auto throughTheEngine = [&] {
        view->layer().contents.reset();
        engine.setMedia(kClip);
        engine.play();
        if (!pf::RunLoop::main().runUntil([&] { return view->layer().contents != nullptr; }, kLimit))
            state.SkipWithError("the engine drew no frame");
    };
    auto stopEngine = [&] { engine.stop(); };

    const char* options[] = {"--vout=vdummy", "--aout=adummy", "--no-video-title-show", "--no-osd", "--quiet", "--no-stats"};
    libvlc_instance_t* vlc = libvlc_new(6, options);
    libvlc_media_player_t* bare = libvlc_media_player_new(vlc);
    Bare frames;
    libvlc_video_set_callbacks(bare, &Bare::lock, nullptr, &Bare::display, &frames);
    libvlc_video_set_format_callbacks(bare, &Bare::setup, nullptr);
    auto stopBare = [&] {
        libvlc_media_player_stop(bare);
        std::lock_guard guard(frames.mutex);
        frames.first = false;
    };
    auto bareLibvlc = [&] {
        libvlc_media_t* media = libvlc_media_new_path(vlc, kClip.c_str());
        libvlc_media_player_set_media(bare, media);
        libvlc_media_release(media);
        libvlc_media_player_play(bare);
        std::unique_lock guard(frames.mutex);
        if (!frames.shown.wait_for(guard, std::chrono::duration<double>(kLimit), [&] { return frames.first; }))
            state.SkipWithError("bare libvlc showed no frame");
    };
    bench::pairedRounds(state, {{"engine", throughTheEngine, stopEngine}, {"libvlc", bareLibvlc, stopBare}}, {{0, 1}});
    engine.stop();
    libvlc_media_player_stop(bare);
    libvlc_media_player_release(bare);
    libvlc_release(vlc);
    pf::RunLoop::main().setManualClock(true);
}

}  // namespace

BENCHMARK(engineAgainstBareLibvlc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
