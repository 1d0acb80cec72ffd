/*
 * Wires the tournament's screens to their templates. On Awake a view finds, by child name, the
 * parts that the template left unset, and routes its button clicks through named messages to
 * handlers that raise its events. Data arrives afterwards through the initialise calls. The reward
 * view hands rank and items to its extension, whose Initialize has to run before AnimateRewards,
 * because the rank kept there selects both the text and the gift tier. The presenter of the gift
 * comes from the run's shared services.
 */
#include "game/tournaments/star/views/StarTournamentViews.h"

#include <utility>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetJson.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/tournaments/star/views/ViewText.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::StarTournament {

namespace tp = widgets::template_parts;
using Localization::L;

// The holder belongs to the engine run, and its pointers start out null, so a reader has to test
// them before use, as AnimateRewards does with the presenter.
StarTournamentViewServices& StarTournamentViewServices::Current() { return engine::Engine::Current().RunState<StarTournamentViewServices>(); }

// ---- Start view

void StarTournamentStartView::Awake() {
    UIView::Awake();
    tp::FillIn(timerLabel, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Timer"));
    // The click travels in two halves: the button sends this message name to the view's object,
    // and OnMessage receives it. The two strings must stay equal or the click reaches no handler.
    tp::Bind(*this, "CloseButton", gameObject(), "OnCloseClicked");
    OnMessage<OmbrelUI::UIEvent>("OnCloseClicked", [this](const OmbrelUI::UIEvent&) { OnCloseClicked(); });
}

void StarTournamentStartView::SetTimerText(const std::string& text) { tp::SetText(timerLabel, text); }

// ---- Ended view

void StarTournamentEndedView::Awake() {
    UIView::Awake();
    // These are plain objects, not components, so the rule that a reference set on the template
    // wins is written out by hand.
    if (!endedDescription) endedDescription = tp::Child(*this, "EndedDescription");
    if (!previousEndedDescription) previousEndedDescription = tp::Child(*this, "PreviousEndedDescription");
    tp::Bind(*this, "CloseButton", gameObject(), "OnCloseClicked");
    tp::Bind(*this, "OkButton", gameObject(), "OnOkClicked");
    OnMessage<OmbrelUI::UIEvent>("OnCloseClicked", [this](const OmbrelUI::UIEvent&) { OnCloseClicked(); });
    OnMessage<OmbrelUI::UIEvent>("OnOkClicked", [this](const OmbrelUI::UIEvent&) { OnOkClicked(); });
}

// The two descriptions get opposite states, so one shows at a time: true shows the current text
// and hides the previous one. A part that the template lacks is skipped.
void StarTournamentEndedView::Initialize(bool currentFeature) {
    if (engine::GameObject* current = endedDescription.Get()) current->SetActive(currentFeature);
    if (engine::GameObject* previous = previousEndedDescription.Get()) previous->SetActive(!currentFeature);
}

// ---- Reward view

void StarTournamentRewardView::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "rankText", &StarTournamentRewardView::rankText);
}

void StarTournamentRewardView::Awake() {
    UIView::Awake();
    tp::FillIn(descriptionLabel, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    tp::Bind(*this, "ClaimButton", gameObject(), "OnClaimClicked");
    OnMessage<OmbrelUI::UIEvent>("OnClaimClicked", [this](const OmbrelUI::UIEvent&) { OnClaimClicked(); });
}

void StarTournamentRewardView::Initialize(int rank) {
    // The text is looked up before the number goes in, so one localisation key serves all ranks. A
    // template that replaces rankText has to keep "{0}", or the rank is not shown.
    tp::SetText(descriptionLabel, WithNumber(L::Get(rankText), rank));
    if (IStarTournamentRewardViewExtension* extension = Extension()) extension->Initialize(rank);
}

Fibers::Coroutine StarTournamentRewardView::AnimateRewards(std::vector<ItemAmount> rewards) {
    if (IStarTournamentRewardViewExtension* extension = Extension()) {
        auto animation = extension->AnimateRewards(std::move(rewards));
        co_yield std::move(animation);
    }
}

void StarTournamentRewardViewExtension::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // A setter is used because the raw list must pass through NamesOf. Entries that are not text
    // drop out and later names move up: "a", 5, "b" gives "b" to rank 2.
    registry.RegisterSetter<StarTournamentRewardViewExtension, engine::AssetValue>(
        className, "prizeTextureNames", [](StarTournamentRewardViewExtension& extension, const engine::AssetValue& value) {
            extension.prizeTextureNames = NamesOf(value);
        });
}

void StarTournamentRewardViewExtension::Awake() { tp::FillIn(trophyIcon, tp::ChildComponent<OmbrelUI::UIResourceQuad>(*this, "TrophyIcon")); }

void StarTournamentRewardViewExtension::Initialize(int rankValue) {
    // Stored before the early return, so the gift still has its rank when there is no trophy to
    // show.
    rank = rankValue;
    if (prizeTextureNames.empty() || !trophyIcon) return;
    // Ranks count from 1 and the list from 0. With three names, rank 2 takes index 1, while ranks
    // 0 and 7 fall back to index 0. Testing for 1 first keeps a negative rank from turning into a
    // huge unsigned value.
    const bool listed = rank >= 1 && static_cast<std::size_t>(rank) <= prizeTextureNames.size();
    trophyIcon->SetTextureResource(prizeTextureNames[listed ? static_cast<std::size_t>(rank - 1) : 0]);
}

rewards::GiftRewardTier StarTournamentRewardViewExtension::TierOf(int rank) {
    return rank == 1 ? rewards::GiftRewardTier::GOLD : rank == 2 ? rewards::GiftRewardTier::SILVER : rewards::GiftRewardTier::BRONZE;
}

Fibers::Coroutine StarTournamentRewardViewExtension::AnimateRewards(std::vector<ItemAmount> items) {
    // The reward flow granted the items already: this only presents them.
    const std::shared_ptr<IStarTournamentPresents> presents = StarTournamentViewServices::Current().presents;
    // The local shared pointer keeps the presenter alive while this coroutine is suspended, even
    // if the holder's pointer is replaced meanwhile.
    if (!presents) co_return;
    // The values go in by position, so they must follow the order of Present's fields; the false
    // is tapToOpen.
    IStarTournamentPresents::Present present{std::move(items), L::Get("Star Tournament"),
                                             WithNumber(L::Get("You achieved rank {0} in the Star Tournament!"), rank), false, TierOf(rank),
                                             rewards::RewardContainerType::GIFT};
    auto shown = presents->ShowGranted(std::move(present));
    co_yield std::move(shown);
}

// ---- Star

void StarTournamentStar::Awake() {
    tp::FillIn(normalStar, tp::ChildComponent<OmbrelUI::UISprite>(*this, "NormalStar"));
    tp::FillIn(hardStar, tp::ChildComponent<OmbrelUI::UISprite>(*this, "HardStar"));
}

void StarTournamentStar::Initialize(bool isHard) {
    if (OmbrelUI::UISprite* hard = hardStar.Get()) hard->gameObject()->SetActive(isHard);
    if (OmbrelUI::UISprite* normal = normalStar.Get()) normal->gameObject()->SetActive(!isHard);
}

}  // namespace VantrelModules::StarTournament
