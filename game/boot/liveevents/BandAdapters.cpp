/*
 * Puts one singing band behind the ports of both the title and the result screen. The adapters
 * share a single SceneBand, which makes the band object when a call first needs it and reads the
 * song database once. Songs come from that database, while line-ups and the missing member come
 * from the singer database's singleton. If the band cannot be made, the calls that need it do
 * nothing.
 */
#include "game/boot/liveevents/BandAdapters.h"

#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/audio/band/MultiTrack.h"
#include "game/audio/band/SingerDatabase.h"
#include "game/audio/band/SingingBand.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "runtime/util/collections/CollectionExtensions.h"

namespace Fablewick::Band {

// Each reader of database_ calls this first, which is what makes dereferencing the optional valid.
// Later calls return at once, so the asset is read a single time.
void SceneBand::LoadDatabase() {
    if (database_) return;
    database_ = board::LoadTuningAsset<board::MultiTrackDatabase>(engine::Engine::Current().application().dataPath).asset;
}

// Returns the band already held, or makes one. band_ is set only at the very end, so after a
// failure the next call tries again.
band::SingingBand* SceneBand::Get() {
    if (band::SingingBand* alive = band_.Get()) return alive;
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* made = engine.Instantiate(kTemplate);
    band::SingingBand* found = made ? made->GetComponent<band::SingingBand>() : nullptr;
    if (!found) {
        // An object without the band component is destroyed, so repeated tries do not pile up
        // useless copies in the scene.
        if (made) engine.Destroy(made);
        return nullptr;
    }
    // One band for the run: the title and result screens take turns with it.
    engine.DontDestroyOnLoad(made);
    // The band needs its low and high parts from the database before anyone receives it.
    LoadDatabase();
    found->lowBand = database_->lowBand;
    found->highBand = database_->highBand;
    band_ = found;
    return found;
}

// The reference points into database_, which is not loaded again, so it holds as long as this
// object does. No band is made for it.
const std::string& SceneBand::TitleSong() {
    LoadDatabase();
    return database_->title;
}

std::string SceneBand::RandomVictorySong() {
    LoadDatabase();
    return database_->GetRandomVictorySong(runtime::util::CollectionExtensions::DefaultRandom());
}

void SceneBand::SetSong(const std::string& resourcePath) {
    band::SingingBand* b = Get();
    if (!b) return;
    // A song that cannot be read leaves the band silent rather than singing the last one.
    std::shared_ptr<band::MultiTrack> song = band::LoadMultiTrack(resourcePath);
    b->SetMultiTrack(song ? song : std::make_shared<band::MultiTrack>());
}

void SceneBand::StandAt(engine::Transform* anchor) {
    band::SingingBand* b = Get();
    if (!b) return;
    engine::Transform* t = b->transform();
    t->SetParent(anchor, false);
    // Put away, it is neither drawn over whatever shows next nor heard.
    b->gameObject()->SetActive(anchor != nullptr);
    // With no anchor there is no layer to copy, and the position can wait: the next anchor resets
    // it.
    if (!anchor) return;
    // Set on every move, so an offset left over from one screen does not carry over to the next.
    t->SetLocalPosition(engine::Vector3(0, 0, 0));
    // Drawn by the camera that draws the screen.
    b->gameObject()->SetLayerRecursively(anchor->gameObject()->layer());
}

void TitleScreenBand::ConfigureSingers(bool randomize, const std::optional<std::vector<std::string>>& lineUp) {
    if (band::SingingBand* b = band_->Get()) b->ConfigureSingers(randomize, lineUp);
}

void TitleScreenBand::SetMultiTrack(const std::string& multiTrack) { band_->SetSong(multiTrack); }

void TitleScreenBand::PrepareForDrop(float height) {
    if (band::SingingBand* b = band_->Get()) b->PrepareForDrop(height);
}

void TitleScreenBand::StartSinging(bool loop) {
    if (band::SingingBand* b = band_->Get()) b->StartSinging(loop);
}

// Hands on the band's own drop coroutine as its single step; without a band it finishes with no
// step at all.
Fibers::Coroutine TitleScreenBand::AnimateDropFromAbove() {
    band::SingingBand* b = band_->Get();
    if (!b) co_return;
    co_yield b->AnimateDropFromAbove();
}

std::string BandDatabases::GetMissingBandMember() const { return band::SingerDatabase::Instance().GetMissingBandMember(); }

std::vector<std::string> ResultScreenBand::DefaultBand() const { return band::SingerDatabase::Instance().GetDefaultBand(); }

// The two flags swap places here: the port takes the line-up first, the band takes randomise
// first. A line-up is passed in every case, even an empty one, whereas the title screen may pass
// none.
void ResultScreenBand::Configure(const std::vector<std::string>& lineUp, bool randomise) {
    if (band::SingingBand* b = band_->Get()) b->ConfigureSingers(randomise, lineUp);
}

void ResultScreenBand::StartSinging(bool loop) {
    if (band::SingingBand* b = band_->Get()) b->StartSinging(loop);
}

// Fills only the empty ports, so a band set earlier stays. Nothing is loaded or instantiated yet;
// that waits for the first call through a port.
void InstallBand() {
    auto shared = std::make_shared<SceneBand>();
    menus::MenuServices& menu = menus::MenuServices::Current();
    if (!menu.singingBand) menu.singingBand = std::make_shared<TitleScreenBand>(shared);
    if (!menu.bandDatabases) menu.bandDatabases = std::make_shared<BandDatabases>(shared);
    if (!leveldialogs::EndLevelServices::Current().band) {
        // The menu services are changed in place, but the end-level services are replaced as a
        // whole: copying the current ones first keeps everything else already set in them.
        auto endLevel = std::make_shared<leveldialogs::EndLevelServices>(leveldialogs::EndLevelServices::Current());
        endLevel->band = std::make_shared<ResultScreenBand>(shared);
        leveldialogs::EndLevelServices::Set(std::move(endLevel));
    }
}

}  // namespace Fablewick::Band
