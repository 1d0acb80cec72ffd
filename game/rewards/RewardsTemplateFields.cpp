/*
 * Tells the component registry how to write template values into the rewards components. Each
 * field is registered as a class name, a field name and a setter; when a template value arrives,
 * the setter casts the component, finds the member, converts the value with the Reader for that
 * member's type and assigns it. Member serves fields directly on a component, and Within serves
 * those in a settings struct inside it. A setter returns false and changes nothing when the
 * component is of another class or the value does not convert.
 */
#include "game/rewards/RewardsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/rewards/animators/SagaRewardReceiverAnimator.h"
#include "game/rewards/animators/SagaRewardsInAnimator.h"
#include "game/rewards/gifts/BasicVisualGift.h"
#include "game/rewards/gifts/SagaVisualGiftExtension.h"
#include "game/rewards/presenter/SagaRewardsPresenter.h"
#include "game/rewards/view/SagaRewardView.h"
#include "game/screens/widgets/setup/AssetEncoders.h"

#include <optional>
#include <string>
#include <vector>

namespace VantrelModules::Rewards {

namespace {

// Converts a template value to V, or gives nullopt when it does not fit. This general case covers
// the types that the engine's own conversion handles; the specialisations below take curves and
// lists.
template <class V>
struct Reader {
    static std::optional<V> Read(const engine::AssetValue& value) { return engine::FieldValueAs<V>(value); }
};
// Curves go through the widgets' asset decoder instead of the engine's general conversion.
template <>
struct Reader<engine::AnimationCurve> {
    static std::optional<engine::AnimationCurve> Read(const engine::AssetValue& value) { return widgets::CurveFromAsset(value); }
};
// A list fits only when every entry does.
template <class E>
struct Reader<std::vector<E>> {
    static std::optional<std::vector<E>> Read(const engine::AssetValue& value) {
        const auto* entries = value.AsArray();
        // A value that is not an array is refused, but an empty array is accepted and gives an
        // empty list.
        if (!entries) return std::nullopt;
        std::vector<E> list;
        for (const engine::AssetValue& entry : *entries) {
            // Entries use the Reader of their own type, so a list of curves or a list of lists
            // works as well.
            std::optional<E> read = Reader<E>::Read(entry);
            // If the third of five entries fails, the two already read are discarded and the whole
            // field is refused.
            if (!read) return std::nullopt;
            list.push_back(std::move(*read));
        }
        return list;
    }
};

// Sets the value that `place` finds on the component, for fields inside a component's settings.
template <class C, class Place>
void Field(engine::ComponentRegistry& registry, std::string_view className, std::string name, Place place) {
    // The setter runs after this function has returned, so it holds its own copy of `place`.
    registry.RegisterField(className, std::move(name), [place](engine::Component& target, const engine::AssetValue& value) {
        auto* component = dynamic_cast<C*>(&target);
        if (!component) return false;
        // This must stay a reference: a copy would take the assignment below and leave the
        // component unchanged.
        auto& slot = place(*component);
        // The Reader is picked from the member's declared type, so a float member selects
        // Reader<float>. Changing a member's type therefore changes which template values it
        // accepts.
        auto read = Reader<std::remove_reference_t<decltype(slot)>>::Read(value);
        if (!read) return false;
        // Assigned only after a successful read, so a refused value leaves the member as it was.
        slot = std::move(*read);
        return true;
    });
}

// A registrar of the fields inside the settings that `access` finds on the component.
template <class C, class Access>
auto Within(engine::ComponentRegistry& registry, Access access) {
    // The registry is held by reference, so the returned registrar must be used while the registry
    // is alive. The setters it creates copy `access` and `member`, so they do not depend on the
    // registrar.
    return [&registry, access](std::string name, auto member) {
        // The `auto&` return type passes the member itself on to Field; plain `auto` would return
        // a copy.
        Field<C>(registry, C::ClassName, std::move(name), [access, member](C& component) -> auto& { return access(component).*member; });
    };
}

// Registers a field that sits directly on the component. V is deduced from the member pointer, so
// the call names no type.
template <class C, class V>
void Member(engine::ComponentRegistry& registry, std::string name, V C::*member) {
    Field<C>(registry, C::ClassName, std::move(name), [member](C& component) -> V& { return component.*member; });
}

// These fields live in the presenter's settings applier, not on the presenter, yet they are
// registered under the presenter's class name. Templates therefore write them as if they were its
// own.
void PresenterFields(engine::ComponentRegistry& registry) {
    auto parameter = Within<SagaRewardsPresenter>(registry, [](SagaRewardsPresenter& presenter) -> auto& { return presenter.settingsApplier.parameters; });
    using Parameters = rewards::SagaRewardsPresenterParameters;
    parameter("labelsAnimationDuration", &Parameters::labelsAnimationDuration);
    parameter("decorationAnimationDuration", &Parameters::decorationAnimationDuration);
    parameter("playButtonAnimationDuration", &Parameters::playButtonAnimationDuration);
    parameter("customTextAnimationDelay", &Parameters::customTextAnimationDelay);
    parameter("tapToOpenAnimationDelay", &Parameters::tapToOpenAnimationDelay);
    parameter("decorationsDelayAfterTitle", &Parameters::decorationsDelayAfterTitle);
    parameter("decorationsAnimationDelay", &Parameters::decorationsAnimationDelay);
    parameter("decorationsSpin", &Parameters::decorationsSpin);
    parameter("delayBetweenRewardsAnimations", &Parameters::delayBetweenRewardsAnimations);
    parameter("delayBetweenPresenterAndRewardsIn", &Parameters::delayBetweenPresenterAndRewardsIn);
    parameter("delayBetweenRewardsInAndFlyingAnimations", &Parameters::delayBetweenRewardsInAndFlyingAnimations);
    parameter("labelsAppearAnimationCurve", &Parameters::labelsAppearAnimationCurve);
    parameter("playButtonAppearAnimationCurve", &Parameters::playButtonAppearAnimationCurve);
    parameter("decorationsAppearAnimationCurve", &Parameters::decorationsAppearAnimationCurve);
    parameter("animateDecorationsInRandomOrder", &Parameters::animateDecorationsInRandomOrder);
}

// Registers the fields of both animators, the one that brings rewards in and the one that sends
// them to a receiver. Their values are direct members, so no settings accessor is needed.
void AnimatorFields(engine::ComponentRegistry& registry) {
    using In = SagaRewardsInAnimator;
    Member(registry, "flyingInDuration", &In::flyingInDuration);
    Member(registry, "bounceAnimationDuration", &In::bounceAnimationDuration);
    Member(registry, "rewardsMovementAnimationCurve", &In::rewardsMovementAnimationCurve);
    Member(registry, "iconFadeInAnimationCurve", &In::iconFadeInAnimationCurve);
    Member(registry, "labelFadeInAnimationCurve", &In::labelFadeInAnimationCurve);
    Member(registry, "bounceAnimationCurve", &In::bounceAnimationCurve);

    using Receiver = SagaRewardReceiverAnimator;
    Member(registry, "duration", &Receiver::duration);
    Member(registry, "maxVisualAnimatedItems", &Receiver::maxVisualAnimatedItems);
    Member(registry, "delayBetweenSprites", &Receiver::delayBetweenSprites);
    Member(registry, "receiverScaleMultiplier", &Receiver::receiverScaleMultiplier);
    Member(registry, "scaleRewardToReceiver", &Receiver::scaleRewardToReceiver);
    Member(registry, "preferredAmountsOnAnimatedItem", &Receiver::preferredAmountsOnAnimatedItem);
    Member(registry, "rewardEndEffect", &Receiver::rewardEndEffect);
    Member(registry, "rewardMovementAnimationCurve", &Receiver::rewardMovementAnimationCurve);
    Member(registry, "rewardSpriteFadeAnimationCurve", &Receiver::rewardSpriteFadeAnimationCurve);
    Member(registry, "rewardLabelFadeAnimationCurve", &Receiver::rewardLabelFadeAnimationCurve);
    Member(registry, "receivedVisualHitWobbleCurve", &Receiver::receivedVisualHitWobbleCurve);
}

// Covers two gift extensions: the first keeps its values in a settings struct, the second directly
// on the component. They share some field names, such as openGiftMoveDuration, which stay apart
// because each is registered under its own class name.
void GiftFields(engine::ComponentRegistry& registry) {
    using G = SagaVisualGiftExtension;
    auto parameter = Within<G>(registry, [](G& gift) -> auto& { return gift.sagaVisualGiftSettingsApplier.parameters; });
    using Parameters = rewards::SagaVisualGiftParameters;
    parameter("fadeSizeMultiplier", &Parameters::fadeSizeMultiplier);
    parameter("openGiftMoveDuration", &Parameters::openGiftMoveDuration);
    parameter("giftAppearParticlesDelay", &Parameters::giftAppearParticlesDelay);
    parameter("giftOpenParticlesDelay", &Parameters::giftOpenParticlesDelay);
    parameter("openGiftMoveDelay", &Parameters::openGiftMoveDelay);
    parameter("appearAnimationName", &Parameters::appearAnimationName);
    parameter("idleAnimationName", &Parameters::idleAnimationName);
    parameter("openAnimationName", &Parameters::openAnimationName);
    parameter("openIdleAnimationName", &Parameters::openIdleAnimationName);
    // One skin per tier, from DEFAULT on; the particles of a tier stay with the code.
    registry.RegisterField(G::ClassName, "skinNamesByTier", [](engine::Component& target, const engine::AssetValue& value) {
        // This setter is written by hand because one list of names fills a list of structs, which
        // Field cannot do with its single assignment.
        auto* gift = dynamic_cast<G*>(&target);
        auto skins = Reader<std::vector<std::string>>::Read(value);
        // Both checks come before the clear below, so a bad list does not wipe the tiers already
        // there.
        if (!gift || !skins) return false;
        auto& tiers = gift->sagaVisualGiftSettingsApplier.tierSettings;
        // The list replaces the tiers instead of merging with them: two names leave exactly two
        // entries, and an empty list leaves none.
        tiers.clear();
        for (std::size_t i = 0; i < skins->size(); ++i) {
            tiers.emplace_back();
            // The position in the list decides the tier, so the names must follow the order of the
            // enum's values. For a list of "a" and "b", "a" goes to tier value 0 and "b" to tier
            // value 1. The index is not checked against the enum's range.
            tiers.back().giftRewardTier = static_cast<rewards::GiftRewardTier>(i);
            tiers.back().skinName = (*skins)[i];
        }
        return true;
    });

    using B = BasicVisualGiftExtension;
    Member(registry, "appearAnimationName", &B::appearAnimationName);
    Member(registry, "idleAnimationName", &B::idleAnimationName);
    Member(registry, "openingAnimationName", &B::openingAnimationName);
    Member(registry, "openGiftMoveDuration", &B::openGiftMoveDuration);
    Member(registry, "giftAppearParticlesDelay", &B::giftAppearParticlesDelay);
    Member(registry, "giftOpenParticlesDelay", &B::giftOpenParticlesDelay);
    Member(registry, "overrideSkinNamesByTier", &B::overrideSkinNamesByTier);
}

// Registers the three delays for a view class. View must have a ClassName and a `timings` member
// of type RewardViewTimings; the field names match three of the presenter's but set the view's own
// values.
template <class View>
void TimingFields(engine::ComponentRegistry& registry) {
    auto timing = Within<View>(registry, [](View& view) -> auto& { return view.timings; });
    timing("delayBetweenRewardsAnimations", &RewardViewTimings::delayBetweenRewardsAnimations);
    timing("delayBetweenPresenterAndRewardsIn", &RewardViewTimings::delayBetweenPresenterAndRewardsIn);
    timing("delayBetweenRewardsInAndFlyingAnimations", &RewardViewTimings::delayBetweenRewardsInAndFlyingAnimations);
}

}  // namespace

// The groups do not depend on each other, so their order is free. The timing fields are registered
// once for each of the two view classes, since a registration applies to a single class name.
void DescribeRewardsTemplateFields(engine::ComponentRegistry& registry) {
    PresenterFields(registry);
    AnimatorFields(registry);
    GiftFields(registry);
    TimingFields<BasicRewardView>(registry);
    TimingFields<GiveItemsView>(registry);
}

}  // namespace VantrelModules::Rewards
