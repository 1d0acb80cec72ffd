/*
 * Answers the hot streak manager's requests from a config getter and a view port, either of which
 * may be null. Each request reads the section again and returns a copy, so no settings are cached
 * here.
 */
#include "game/mapevents/hotstreak/HotStreakProvider.h"

#include "runtime/config/configuration/ConfigGetter.h"
#include "services/localisation/L.h"

namespace VantrelModules::PuzzleGame::HotStreak {

namespace {

// Being a free coroutine with its own shared pointer, it keeps the views alive through the wait
// even if the provider goes first.
Fibers::Coroutine ShowAndWait(std::shared_ptr<IHotStreakViews> views) {
    if (!views) co_return;
    auto shown = views->ShowProgressView();
    co_yield std::move(shown);
}

}  // namespace

HotStreakProvider::HotStreakProvider(std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<HotStreakConfig>> config,
                                     std::shared_ptr<IHotStreakViews> views)
    : config_(std::move(config)), views_(std::move(views)) {}

HotStreakConfig HotStreakProvider::Config() {
    const std::shared_ptr<HotStreakConfig> section = config_ ? config_->Get() : nullptr;
    return section ? *section : HotStreakConfig();
}

std::string HotStreakProvider::GetTextForNotification(const runtime::util::TimeSpan& timeSpan,
                                                      const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) {
    std::string text = Localization::L::Get("Only {0} hours left till Hot Streaks fizzles out!");
    const std::string hours = std::to_string(static_cast<long long>(timeSpan.TotalHours()));
    // The search resumes behind the inserted digits, so every {0} in a translation is replaced; 90
    // minutes left inserts 1.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + hours.size())) text.replace(at, 3, hours);
    return text;
}

Fibers::Coroutine HotStreakProvider::ShowProgressViewAndWait() { return ShowAndWait(views_); }

}  // namespace VantrelModules::PuzzleGame::HotStreak
