/*
 * Gives event levels an end step that passes one frame and sets no action, and a title built from
 * a translated text and the event's level number.
 */
#include "game/mapevents/base/EventPlayFlowContext.h"

#include "services/localisation/L.h"

namespace VantrelModules::MapEvents {

Fibers::Coroutine EventPlayFlowContext::ShowVictoryScreenAndChooseAction(std::shared_ptr<PuzzleCore::LevelPlaying::ILevelAttempt>,
                                                                         Fibers::EnumeratorResult<PuzzleCore::LevelPlaying::PostLevelPlayedAction>) {
    co_yield nullptr;
}

std::string EventPlayFlowContext::GetLevelDescriptionForEndUser() const {
    std::string text = Localization::L::Get("Level {0}");
    const std::string number = std::to_string(DescriptionNumber());
    // The search resumes behind the inserted digits, so inserted text is not scanned again: with
    // 12, "Level {0}" becomes "Level 12".
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size())) text.replace(at, 3, number);
    return text;
}

}  // namespace VantrelModules::MapEvents
