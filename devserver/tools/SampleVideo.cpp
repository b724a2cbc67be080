// Writes the devserver's sample video: a few seconds of moving bars, drawn as YUV4MPEG2 frames
// and transcoded to H.264 in MP4 and in MPEG-TS on libvlc's stream output. Run at build time:
//   sample_video <output folder>   → sample.y4m; sample.ts, sample.mp4 and sample_hd.mp4, three qualities;
//   lesson.mp4 and lesson_hd.mp4 (30 s at 96 × 64 and 192 × 128, course 101's plain lesson),
//   clip.mp4 (2 s, for the engine tests) and lesson_audio.mp3 (10 s of a tone, the audio lesson)
// Kept small (96 × 64, 10 frames a second) so a build on two cores hardly notices it.
#include <vlc/vlc.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr int kFps = 10;
constexpr auto kTranscodeLimit = std::chrono::seconds(60);
constexpr int kSampleRate = 22050;

// A mono 16-bit WAV of a 440 Hz tone.
bool writeTone(const std::filesystem::path& path, int seconds) {
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t samples = static_cast<std::uint32_t>(kSampleRate * seconds);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A triangle wave near 440 Hz: no maths library needed.
        const int phase = static_cast<int>(i % 50);
        const int value = (phase < 25 ? phase : 50 - phase) * 1000 - 12500;
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return static_cast<bool>(out);
}

bool writeFrames(const std::filesystem::path& path, int seconds = 3) {
    const int kFrames = seconds * kFps;
    std::ofstream out(path, std::ios::binary);
    out << "YUV4MPEG2 W" << kWidth << " H" << kHeight << " F" << kFps << ":1 Ip A1:1 C420jpeg\n";
    std::vector<char> luma(kWidth * kHeight);
    const std::vector<char> chroma(kWidth * kHeight / 2, static_cast<char>(128));
    for (int frame = 0; frame < kFrames; ++frame) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                luma[static_cast<std::size_t>(y * kWidth + x)] = static_cast<char>(((x + frame * 4) / 8 % 2) ? 220 : 40);
        out << "FRAME\n";
        out.write(luma.data(), static_cast<std::streamsize>(luma.size()));
        out.write(chroma.data(), static_cast<std::streamsize>(chroma.size()));
    }
    return static_cast<bool>(out);
}

bool run(libvlc_instance_t* vlc, libvlc_media_t* media, const std::string& sout, const std::filesystem::path& to);

struct Finished {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    bool failed = false;

    static void onEvent(const libvlc_event_t* event, void* data) {
        auto* self = static_cast<Finished*>(data);
        std::lock_guard lock(self->mutex);
        self->done = true;
        self->failed = event->type == libvlc_MediaPlayerEncounteredError;
        self->changed.notify_all();
    }
};

// The encoder of the short samples, and of the lessons, whose every frame is a key frame: libvlc's
// MP4 muxer marks only some key frames as sync samples (never the first), and the engine starts an
// MP4 at its first sync sample and seeks to the one before the target. With x264's default of one
// key frame in 250 frames a 30 s lesson started 25 s in, raced there and read 25 s at once.
constexpr const char* kEncoder = "x264{preset=ultrafast}";
constexpr const char* kLessonEncoder = "x264{preset=ultrafast,keyint=1}";

bool transcode(libvlc_instance_t* vlc, const std::filesystem::path& from, const std::filesystem::path& to,
               const char* mux, int kilobits, int scale = 1, const char* encoder = kEncoder) {
    libvlc_media_t* media = libvlc_media_new_path(vlc, from.c_str());
    const std::string size = scale == 1 ? std::string()
                                        : ",width=" + std::to_string(kWidth * scale) + ",height=" + std::to_string(kHeight * scale);
    const std::string sout = ":sout=#transcode{vcodec=h264,venc=" + std::string(encoder) + ",vb=" + std::to_string(kilobits) +
                             size + "}:std{access=file,mux=" + mux + ",dst=" + to.string() + "}";
    return run(vlc, media, sout, to);
}

bool encodeAudio(libvlc_instance_t* vlc, const std::filesystem::path& from, const std::filesystem::path& to) {
    libvlc_media_t* media = libvlc_media_new_path(vlc, from.c_str());
    const std::string sout = ":sout=#transcode{vcodec=none,acodec=mp3,ab=32,channels=1,samplerate=22050}"
                             ":std{access=file,mux=raw,dst=" + to.string() + "}";
    return run(vlc, media, sout, to);
}

bool run(libvlc_instance_t* vlc, libvlc_media_t* media, const std::string& sout, const std::filesystem::path& to) {
    (void)vlc;
    libvlc_media_add_option(media, sout.c_str());
    libvlc_media_add_option(media, ":sout-keep");
    libvlc_media_player_t* player = libvlc_media_player_new_from_media(media);
    libvlc_media_release(media);
    Finished finished;
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(player);
    libvlc_event_attach(events, libvlc_MediaPlayerEndReached, &Finished::onEvent, &finished);
    libvlc_event_attach(events, libvlc_MediaPlayerEncounteredError, &Finished::onEvent, &finished);
    libvlc_media_player_play(player);
    bool ok = false;
    {
        std::unique_lock lock(finished.mutex);
        ok = finished.changed.wait_for(lock, kTranscodeLimit, [&] { return finished.done; }) && !finished.failed;
    }
    libvlc_event_detach(events, libvlc_MediaPlayerEndReached, &Finished::onEvent, &finished);
    libvlc_event_detach(events, libvlc_MediaPlayerEncounteredError, &Finished::onEvent, &finished);
    libvlc_media_player_stop(player);
    libvlc_media_player_release(player);
    return ok && std::filesystem::exists(to) && std::filesystem::file_size(to) > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_video <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    if (!writeFrames(folder / "sample.y4m")) {
        std::fprintf(stderr, "sample_video: cannot write %s\n", (folder / "sample.y4m").c_str());
        return 1;
    }
    const char* options[] = {"--quiet", "--no-video-title-show", "--vout=vdummy", "--aout=adummy"};
    libvlc_instance_t* vlc = libvlc_new(4, options);
    if (!vlc) {
        std::fprintf(stderr, "sample_video: libvlc does not start\n");
        return 1;
    }
    const auto frames = folder / "sample.y4m";
    const auto lesson = folder / "lesson.y4m";
    const auto clip = folder / "clip.y4m";
    const auto tone = folder / "tone.wav";
    const bool written = writeFrames(lesson, 30) && writeFrames(clip, 2) && writeTone(tone, 10);
    const bool ok = written && transcode(vlc, frames, folder / "sample.ts", "ts", 100) &&
                    transcode(vlc, frames, folder / "sample.mp4", "mp4", 200) &&
                    transcode(vlc, frames, folder / "sample_hd.mp4", "mp4", 400) &&
                    transcode(vlc, lesson, folder / "lesson.mp4", "mp4", 100, 1, kLessonEncoder) &&
                    transcode(vlc, lesson, folder / "lesson_hd.mp4", "mp4", 200, 2, kLessonEncoder) &&
                    transcode(vlc, clip, folder / "clip.mp4", "mp4", 200) &&
                    encodeAudio(vlc, tone, folder / "lesson_audio.mp3");
    for (const auto& source : {lesson, clip, tone}) std::filesystem::remove(source);
    libvlc_release(vlc);
    if (!ok) std::fprintf(stderr, "sample_video: transcoding failed\n");
    return ok ? 0 : 1;
}
