// The band in the composed game: the song test scene's boot, and the screens' band ports over the
// shipped band, songs and singers.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/rendering/Mesh.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoading.h"
#include "game/audio/band/SingingBand.h"
#include "game/audio/band/SingingCharacter.h"
#include "game/boot/liveevents/BandAdapters.h"
#include "game/boot/liveevents/SongTestBoot.h"
#include "tests/game/boot/BootGameRun.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

using boot_test::GameRun;
using boot_test::TempFolder;

// The frame each song clip first played at.
std::map<std::string, int> SongPlays() {
    // emplace ignores a clip already in the map, so the first play is kept: a clip played at
    // frames 10 and 40 stays at 10. This relies on the events being listed in the order they
    // happened.
    std::map<std::string, int> plays;
    // rfind with start position 0 can only match at the beginning, so it tests for the "song_"
    // prefix and passes over other sounds.
    for (const engine::AudioEvent& e : engine::AudioSystem::Current().events())
        if (e.kind == engine::AudioEvent::Kind::Play && e.clip.rfind("song_", 0) == 0) plays.emplace(e.clip, e.frame);
    return plays;
}

// Every error and exception the run logged, one a line.
std::string LoggedErrors(GameRun& run) {
    // Stays empty when nothing of those two types was logged, which is what the tests compare
    // with; warnings do not count.
    std::string text;
    for (const auto& entry : run.engine.console().entries())
        if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) text += entry.text + "\n";
    return text;
}

// Four voices and the background. The tests compare whole sets, so a missing clip and an extra one
// both fail.
const std::set<std::string> kTitleClips = {"song_titlesong_soprano", "song_titlesong_tenor", "song_titlesong_alto", "song_titlesong_bass",
                                           "song_titlesong_background"};

TEST(BandBoot, TheSongTestSceneStartsTheDefaultLineUpSingingAfterBoot) {
    TempFolder prefs{"band-songtest"};
    GameRun run(prefs.path);
    engine::GameObject* scene = engine::OpenScene(run.engine, "SongTest");
    ASSERT_NE(scene, nullptr);
    auto* boot = scene->GetComponent<Fablewick::Band::SongTestBoot>();
    ASSERT_NE(boot, nullptr);
    // Stays -1 until the boot's report holds its result line, so the assertion after the loop can
    // tell a boot that never finished from one that finished at frame 0.
    int bootedAt = -1;
    for (int frame = 0; frame < 3000 && bootedAt < 0; ++frame) {
        run.engine.Step();
        const auto& report = boot->Report();
        if (std::find(report.begin(), report.end(), "boot result: the song test") != report.end()) bootedAt = frame;
    }
    ASSERT_GE(bootedAt, 0) << run.FirstException();
    // Checked in the same frame the result line was found; one more wait here could let the song
    // begin.
    EXPECT_TRUE(SongPlays().empty()) << "nothing sings before its 0.1 s";
    run.Frames(12);
    ASSERT_NE(boot->band.Get(), nullptr);
    const auto& slots = boot->band.Get()->Slots();
    // An ASSERT, since the loop below indexes four slots.
    ASSERT_EQ(slots.size(), 4u);
    const std::vector<std::string> lineup{"red", "green", "blue", "yellow"};
    // Position counts: slot 0 has to hold "red", slot 1 "green" and so on, each with its skeleton
    // made.
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_NE(slots[i], nullptr) << i;
        EXPECT_EQ(slots[i]->SingerId(), lineup[i]);
        EXPECT_NE(slots[i]->Spine(), nullptr) << lineup[i];
    }
    const std::map<std::string, int> plays = SongPlays();
    std::set<std::string> names;
    for (const auto& [clip, frame] : plays) names.insert(clip);
    EXPECT_EQ(names, kTitleClips);
    // Equal frames collapse in the set, so five clips started together leave one entry; a single
    // late voice would make it two.
    std::set<int> frames;
    for (const auto& [clip, frame] : plays) frames.insert(frame);
    EXPECT_EQ(frames.size(), 1u) << "every voice starts in the same frame";
    EXPECT_TRUE(boot->band.Get()->AnySinging());
}

TEST(BandBoot, TheTitleScreenPortsDropTheDefaultBandInSingingTheTitleSong) {
    TempFolder prefs{"band-title"};
    GameRun run(prefs.path);
    // The services are static. Emptying them first means that whatever is found afterwards was put
    // there by InstallBand.
    menus::MenuServices::Current() = {};
    Fablewick::Band::InstallBand();
    const menus::MenuServices& menu = menus::MenuServices::Current();
    ASSERT_NE(menu.singingBand, nullptr);
    ASSERT_NE(menu.bandDatabases, nullptr);
    ASSERT_NE(leveldialogs::EndLevelServices::Current().band, nullptr);
    EXPECT_EQ(menu.bandDatabases->TitleMultiTrack(), "Music/TitleSong");
    EXPECT_EQ(menu.bandDatabases->GetMissingBandMember(), "Pink");

    // The singers and the track are set before the singing starts, and the song is already running
    // when the drop begins, because the landings are measured against it.
    menu.singingBand->ConfigureSingers(false, std::nullopt);
    menu.singingBand->SetMultiTrack(menu.bandDatabases->TitleMultiTrack());
    menu.singingBand->PrepareForDrop(900.0f);
    menu.singingBand->StartSinging(false);
    // In the Manual bucket the fiber moves only when stepped by hand, which the loop does once per
    // engine step to keep the drop and the song in time.
    Fibers::Fiber drop(menu.singingBand->AnimateDropFromAbove(), Fibers::FiberBucket::Manual);
    int frames = 0;
    // Step returns false once the drop is finished. The limit of 600 ends the loop if it never is,
    // and the check below then fails.
    while (drop.Step() && frames < 600) {
        run.engine.Step();
        ++frames;
    }
    EXPECT_LT(frames, 600) << "the drop ends once every cat has landed";
    // The bass comes in last, 0.9 s into the song, and its cat lands after that.
    EXPECT_GT(static_cast<float>(frames) * run.engine.time().defaultDeltaTime, 0.9f);
    std::set<std::string> names;
    for (const auto& [clip, frame] : SongPlays()) names.insert(clip);
    EXPECT_EQ(names, kTitleClips);
    // The band's templates build whole in the composed game's class table, audio sources included.
    EXPECT_EQ(LoggedErrors(run), "");

    // The result screen sings a victory song with the same band.
    auto& end = *leveldialogs::EndLevelServices::Current().band;
    EXPECT_EQ(end.DefaultBand(), (std::vector<std::string>{"red", "green", "blue", "yellow"}));
    // Clears the static services, so that this run's band is not left in them for the next test.
    menus::MenuServices::Current() = {};
}

TEST(BandBoot, TheOneBandStandsOnTheScreenThatShowsItDrawnWithItAndIsPutAwayBetween) {
    TempFolder prefs{"band-stand"};
    GameRun run(prefs.path);
    menus::MenuServices::Current() = {};
    leveldialogs::EndLevelServices::Set(std::make_shared<leveldialogs::EndLevelServices>());
    Fablewick::Band::InstallBand();
    // Two interfaces of the same name from different namespaces, one for the title screen and one
    // for the result screen. The test shows that a single band answers behind both.
    menus::ISingingBand& title = *menus::MenuServices::Current().singingBand;
    leveldialogs::ISingingBand& result = *leveldialogs::EndLevelServices::Current().band;
    // Given to both anchors; the cats are checked for it below, as they have to take the layer of
    // the anchor they stand under.
    constexpr int kScreenLayer = 20;
    engine::GameObject* titleAnchor = run.engine.CreateGameObject("TitleBand");
    engine::GameObject* resultAnchor = run.engine.CreateGameObject("ResultBand");
    for (engine::GameObject* anchor : {titleAnchor, resultAnchor}) anchor->SetLayer(kScreenLayer);

    // The place is chosen before the singers are configured, and the band then turns up under this
    // anchor.
    title.StandAt(titleAnchor->transform());
    title.ConfigureSingers(false, std::nullopt);
    title.SetMultiTrack(menus::MenuServices::Current().bandDatabases->TitleMultiTrack());
    title.StartSinging(false);
    std::vector<band::SingingBand*> bands = run.engine.FindObjectsOfType<band::SingingBand>();
    ASSERT_EQ(bands.size(), 1u);
    // Kept for the rest of the test, to recognise the same object after it has been put away and
    // brought out again.
    band::SingingBand* made = bands.front();
    EXPECT_EQ(made->transform()->parent(), titleAnchor->transform());
    EXPECT_TRUE(made->gameObject()->activeInHierarchy());
    // The meshes are looked at only after two frames have run, which gives the skeletons time to
    // build them.
    run.Frames(2);
    // Each cat is drawn by the screen's camera: its quads are built and it has the screen's layer.
    for (band::SingingCharacter* cat : made->Slots()) {
        ASSERT_NE(cat, nullptr);
        ASSERT_NE(cat->Spine(), nullptr) << cat->SingerId();
        auto* filter = cat->Spine()->GetComponent<engine::MeshFilter>();
        ASSERT_NE(filter, nullptr) << cat->SingerId();
        ASSERT_NE(filter->sharedMesh(), nullptr) << cat->SingerId();
        EXPECT_GT(filter->sharedMesh()->vertexCount(), 0) << cat->SingerId();
        EXPECT_EQ(filter->gameObject()->layer(), kScreenLayer) << cat->SingerId();
    }

    // A null place detaches and hides the band but does not destroy it, so the pointer kept above
    // is still used below.
    title.StandAt(nullptr);
    EXPECT_EQ(made->transform()->parent(), nullptr);
    // With no parent left, the band's own active flag is what keeps it hidden.
    EXPECT_FALSE(made->gameObject()->activeSelf()) << "put away, it is not drawn over the next screen";

    result.StandAt(resultAnchor->transform());
    result.Configure({"red", "green"}, false);
    // A second band made for the result screen would appear here as another entry. Configuring two
    // singers instead of four must also keep the same object.
    EXPECT_EQ(run.engine.FindObjectsOfType<band::SingingBand>(), std::vector<band::SingingBand*>{made}) << "the same band";
    EXPECT_EQ(made->transform()->parent(), resultAnchor->transform());
    EXPECT_TRUE(made->gameObject()->activeInHierarchy());
    EXPECT_EQ(LoggedErrors(run), "");
    menus::MenuServices::Current() = {};
}

}  // namespace
