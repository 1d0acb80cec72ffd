// A headless engine with the band's classes, the game's data, and a band of four slots built in
// code: each slot a host whose instance is a singing character with a squash pivot, a drop pivot
// and a shadow.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/audio/AudioSource.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/audio/RegisterGameAudioTypes.h"
#include "game/audio/SoundAssets.h"
#include "game/audio/band/RegisterBandTypes.h"
#include "game/audio/band/SingerDatabase.h"
#include "game/audio/band/SingingBand.h"
#include "game/audio/band/SingingCharacter.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace band::testing {

// `seconds` of a loud one-channel tone at 1000 samples per second.
inline std::shared_ptr<engine::AudioClip> Tone(std::string name, float seconds = 2.0f) {
    // Rounded rather than truncated, because seconds times 1000 need not come out exact in float;
    // the default 2.0 gives 2000 samples.
    const int samples = static_cast<int>(std::lround(seconds * 1000.0f));
    std::vector<float> data(static_cast<std::size_t>(samples));
    // The sine repeats every 32 samples (128 / 4), about 31 Hz at this rate, so a stretch longer
    // than one cycle swings close to -1 and 1 and gives a level meter something strong to measure.
    for (int i = 0; i < samples; ++i) data[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * 4.0 * i / 128.0));
    return std::make_shared<engine::AudioClip>(std::move(name), 1000, 1, std::move(data));
}

// A song with a part for each given voice type (others missing), starting at the given times.
inline std::shared_ptr<MultiTrack> Song(const std::vector<std::pair<VoiceType, float>>& parts) {
    auto song = std::make_shared<MultiTrack>();
    song->id = "test";
    // Sized for the full range of voice types before filling, because a part is stored at its
    // type's index. A type the caller leaves out stays empty at that index, and a type given twice
    // keeps the last entry.
    song->voices.resize(kVoiceTypeCount);
    for (auto [type, start] : parts)
        song->voices[static_cast<std::size_t>(type)] = MultiTrack::Voice{Tone("voice" + std::to_string(static_cast<int>(type))), start};
    song->backgroundAudio = Tone("background");
    return song;
}

// GoogleTest builds a new fixture object for each test, so the engine and its scene start fresh.
// The singer database and the audio manager are reached through static instances instead, and a
// test sets them up by calling MakeBand or Audio.
class BandTest : public ::testing::Test {
protected:
    BandTest() {
        engine_.application().dataPath = BUBBLES_DATA_DIR;
        engine::RegisterRenderingComponents(engine_.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine_.registry());
        audio::RegisterGameAudioComponents(engine_.registry());
        effects::RegisterEffectComponents(engine_.registry());
        RegisterBandComponents(engine_.registry());
    }

    // Four slots, 100 wide each, singers preferring the given voices (ids "s0".."s3").
    SingingBand* MakeBand(const std::array<VoiceType, 4>& preferred) {
        // The database is installed before any character is built, since SetSinger at the end of
        // the loop uses the ids defined here.
        SingerDatabase database;
        for (int i = 0; i < 4; ++i) database.singers.push_back({"s" + std::to_string(i), "", "", preferred[static_cast<std::size_t>(i)]});
        database.defaultBand = {"s0", "s1", "s2", "s3"};
        SingerDatabase::SetInstance(database);

        engine::GameObject* root = engine_.CreateGameObject("Band");
        root->AddComponent<OmbrelUI::UIElement>()->SetSize(engine::Vector2(400.0f, 150.0f));
        root->AddComponent<OmbrelUI::UIGridLayout>();
        SingingBand* made = root->AddComponent<SingingBand>();
        for (int i = 0; i < 4; ++i) {
            const std::string name = "Slot" + std::to_string(i);
            engine::GameObject* host = engine_.CreateGameObject(name);
            host->transform()->SetParent(root->transform(), false);
            // Slots sit at x = 0, 100, 200 and 300, which fills the root's width of 400.
            host->transform()->SetLocalPosition(engine::Vector3(100.0f * static_cast<float>(i), 0.0f, 0.0f));
            host->AddComponent<OmbrelUI::UIElement>()->SetSize(engine::Vector2(100.0f, 150.0f));
            auto* instantiator = host->AddComponent<OmbrelUI::Instantiator>();
            // The tree is Cat > Drop > Squash, with Shadow directly under Cat. Moving the cat
            // carries all of them, while scaling the drop pivot deforms the squash pivot below it
            // and leaves the shadow alone.
            engine::GameObject* cat = engine_.CreateGameObject("Cat");
            cat->transform()->SetParent(host->transform(), false);
            engine::GameObject* drop = engine_.CreateGameObject("Drop");
            drop->transform()->SetParent(cat->transform(), false);
            engine::GameObject* squash = engine_.CreateGameObject("Squash");
            squash->transform()->SetParent(drop->transform(), false);
            engine::GameObject* shadow = engine_.CreateGameObject("Shadow");
            shadow->transform()->SetParent(cat->transform(), false);
            shadow->AddComponent<OmbrelUI::UISprite>();
            auto* character = cat->AddComponent<SingingCharacter>();
            // Paths are relative to the cat, so the squash pivot has to be named through its
            // parent. Changing the tree above means changing these strings too.
            character->dropPivotPath = "Drop";
            character->squashStretchPivotPath = "Drop/Squash";
            character->shadowPath = "Shadow";
            instantiator->instance = cat;
            // Pushed in loop order, so index i in the band's slots is the host "Slot" + i and
            // starts with singer "s" + i. The tests rely on that match.
            made->slotInstantiatorPaths.push_back(name);
            character->SetSinger("s" + std::to_string(i));
        }
        return made;
    }

    // Creates the manager on the first call and keeps it for the rest of the test; later calls
    // only set the two switches.
    audio::AudioManager& Audio(bool sfx, bool music) {
        if (!manager_) manager_ = audio::AudioManager::CreateInstance();
        audio::AudioManager::Instance()->SetSoundEffectsActive(sfx);
        audio::AudioManager::Instance()->SetMusicActive(music);
        return *audio::AudioManager::Instance();
    }

    // Declared before the manager so that it is destroyed after it: the fixture lets go of the
    // manager while the engine still exists.
    engine::Engine engine_;
    std::shared_ptr<audio::IAudioManager> manager_;
};

}  // namespace band::testing
