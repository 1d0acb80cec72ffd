/*
 * Decides whether a failed level gets the special continue, from the live config section, the
 * session's state, a flag stored on the device and a random draw. The cheap refusals come first;
 * the flag then splits the first qualifying offer, which is certain, from later ones, which depend
 * on chance. Asking the question changes state, so it should be asked once per offer.
 */
#include "game/flow/continues/SpecialContinueQuerier.h"

#include "game/board/session/LevelSession.h"
#include "game/levels/assets/LevelAsset.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/util/random/IRandom.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

bool DevicePrefFlags::GetBool(const std::string& name, bool defaultValue) const { return ::VantrelPrefStore::GetBool(name, defaultValue); }

void DevicePrefFlags::SetBool(const std::string& name, bool value) {
    ::VantrelPrefStore::SetBool(name, value);
    ::VantrelPrefStore::Save();
}

SpecialContinueQuerier::SpecialContinueQuerier(
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<SpecialContinueOfferConfig>> config, std::shared_ptr<IDeviceFlags> flags,
    std::shared_ptr<Random::IRandom> random)
    : config_(std::move(config)), flags_(std::move(flags)), random_(std::move(random)) {
    if (!flags_ || !random_) throw std::invalid_argument("SpecialContinueQuerier needs the device flags and a random source");
}

// Read anew on each call and never cached, so one full decision can read the section three times.
// A missing getter or section gives zeros, which count as disabled.
SpecialContinueOfferConfig SpecialContinueQuerier::Config() const {
    if (!config_) return {};
    const std::shared_ptr<SpecialContinueOfferConfig> section = config_->Get();
    return section ? *section : SpecialContinueOfferConfig{};
}

bool SpecialContinueQuerier::IsEndlessChallengeLevel(const board::LevelSession& session) {
    return dynamic_cast<const levels::EndlessLevel*>(session.LevelAssetOfSession()) != nullptr;
}

bool SpecialContinueQuerier::LevelIsCompleted(const board::LevelSession& session) { return session.Level().IsCompleted(); }

bool SpecialContinueQuerier::IsDistressed(board::LevelSession& session) const {
    // Reaching the threshold is enough: with 3 configured, the third failure in a row qualifies.
    return session.GetContinuousFailsForThisLevel() >= Config().NeedToFailXTimes;
}

bool SpecialContinueQuerier::WasSpecialContinueOfferShown() const { return flags_->GetBool(kOfferDidShowKey, false); }

void SpecialContinueQuerier::SetSpecialContinueOfferShown() { flags_->SetBool(kOfferDidShowKey, true); }

bool SpecialContinueQuerier::ShouldShowSpecialContinueForSession(board::LevelSession& session) {
    if (IsDisabled()) return false;
    if (IsEndlessChallengeLevel(session)) return false;
    if (LevelIsCompleted(session)) return false;
    if (!IsDistressed(session)) return false;
    if (!WasSpecialContinueOfferShown()) {
        // Stored before the answer is returned, so a second call already takes the random path.
        SetSpecialContinueOfferShown();
        return true;
    }
    // The clamp keeps percentages outside 0 to 100 usable. A value of 25 gives 0.25: a draw of
    // 0.10 wins, and one of exactly 0.25 loses.
    const float chance = std::clamp(static_cast<float>(GetSpecialContinueProbability()) / 100.0f, 0.0f, 1.0f);
    return random_->GetNextFloat() < chance;
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
