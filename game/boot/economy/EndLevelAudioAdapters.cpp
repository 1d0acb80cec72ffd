/*
 * Resolves sound names to entries of the sound database and plays them through the shared
 * definition sounds; the music goes through the AudioManager instead. The sound calls pass through
 * Member, which loads the database when none was given and answers null for an unknown name, and
 * the caller then does nothing.
 */
#include "game/boot/economy/EndLevelAudioAdapters.h"

#include "engine/device/Application.h"
#include "game/audio/AudioManager.h"
#include "game/audio/client/GameSounds.h"
#include "game/board/setup/TuningAssetsJson.h"

namespace Fablewick::Economy {

void DatabaseEndLevelAudio::SilenceMusic() {
    if (audio::AudioManager* manager = audio::AudioManager::Instance()) manager->SetMusic(nullptr, true);
}

void DatabaseEndLevelAudio::PlaySound(const std::string& sound) {
    if (const board::SoundDefinitionRef* ref = Member(sound)) audio::DefinitionSounds().Play(*ref);
}

void DatabaseEndLevelAudio::RestartSequence(const std::string& sound) {
    if (const board::SoundDefinitionRef* ref = Member(sound)) audio::DefinitionSounds().ResetSequence(*ref);
}

void DatabaseEndLevelAudio::PlayNextInSequence(const std::string& sound) {
    if (const board::SoundDefinitionRef* ref = Member(sound)) audio::DefinitionSounds().PlaySequential(*ref);
}

// The result points into database_, which is filled at most once after construction, so it stays
// valid as long as this object.
const board::SoundDefinitionRef* DatabaseEndLevelAudio::Member(const std::string& name) {
    if (!database_)
        database_ = std::make_shared<board::SoundDatabase>(board::LoadTuningAsset<board::SoundDatabase>(engine::Application::dataPath()).asset);
    // The power cats' sets are not single sounds and answer to no name here.
#define END_LEVEL_SOUND_MEMBER(member) \
    if (name == #member) return &database_->member;
    // Each listed member becomes one comparison: "levelFailed" returns the address of
    // database_->levelFailed.
    BOARD_SOUND_EVENTS_BEFORE_POWERS(END_LEVEL_SOUND_MEMBER)
    BOARD_SOUND_EVENTS_AFTER_POWERS(END_LEVEL_SOUND_MEMBER)
#undef END_LEVEL_SOUND_MEMBER
    return nullptr;
}

}  // namespace Fablewick::Economy
