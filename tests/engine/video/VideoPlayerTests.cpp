// The headless video component: its length from the file's movie header, prepare then play by
// the frame time to the end, and the steered failures and freeze.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"

namespace {

// Checks a frame count worked out from raw MP4 header bytes, and a player that moves on as the
// engine is stepped, with its clip given by a table instead of a decoder. MovieHeader builds the
// header bytes for both the parsing test and the test that reads a real file. The fixture
// registers a clip under the player's url and records errors and ends through two subscriptions.
// Tests set the shared VideoPlayback::Current() first, then call Play or Prepare, then step, since
// progress is read after frames.
std::string MovieHeader(std::uint32_t timescale, std::uint32_t duration) {
    std::string box(108, '\0');
    const auto put32 = [&box](std::size_t at, std::uint32_t value) {
        // Most significant byte first, as MP4 stores numbers: 1000 is 0x3E8 and becomes 00 00 03
        // E8.
        for (int i = 0; i < 4; ++i) box[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    };
    // The size counts its own four bytes and the four of the type. The zero fill after them reads
    // as version 0, whose times are 32 bits wide, which puts the time scale at 20 and the duration
    // at 24.
    put32(0, 108);
    box.replace(4, 4, "mvhd");
    put32(20, timescale);
    put32(24, duration);
    return box;
}

TEST(Mp4FrameCountTest, ReadsTheMovieLengthOrNothing) {
    // Duration over time scale gives seconds: 2000 / 1000 * 30 is 60 frames, and below 300 / 600 *
    // 24 is 12.
    EXPECT_EQ(engine::Mp4FrameCount(MovieHeader(1000, 2000), 30.0), 60);
    EXPECT_EQ(engine::Mp4FrameCount(MovieHeader(600, 300), 24.0), 12);
    EXPECT_EQ(engine::Mp4FrameCount("ftypmp42 no movie here", 30.0), std::nullopt);
    EXPECT_EQ(engine::Mp4FrameCount(MovieHeader(0, 2000), 30.0), std::nullopt) << "a zero time scale";
    // Twenty bytes end just where the time scale would begin.
    EXPECT_EQ(engine::Mp4FrameCount(MovieHeader(1000, 2000).substr(0, 20), 30.0), std::nullopt) << "a cut header";
}

class VideoPlayerTest : public ::testing::Test {
public:
    VideoPlayerTest() {
        player = engine.CreateGameObject("Video")->AddComponent<engine::VideoPlayer>();
        player->url = "/videos/ad.mp4";
        engine::VideoPlayback::Current().clips[player->url] = {30, 30.0};  // one second
        errors = player->errorReceived().Subscribe([this](const std::string& message) { lastError = message; });
        ends = player->loopPointReached().Subscribe([this] { ++ended; });
    }
    engine::Engine engine;
    engine::VideoPlayer* player = nullptr;
    std::string lastError;
    int ended = 0;
    // Declared last, so destroyed before the strings, the counter and the engine that their
    // callbacks rely on.
    engine::Subscription errors, ends;
};

TEST_F(VideoPlayerTest, PreparesThenPlaysByTheFrameTimeToItsEnd) {
    engine::VideoPlayback::Current().prepareFrames = 3;
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frameCount(), 0u) << "unknown before preparing";
    for (int i = 0; i < 3; ++i) engine.Step(0.1f);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->frameCount(), 30u);
    // Prepared and playing, yet no frame has been shown.
    EXPECT_EQ(player->frame(), -1);
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    EXPECT_EQ(player->frame(), 15);
    // Five more steps make one second; the sixth is room for rounding, as 0.1f is not exact.
    for (int i = 0; i < 6 && ended == 0; ++i) engine.Step(0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 1.0);
}

TEST_F(VideoPlayerTest, SteeredFailuresAndFreeze) {
    auto& steering = engine::VideoPlayback::Current();
    steering.failAtFrame = std::make_pair(std::int64_t{6}, std::string("decoder lost"));
    player->Play();
    for (int i = 0; i < 20 && lastError.empty(); ++i) engine.Step(0.1f);
    EXPECT_EQ(lastError, "decoder lost");
    EXPECT_FALSE(player->isPlaying());

    // Left in place, the failure at frame 6 would come before the freeze at 9.
    steering.failAtFrame.reset();
    steering.freezeAtFrame = 9;
    player->Stop();
    player->Play();
    // Four seconds of steps, well past the one second clip.
    for (int i = 0; i < 40; ++i) engine.Step(0.1f);
    EXPECT_TRUE(player->isPlaying()) << "a frozen video still says it plays";
    EXPECT_EQ(player->frame(), 9);
    EXPECT_EQ(ended, 0);

    auto* other = engine.CreateGameObject("Other")->AddComponent<engine::VideoPlayer>();
    other->url = "/no/such/file.mp4";
    std::string otherError;
    auto subscription = other->errorReceived().Subscribe([&](const std::string& message) { otherError = message; });
    other->Prepare();
    engine.Step(0.1f);
    EXPECT_NE(otherError.find("/no/such/file.mp4"), std::string::npos) << "a missing file fails preparing";
}

// The media data comes first in many files; the length is found past it.
TEST_F(VideoPlayerTest, ReadsTheLengthOfAFileFromItsMovieBoxPastTheMediaData) {
    const auto path = (std::filesystem::temp_directory_path() / ("video-player-test-" + std::to_string(::getpid()) + ".mp4")).string();
    {
        std::ofstream out(path, std::ios::binary);
        // The literal is split because the "f" after \x10 would be read as another hex digit; the
        // length 16 keeps the zero bytes.
        const std::string type("\x00\x00\x00\x10" "ftypmp42\x00\x00\x00\x00", 16);
        std::string media(8 + 100000, '\x7f');
        media.replace(0, 8, std::string("\x00\x01\x86\xa8" "mdat", 8));  // 100008 bytes
        const std::string header = MovieHeader(1000, 2000);
        std::string movie("\x00\x00\x00\x00" "moov", 8);
        // 8 + 108 is 116, so the last byte of the size is enough.
        movie[3] = static_cast<char>(8 + header.size());
        out << type << media << movie << header;
    }
    player->url = path;
    player->Play();
    engine.Step(0.1f);
    EXPECT_TRUE(player->isPrepared()) << lastError;
    EXPECT_EQ(player->frameCount(), 60u);
    std::filesystem::remove(path);
}

}  // namespace
