/*
 * Gives the provider buttons and benefits rows of the account screens their look and behaviour. A
 * button or row stores the account type it was given and passes it to the extension component on
 * its template, which finds its child parts by name and sets sprites, labels and visibility from
 * that type. A press travels from the UIButton through the button's own event to its subscribers.
 * A row has to be initialised before it is animated, since the stored type picks the entry to
 * show. The registration at the end also lets a template supply those entries.
 */
#include "game/accounts/screens/PlatformButtons.h"

#include <algorithm>

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::PlatformAuthenticationViews {

namespace parts = widgets::template_parts;

// The search resumes after the inserted value, so a value that itself contains "{0}" is not
// expanded again and the loop ends. With "Sign in with {0}" and "Apple", the match at 13 is
// replaced and the next search starts at 18, the end of the text.
std::string FillPlaceholder(std::string text, const std::string& value) {
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) text.replace(at, 3, value);
    return text;
}

std::string Translated(const std::string& sourceText) { return Localization::L::HasRuntime() ? Localization::L::Get(sourceText) : sourceText; }

// --- the button

void PlatformButton::Awake() {
    // The handler captures this, so the button holds the subscription itself. An object without a
    // UIButton simply gets no subscription.
    if (auto* button = gameObject()->GetComponent<OmbrelUI::UIButton>())
        pressed = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { OnPressed(); });
}

void PlatformButton::Initialize(AuthenticationType type, const std::string& accountType) {
    // Stored before the extension is looked up, so ExternalAccountType() answers even when the
    // template has no extension.
    externalAccountType = accountType;
    if (IPlatformButtonExtension* extension = Extension()) extension->Initialize(type, accountType);
}

// Built on the first call and shared by all buttons. The keys are the same lower-case strings that
// Initialize compares for the pivots, so a further provider needs both an entry here and a pivot
// there.
const std::map<std::string, std::string>& PlatformButtonExtension::externalAccountProviderName() {
    static const std::map<std::string, std::string> names{{"apple", "Apple"}, {"facebook", "Facebook"}, {"google", "Google"}};
    return names;
}

// Pivots that are already set are kept, so calling this on each Initialize is harmless. A child
// that is not found leaves its reference empty, and Initialize skips it.
void PlatformButtonExtension::FillParts() {
    if (!applePivot) applePivot = parts::Child(*this, "ApplePivot");
    if (!facebookPivot) facebookPivot = parts::Child(*this, "FacebookPivot");
    if (!googlePivot) googlePivot = parts::Child(*this, "GooglePivot");
    parts::FillIn(signinLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "SigninLabel"));
    parts::FillIn(signoutLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "SignoutLabel"));
}

void PlatformButtonExtension::Initialize(AuthenticationType type, const std::string& externalAccountType) {
    FillParts();
    authenticationType = type;
    // Each pivot is switched on or off, not just the matching one, so initialising again for
    // another type hides the earlier logo. An unknown type hides all three.
    if (auto* pivot = applePivot.Get()) pivot->SetActive(externalAccountType == "apple");
    if (auto* pivot = facebookPivot.Get()) pivot->SetActive(externalAccountType == "facebook");
    if (auto* pivot = googlePivot.Get()) pivot->SetActive(externalAccountType == "google");
    const auto& names = externalAccountProviderName();
    const auto name = names.find(externalAccountType);
    // Buttons are made only for the registered types, which the map knows; any other shows its type.
    const std::string provider = name != names.end() ? name->second : externalAccountType;
    // The text is translated with its placeholder still in it and filled afterwards, so one
    // translated sentence serves every provider. Untranslated, Logout with "google" gives "Sign
    // out of Google".
    const std::string text = FillPlaceholder(Translated(type == AuthenticationType::Login ? "Sign in with {0}" : "Sign out of {0}"), provider);
    parts::SetText(signinLabel, text);
    parts::SetText(signoutLabel, text);
    if (auto* label = signinLabel.Get()) label->gameObject()->SetActive(type == AuthenticationType::Login);
    if (auto* label = signoutLabel.Get()) label->gameObject()->SetActive(type == AuthenticationType::Logout);
}

// --- the benefits row

Fibers::Coroutine PlatformBenefitsComponent::Animate() {
    IPlatformBenefitsComponentExtension* extension = Extension();
    // Without an extension the animation ends at once and the row stays as its template made it.
    if (!extension) co_return;
    Fibers::Coroutine animate = extension->Animate(externalAccountType);
    co_yield std::move(animate);
}

void PlatformBenefitsComponentExtension::FillParts() {
    parts::FillIn(icon, parts::ChildComponent<OmbrelUI::UISprite>(*this, "Icon"));
    parts::FillIn(background, parts::ChildComponent<OmbrelUI::UISprite>(*this, "Background"));
    // The slots are scanned only while both lists are empty. Counting stops at the first index
    // that lacks its ring or its check, so the numbering must have no gaps. Both lists grow
    // together, which keeps one index pointing at the same slot in each: Ring0 to Ring2 with only
    // Check0 and Check1 gives two slots.
    if (!rings.empty() || !activeCheckMarks.empty()) return;
    for (int slot = 0;; ++slot) {
        engine::GameObject* ring = parts::Child(*this, "Slots/Ring" + std::to_string(slot));
        auto* check = parts::ChildComponent<OmbrelUI::UISprite>(*this, "Slots/Check" + std::to_string(slot));
        if (!ring || !check) break;
        rings.emplace_back(ring);
        activeCheckMarks.emplace_back(check);
    }
}

// The type is taken by value so that the coroutine's frame owns its copy, whatever happens to the
// caller's string before the body runs.
Fibers::Coroutine PlatformBenefitsComponentExtension::Animate(std::string externalAccountType) {
    FillParts();
    auto info = std::find_if(platformBenefitInfos.begin(), platformBenefitInfos.end(),
                             [&](const PlatformBenefitUIInfo& entry) { return entry.externalAccountType == externalAccountType; });
    // A type without an entry leaves the sprites and slots untouched. If several entries share a
    // type, the first one is used.
    if (info == platformBenefitInfos.end()) co_return;
    if (auto* sprite = icon.Get()) sprite->SetSpriteName(info->iconSpriteName);
    if (auto* sprite = background.Get()) sprite->SetSpriteName(info->backgroundSpriteName);
    // Never past the template's slots, whatever the entry claims.
    const int benefits = std::clamp(info->benefits, 0, static_cast<int>(std::min(rings.size(), activeCheckMarks.size())));
    auto collected = std::make_shared<std::vector<engine::Ref<OmbrelUI::UISprite>>>();
    // An entry claiming 5 benefits on a template with 3 slots fills 3, and a negative count fills
    // none. Slots beyond the count are left as they are.
    for (int index = 0; index < benefits; ++index) {
        if (auto* ring = rings[index].Get()) ring->SetActive(false);
        if (auto* check = activeCheckMarks[index].Get()) {
            check->gameObject()->SetActive(true);
            collected->push_back(check);
        }
    }
    std::vector<Fibers::Coroutine> fade;
    // The callback shares ownership of the list, so the list lasts as long as the callback does.
    // It looks each check mark up through its handle at every step, so one destroyed during the
    // fade is skipped.
    fade.push_back(Fibers::FiberAnimation::Animate(kFadeSeconds, engine::AnimationCurve(), [collected](float progress) {
        for (const auto& check : *collected)
            if (auto* sprite = check.Get()) sprite->SetAlpha(progress);
    }, false));
    Fibers::Coroutine parallel = Fibers::FiberHelper::RunParallel(std::move(fade));
    co_yield std::move(parallel);
}

namespace {

// Anything but an array gives an empty list. Within an entry, a text that is missing or not a
// string becomes empty, and a missing or non-numeric benefit count becomes 0. A fraction is cut
// off, so 2.7 counts as 2.
std::vector<PlatformBenefitUIInfo> BenefitInfos(const engine::AssetValue& value) {
    std::vector<PlatformBenefitUIInfo> infos;
    const engine::AssetValue::Array* entries = value.AsArray();
    if (!entries) return infos;
    for (const engine::AssetValue& entry : *entries) {
        PlatformBenefitUIInfo info;
        auto text = [&](std::string_view key) {
            const engine::AssetValue* field = entry.Find(key);
            const std::string* found = field ? field->AsString() : nullptr;
            return found ? *found : std::string();
        };
        info.externalAccountType = text("externalAccountType");
        info.iconSpriteName = text("iconSpriteName");
        info.backgroundSpriteName = text("backgroundSpriteName");
        if (const engine::AssetValue* benefits = entry.Find("benefits"))
            info.benefits = static_cast<int>(benefits->AsNumber().value_or(0.0));
        infos.push_back(std::move(info));
    }
    return infos;
}

}  // namespace

void RegisterPlatformButtonComponents(engine::ComponentRegistry& registry) {
    registry.Register<PlatformButton>(std::string(PlatformButton::ClassName));
    registry.Register<PlatformButtonExtension>(std::string(PlatformButtonExtension::ClassName));
    registry.Register<PlatformBenefitsComponent>(std::string(PlatformBenefitsComponent::ClassName));
    registry.Register<PlatformBenefitsComponentExtension>(std::string(PlatformBenefitsComponentExtension::ClassName));
    // The setter replaces the whole list rather than adding to it.
    registry.RegisterSetter<PlatformBenefitsComponentExtension, engine::AssetValue>(
        PlatformBenefitsComponentExtension::ClassName, "platformBenefitInfos",
        [](PlatformBenefitsComponentExtension& row, const engine::AssetValue& value) { row.platformBenefitInfos = BenefitInfos(value); });
}

}  // namespace VantrelModules::PlatformAuthenticationViews
