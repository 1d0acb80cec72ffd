// The module's side of the offer's screen: what one tier widget shows, the chest setup, the faces
// of the game's view, tier widgets and row animator, the timings of the row's slide, and the
// widget controller that fills the row, claims the front tier and slides the row along.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/store/endlessoffer/model/EndlessOfferSystemBuilder.h"

namespace VantrelModules::EndlessOffer {

struct EndlessOfferWidgetDTO {
    std::string ChestName;  // the chest object's name; empty for no chest
    std::string SkinName;
    std::int32_t WidgetIndex = 0;  // 0 = front
    std::string PriceTxt;
    EndlessOfferTierData WidgetData;
};

struct EndlessOfferChestData {
    std::int32_t tier = 0;  // the number a tier's "rewardChest" names
    std::string assetName;
    std::string skinName;
};

// The "EndlessOfferChestSetup" resource.
struct EndlessOfferChestSetup {
    std::vector<EndlessOfferChestData> entries;
    // std::logic_error "Cannot find chest entry for chest: N in EndlessOfferChestSetup" for a
    // number without an entry: a content error.
    const EndlessOfferChestData& Find(std::int32_t chest) const;
};

// A press of the front widget's claim button: where its rewards fly from, and what it shows.
struct EndlessOfferClaimRequest {
    std::vector<engine::Vector3> positions;
    EndlessOfferWidgetDTO dto;
};

class IEndlessOfferTierWidget {
public:
    virtual ~IEndlessOfferTierWidget() = default;
    virtual engine::EventView<const EndlessOfferClaimRequest&> OnWidgetButtonClicked() = 0;
    virtual engine::EventView<const EndlessOfferWidgetDTO&> OnTooltipShown() = 0;
    virtual void InitializeWidget(const EndlessOfferWidgetDTO& dto) = 0;
    virtual void UpdateIndex(std::int32_t index) = 0;
    virtual void RefreshBuyButton() = 0;
    virtual void UnlockAnimation() = 0;
    virtual void EnablePressing() = 0;
    virtual void OpenChest() = 0;
    virtual void Dismiss() = 0;
    virtual void RefreshSkin() = 0;
    virtual void RefreshShimmers() = 0;
    // Past the end of a chain without looping tiers: the widget has no tier to show.
    virtual void Hide() = 0;
};

// Shares the row with the view: front first, its order changed by MoveWidgets.
class IEndlessOfferWidgetsAnimator {
public:
    virtual ~IEndlessOfferWidgetsAnimator() = default;
    // Raised as each move ends, with the place the moved widget reached.
    virtual engine::EventView<std::int32_t> OnAnimationStepFinished() = 0;
    // Slides every widget one place forward and the front one to the back.
    [[nodiscard]] virtual Fibers::Coroutine MoveWidgets() = 0;
    // Ends once no earlier slide still runs.
    [[nodiscard]] virtual Fibers::Coroutine WaitForAnimation() = 0;
    // The claim button's fade-out, then the front widget's own fade started, then the pause
    // before the slide; the front widget's chest and claim button reset.
    [[nodiscard]] virtual Fibers::Coroutine FadeFrontWidget() = 0;
};

class IEndlessOfferView {
public:
    virtual ~IEndlessOfferView() = default;
    virtual engine::EventView<> OnDismissButtonClicked() = 0;
    virtual void SetTime(const std::string& text) = 0;
    virtual IEndlessOfferWidgetsAnimator& GetWidgetsAnimation() = 0;
    // The row, front first.
    virtual std::vector<IEndlessOfferTierWidget*>& GetWidgets() = 0;
};

// Turns the UI's input off and on around the reward sequence.
// Port: filled by game/boot/economy/EndlessOfferAdapters.h (UICameraInput); stand-in:
// tests/game/store/endlessoffer/ScreenTests.cpp (RecordingInput).
class IEndlessOfferInput {
public:
    virtual ~IEndlessOfferInput() = default;
    virtual void SetUIInput(bool enabled) = 0;
};

// When each widget of a row of `widgets` starts to slide after the moves begin: the front one
// (to its fade-out target) and the second at once, each further one `duration` −
// `delayBetweenMovements` after the one before, so consecutive moves overlap by
// `delayBetweenMovements`.
std::vector<float> EndlessOfferMoveDelays(std::int32_t widgets, float duration, float delayBetweenMovements);

// Lifetime: the reward sequence runs on its own fiber, ended with the controller or at the
// view's dismissal; the view and its widgets outlive the controller.
class EndlessOfferWidgetController final {
public:
    struct Parts {
        std::shared_ptr<IEndlessOffer> offer;
        std::shared_ptr<IEndlessOfferFeatureHandler> handler;
        std::shared_ptr<IEndlessOfferTierDataProvider> tierDataProvider;
        std::shared_ptr<IEndlessOfferPurchaser> purchaser;
        std::shared_ptr<IAnalyticsReporter> analytics;
        std::shared_ptr<IEndlessOfferRewardFlow> rewardFlow;
        std::shared_ptr<IEndlessOfferInput> input;
        EndlessOfferChestSetup chestSetup;
    };
    // std::invalid_argument naming the first missing part.
    explicit EndlessOfferWidgetController(Parts parts);
    ~EndlessOfferWidgetController();
    EndlessOfferWidgetController(const EndlessOfferWidgetController&) = delete;
    EndlessOfferWidgetController& operator=(const EndlessOfferWidgetController&) = delete;

    // Fills the row with the tiers from the progress on; a widget past the end of a chain without
    // looping tiers is hidden, and so is the back widget once a claim leaves no tier for it.
    void Init(IEndlessOfferView& view);
    bool IsClaiming() const { return claiming; }

private:
    EndlessOfferWidgetDTO MakeDTO(const EndlessOfferTierData& tier, std::int32_t index) const;
    void OnWidgetButtonClicked(IEndlessOfferTierWidget* widget, const EndlessOfferClaimRequest& request);
    void OnTooltipShown(const EndlessOfferWidgetDTO& dto);
    void OnAnimationStepFinished(std::int32_t index);
    static Fibers::Coroutine RunRewardFlow(EndlessOfferWidgetController* self, EndlessOfferClaimRequest request);

    Parts parts;
    IEndlessOfferView* view = nullptr;
    std::vector<engine::Subscription> subscriptions;
    bool claiming = false;
    Fibers::Fiber fiber;
};

}  // namespace VantrelModules::EndlessOffer
