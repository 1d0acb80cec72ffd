/*
 * Connects the consent and age templates to their handlers: constructors register handlers by
 * message name, and Awake binds the template's buttons to send those names. Both views end through
 * Close with an integer, 0 from the plain view and the chosen age from the age view. A held age
 * button runs a fiber that raises signed steps, which the age view adds up, clamps and shows. The
 * age check reads its threshold from the manager in the repository at the moment of confirming, so
 * nothing about the country is stored in the view.
 */
#include "game/consent/AgeInfoViews.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "engine/device/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/consent/AgeInfoManager.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "runtime/util/text/URLHelper.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::AgeInfo {

namespace parts = widgets::template_parts;

UserConsentView::UserConsentView() {
    // The call is virtual, so in an age view this handler, though registered by the base
    // constructor, runs AgeInfoView::OnConfirm.
    OnMessage<OmbrelUI::UIEvent>("OnConfirm", [this](const OmbrelUI::UIEvent&) { OnConfirm(); });
    OnMessage<OmbrelUI::UIEvent>("OnClose", [this](const OmbrelUI::UIEvent&) { OnClose(); });
    OnMessage<OmbrelUI::UIEvent>("OnInformation", [this](const OmbrelUI::UIEvent&) { OnInformation(); });
    OnMessage<OmbrelUI::UIEvent>("OnPrivacy", [this](const OmbrelUI::UIEvent&) { OnPrivacy(); });
}

void UserConsentView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "ConfirmButton", gameObject(), "OnConfirm");
    parts::Bind(*this, "CloseButton", gameObject(), "OnClose");
    parts::Bind(*this, "InformationButton", gameObject(), "OnInformation");
    parts::Bind(*this, "PrivacyButton", gameObject(), "OnPrivacy");
}

// A missing first parameter leaves the provider null; the two page buttons then pass a null config
// to the URL functions.
void UserConsentView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    provider = OmbrelUI::ViewParameter<std::shared_ptr<IDataProvider>>(parameters, 0).value_or(nullptr);
}

// The result is an std::int32_t, as in AgeInfoView::OnConfirm. std::any_cast needs the exact type,
// so changing one of them would break a reader that handles both.
void UserConsentView::OnConfirm() { Close(std::any(std::int32_t{0})); }

void UserConsentView::OnClose() { engine::Application::Quit(); }

void UserConsentView::OnInformation() {
    // The local shared_ptr keeps the config alive while the raw pointer is in use.
    const std::shared_ptr<AgeInfoConfig> config = provider ? provider->Config() : nullptr;
    runtime::util::URLHelper::OpenURL(TermsOfServiceUrl(config.get()));
}

void UserConsentView::OnPrivacy() {
    const std::shared_ptr<AgeInfoConfig> config = provider ? provider->Config() : nullptr;
    runtime::util::URLHelper::OpenURL(PrivacyPolicyUrl(config.get()));
}

AgeInfoIncrementButton::AgeInfoIncrementButton() {
    OnMessage<bool>("OnPress", [this](bool isPressed) { OnPress(isPressed); });
}

void AgeInfoIncrementButton::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "IsNegative", &AgeInfoIncrementButton::IsNegative);
}

void AgeInfoIncrementButton::Start() {
    // Back from the background the finger is long gone: count the button as released.
    if (auto events = Foundation::ManagerRepository::TryGet<ApplicationLifeCycle::IApplicationLifeCycleEvents>())
        foreground = events->ApplicationWillEnterForeground().Subscribe([this] {
            // The fiber isn't terminated here: Repeat sees the cleared flag after its current wait
            // and ends without another step.
            pressed = false;
            pressedTime = 0.0f;
            step = 1;
        });
}

// The fiber is in the manual bucket, so it advances by this call; without it a press would give
// its first step and no repeats.
void AgeInfoIncrementButton::Update() {
    if (!fiber.IsTerminated()) fiber.Step();
}

// Both the fiber and the foreground handler hold a raw pointer to this button, so both must be
// gone before it is.
void AgeInfoIncrementButton::OnDestroy() {
    fiber.Terminate();
    foreground.Unsubscribe();
}

void AgeInfoIncrementButton::OnPress(bool isPressed) {
    if (!isPressed) {
        Release();
        return;
    }
    pressed = true;
    onValueIncrement.Invoke(CurrentValue());
    // A second press with no release between replaces the running fiber, so two repeats never
    // overlap.
    fiber.Terminate();
    fiber.Start(Repeat(this));
}

void AgeInfoIncrementButton::Release() {
    fiber.Terminate();
    pressed = false;
    pressedTime = 0.0f;
    step = 1;
}

Fibers::Coroutine AgeInfoIncrementButton::Repeat(AgeInfoIncrementButton* self) {
    // The fiber is the button's own and ends with it, so the raw pointer stays valid.
    co_yield Fibers::Wait(kInitialWait);
    while (self->pressed) {
        co_yield Fibers::Wait(kRepeatInterval);
        if (!self->pressed) break;
        self->onValueIncrement.Invoke(self->CurrentValue());
        // Adds the nominal interval, not measured time, so growth follows the number of repeats,
        // about 20 per stage. Holding from age 0 gives 1 at once, 21 after 20 repeats by 1, 61
        // after 20 by 2, and the cap of 100 after 10 more by 4.
        self->pressedTime += kRepeatInterval;
        if (self->pressedTime >= kStepGrowthAfter) {
            self->pressedTime = 0.0f;
            // Without the case for 1 the steps would run 1, 3, 5 instead of 1, 2, 4.
            self->step = self->step == 1 ? kGrowth : self->step + kGrowth;
        }
    }
}

void AgeInfoView::Awake() {
    UserConsentView::Awake();
    FillInParts();
}

void AgeInfoView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    UserConsentView::ViewLoad(parameters);
    FillInParts();
    selectedAge = 0;
    if (!labelAge) return;
    // Kept from the first load, before the label is overwritten; on a later load the label may
    // still show the last age picked.
    if (!templateAgeText) templateAgeText = labelAge->Text();
    labelAge->SetText(*templateAgeText);
}

// Runs from both Awake and ViewLoad. The Connected tests keep one subscription per button; a
// second would count each press twice.
void AgeInfoView::FillInParts() {
    parts::FillIn(labelAge, parts::ChildComponent<OmbrelUI::UILabel>(*this, "AgeLabel"));
    parts::FillIn(buttonIncrement, parts::ChildComponent<AgeInfoIncrementButton>(*this, "IncrementButton"));
    parts::FillIn(buttonDecrement, parts::ChildComponent<AgeInfoIncrementButton>(*this, "DecrementButton"));
    if (buttonIncrement && !increments.Connected())
        increments = buttonIncrement->OnValueIncrement().Subscribe([this](std::int32_t s) { OnValueIncrement(s); });
    if (buttonDecrement && !decrements.Connected())
        decrements = buttonDecrement->OnValueIncrement().Subscribe([this](std::int32_t s) { OnValueIncrement(s); });
}

// Steps can overshoot either end: 2 with a step of -4 becomes 0, and 98 with a step of 4 becomes
// 100, shown as "100+".
void AgeInfoView::OnValueIncrement(std::int32_t stepBy) {
    selectedAge += stepBy;
    if (selectedAge < 0) selectedAge = 0;
    if (selectedAge >= kMaximumAge) {
        selectedAge = kMaximumAge;
        parts::SetText(labelAge, std::to_string(kMaximumAge) + "+");
        return;
    }
    parts::SetText(labelAge, std::to_string(selectedAge));
}

void AgeInfoView::OnConfirm() {
    auto manager = Foundation::ManagerRepository::TryGet<AgeInfoManager>();
    // Without a manager the threshold is 0, and the age is never negative, so the view closes.
    // With a threshold of 16, age 15 is refused and 16 closes the view with 16.
    const std::int32_t threshold = manager ? manager->GetAgeThreshold() : 0;
    if (selectedAge < threshold) {
        if (manager) manager->Provider().ShowInvalidAgeView(threshold);
        return;
    }
    Close(std::any(selectedAge));
}

void RegisterAgeInfoComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<UserConsentView>(registry, std::string(UserConsentView::ClassName), "VantrelModules.AgeInfo.UserConsentView");
    OmbrelUI::RegisterView<AgeInfoView>(registry, std::string(AgeInfoView::ClassName), "VantrelModules.AgeInfo.AgeInfoView");
    registry.Describe<AgeInfoIncrementButton>();
}

}  // namespace VantrelModules::AgeInfo
