// The game's extension of the daily quest map: the coin counter over the map while it is shown,
// and coins flown into that counter. The map's close button stays visible whatever it asks.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/sidefeatures/dailyquest/views/DailyQuestSagaView.h"

#include <string_view>

namespace widgets {
class CurrencyOverlay;
}

namespace VantrelModules::DailyQuest {

// On the map's own object. The counter is the view manager's currency overlay, taken when the map
// is about to appear and given back when it has disappeared, so a view below gets it back.
class DailyQuestViewExtension final : public engine::Behaviour, public engine::MessageReceiver, public IDailyQuestSagaViewExtension {
public:
    static constexpr std::string_view ClassName = "DailyQuestViewExtension";
    static constexpr int kVisibleFriendCoins = 1;
    static constexpr float kFriendCoinsSeconds = 0.7f;

    DailyQuestViewExtension();

    void UpdateCloseButtonVisibility(bool isVisible) override;
    // One coin whatever the amount; nothing while the map holds no counter.
    void AnimateCoinsForFriend(engine::Vector3 fromWorldPos, int amount) override;

    DailyQuestSagaView* View() const { return view.Get(); }
    // The overlay held while the map is shown; none before it appears, after it has gone, or when
    // the game has no currency overlay.
    widgets::CurrencyOverlay* CurrencyOverlay() const { return currencyOverlay.Get(); }

protected:
    void Awake() override;

private:
    void ObtainOverlay();
    void ReleaseOverlay();

    engine::Ref<DailyQuestSagaView> view;
    engine::Ref<widgets::CurrencyOverlay> currencyOverlay;
};

}  // namespace VantrelModules::DailyQuest
