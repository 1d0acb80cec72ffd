// The singing band on the title and result screens: one band made from its template on first use
// and kept for the run, the songs from the song database, the singers from the singer database.
#pragma once

#include "engine/scene/Object.h"
#include "game/board/setup/TuningAssets.h"
#include "game/presentation/views/EndLevelServices.h"
#include "game/screens/menus/MenuServices.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace band {
class SingingBand;
}

namespace Fablewick::Band {

// Holds the run's band object; both screens' adapters share it.
class SceneBand {
public:
    static constexpr const char* kTemplate = "Band/SingingBand";
    // Made (and kept across scene loads) on first use; null when the template cannot be made.
    band::SingingBand* Get();
    // The song database's title song and bins.
    const std::string& TitleSong();
    std::string RandomVictorySong();
    void SetSong(const std::string& resourcePath);
    // Under a screen's anchor, drawn with it; null puts the band away until a screen wants it.
    void StandAt(engine::Transform* anchor);

private:
    void LoadDatabase();

    engine::Ref<band::SingingBand> band_;
    std::optional<board::MultiTrackDatabase> database_;
};

class TitleScreenBand final : public menus::ISingingBand {
public:
    explicit TitleScreenBand(std::shared_ptr<SceneBand> band) : band_(std::move(band)) {}
    void StandAt(engine::Transform* anchor) override { band_->StandAt(anchor); }
    void ConfigureSingers(bool randomize, const std::optional<std::vector<std::string>>& lineUp) override;
    void SetMultiTrack(const std::string& multiTrack) override;
    void PrepareForDrop(float height) override;
    void StartSinging(bool loop) override;
    [[nodiscard]] Fibers::Coroutine AnimateDropFromAbove() override;

private:
    std::shared_ptr<SceneBand> band_;
};

class BandDatabases final : public menus::IBandDatabases {
public:
    explicit BandDatabases(std::shared_ptr<SceneBand> band) : band_(std::move(band)) {}
    std::string TitleMultiTrack() const override { return band_->TitleSong(); }
    std::string GetMissingBandMember() const override;

private:
    std::shared_ptr<SceneBand> band_;
};

class ResultScreenBand final : public leveldialogs::ISingingBand {
public:
    explicit ResultScreenBand(std::shared_ptr<SceneBand> band) : band_(std::move(band)) {}
    std::vector<std::string> DefaultBand() const override;
    std::string RandomVictorySong() override { return band_->RandomVictorySong(); }
    void StandAt(engine::Transform* anchor) override { band_->StandAt(anchor); }
    void Configure(const std::vector<std::string>& lineUp, bool randomise) override;
    void SetSong(const std::string& song) override { band_->SetSong(song); }
    void StartSinging(bool loop) override;

private:
    std::shared_ptr<SceneBand> band_;
};

// Fills the title screen's and the result screen's band ports with the real band.
void InstallBand();

}  // namespace Fablewick::Band
