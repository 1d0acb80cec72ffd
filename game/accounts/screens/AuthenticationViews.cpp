/*
 * Builds and drives the sign-in, sign-out, switch, information and result screens. Each view maps
 * message names to handlers in its constructor, and its Awake ties the child buttons to those
 * names, so a press travels from button to message to handler to event. Awake also looks up the
 * grids and labels that Initialize or Show fill later, so it has to come first. Provider buttons
 * come from one template through CreatePlatformButton and pass their presses on through the owning
 * view's event. Views with an extension hand it part of the work and wait for its coroutine before
 * going on.
 */
#include "game/accounts/screens/AuthenticationViews.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::PlatformAuthenticationViews {

namespace parts = widgets::template_parts;

// Also null when the template was instantiated but carries no PlatformButton. The half-made object
// is destroyed at once in that case, so a failed call leaves nothing under `parent`.
PlatformButton* CreatePlatformButton(engine::GameObject& parent) {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* object = engine.Instantiate(kPlatformButtonTemplate, parent.transform());
    if (!object) return nullptr;
    auto* button = object->GetComponent<PlatformButton>();
    if (!button) {
        engine.DestroyImmediate(object);
        return nullptr;
    }
    // Applied to the whole subtree, since the template's children would otherwise keep the layers
    // they were made with.
    object->SetLayerRecursively(parent.layer());
    return button;
}

namespace {

// Jumps every running track of the skeleton to its end; true when one was still running.
bool FinishRunningTracks(effects::SkeletonAnimation& skeleton) {
    engine::AnimationState* state = skeleton.AnimationState();
    if (!state) return false;
    bool running = false;
    for (int track = 0; track < state->trackCount(); ++track) {
        std::shared_ptr<engine::TrackEntry> entry = state->GetCurrent(track);
        // Looping tracks are passed over because they have no end to jump to. Counting one as
        // running would make InfoView::CloseView swallow press after press.
        if (!entry || entry->loop || entry->IsComplete()) continue;
        entry->trackTime = entry->AnimationEnd();
        running = true;
    }
    return running;
}

// The provider's shown name, or the type itself.
std::string ShownProvider(const std::string& type) { return ProviderName(type).value_or(type); }

}  // namespace

// --- the logout view

LogoutView::LogoutView() {
    // The name has to match the one Awake binds to the close button; nothing but the equal strings
    // links the two.
    OnMessage("CloseView", [this] { closeViewClicked.Invoke(); });
}

void LogoutView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "CloseButton", gameObject(), "CloseView");
}

// Makes the button, lets the extension arrange it, then starts listening. When no button can be
// made the coroutine ends there, without calling the extension or subscribing to anything.
Fibers::Coroutine LogoutView::Initialize(std::string externalAccountType) {
    PlatformButton* made = CreatePlatformButton(*gameObject());
    if (!made) co_return;
    button = made;
    made->Initialize(AuthenticationType::Logout, externalAccountType);
    if (ILogoutViewExtension* extension = Extension()) {
        Fibers::Coroutine initialize = extension->Initialize(externalAccountType, *made);
        co_yield std::move(initialize);
    }
    // Subscribed after the extension has finished, so a press during its initialisation does not
    // raise logoutClicked.
    buttonClicked = made->Clicked().Subscribe([this](IPlatformButton&) { logoutClicked.Invoke(); });
}

// The animation belongs wholly to the extension; without one this ends at once and the caller goes
// straight on.
Fibers::Coroutine LogoutView::AnimateResult(AuthenticationResult result) {
    ILogoutViewExtension* extension = Extension();
    if (!extension) co_return;
    Fibers::Coroutine animate = extension->AnimateResult(std::move(result));
    co_yield std::move(animate);
}

void LogoutView::ReadyForInput() {
    if (ILogoutViewExtension* extension = Extension()) extension->ReadyForInput();
}

Fibers::Coroutine LogoutViewExtension::Initialize(std::string, PlatformButton& button) {
    // Replaces whatever position the template gave: x and y go to the parent's origin and only z
    // is offset.
    button.transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, -20.0f));
    co_return;
}

// --- the information view

InfoView::InfoView() {
    OnMessage("CloseView", [this] { CloseView(); });
}

void InfoView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "CloseButton", gameObject(), "CloseView");
    parts::FillIn(skeletonAnimation, parts::ChildComponent<effects::SkeletonAnimation>(*this, "Skeleton"));
}

// The first press during a skeleton animation only skips it. That check comes before canCloseView,
// so skipping works even while the rows are still coming in. For example, a press with one
// non-looping track halfway jumps the track to its end and returns; a press that finds no track
// running raises closeViewClicked, provided canCloseView is already true.
void InfoView::CloseView() {
    if (auto* skeleton = skeletonAnimation.Get(); skeleton && FinishRunningTracks(*skeleton)) return;
    if (canCloseView) closeViewClicked.Invoke();
}

// Creates one row per type, lets the extension place them, then animates them all together.
// Closing stays blocked from the first line until the last animation is over.
Fibers::Coroutine InfoView::Initialize(Types validExternalAccounts, std::shared_ptr<IAssetModel> assets) {
    canCloseView = false;
    std::vector<Fibers::Coroutine> animations;
    std::vector<IPlatformBenefitsComponent*> components;
    rows.clear();
    for (const std::string& type : validExternalAccounts) {
        IPlatformBenefitsComponent* row = assets ? assets->CreatePlatformBenefitsComponent() : nullptr;
        engine::GameObject* object = row ? row->ComponentObject() : nullptr;
        // Reached for every type when `assets` is null, and for single types whose component or
        // object could not be made. The lists may therefore be shorter than the types given, but
        // they keep their order.
        if (!object) continue;
        object->transform()->SetParent(transform(), false);
        object->SetLayerRecursively(gameObject()->layer());
        row->Initialize(type);
        // Only collected here; the animations are handed to RunParallel after the extension has
        // placed the rows.
        animations.push_back(row->Animate());
        components.push_back(row);
        rows.emplace_back(object);
    }
    // Waited for before the animations, so that the rows are already in their grid places when
    // they start to move. The extension is called even when no row was made, with an empty list.
    if (IInfoViewExtension* extension = Extension()) {
        Fibers::Coroutine initialize = extension->Initialize(components);
        co_yield std::move(initialize);
    }
    Fibers::Coroutine animate = Fibers::FiberHelper::RunParallel(std::move(animations));
    co_yield std::move(animate);
    canCloseView = true;
}

// Moves the rows from the view into the grid. Without a grid they stay where InfoView::Initialize
// put them, directly under the view.
Fibers::Coroutine InfoViewExtension::Initialize(std::vector<IPlatformBenefitsComponent*> components) {
    parts::FillIn(grid, parts::ChildComponent<OmbrelUI::UIGridLayout>(*this, "Grid"));
    OmbrelUI::UIGridLayout* layout = grid.Get();
    if (!layout) co_return;
    for (IPlatformBenefitsComponent* component : components) {
        // ComponentObject is used unchecked because InfoView passes on only the components that
        // have an object.
        engine::Transform* row = component->ComponentObject()->transform();
        row->SetParent(layout->transform(), false);
        row->SetLocalPosition(engine::Vector3());
    }
    // Run once, after the last row has joined, so that the grid arranges the full set.
    layout->Layout();
}

// --- the result view

std::string ResultText(const AuthenticationResult& result) {
    // Falls back to the raw type, so a provider without a shown name still gives a full sentence:
    // a successful login with such a type "Foo" fills {0} with "Foo".
    const std::string provider = ShownProvider(result.ExternalAccountType);
    const char* source = nullptr;
    switch (result.Type) {
        case AuthenticationType::Login:
            source = result.Succeeded ? "You have succesfully signed in to {0}." : "An error occurred when trying to sign in to {0}.";
            break;
        case AuthenticationType::Logout:
            // Formatted with nothing: no provider is named.
            return Translated(result.Succeeded ? "You have succesfully signed out." : "An error occurred when trying to sign out.");
        case AuthenticationType::Switch:
            source = result.Succeeded ? "You have succesfully switched to {0}." : "An error occurred when trying to switch to {0}.";
            break;
    }
    // Translation comes before filling, so the text looked up still holds {0} and one entry serves
    // every provider. A type outside the three cases leaves `source` null and gives an empty
    // string.
    return source ? FillPlaceholder(Translated(source), provider) : std::string();
}

AuthenticationResultView::AuthenticationResultView() {
    OnMessage("CloseView", [this] { CloseView(); });
}

void AuthenticationResultView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "CloseButton", gameObject(), "CloseView");
    parts::FillIn(info, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Info"));
}

// Sets the text before the extension runs, so the outcome can already be read during its
// animation. Without an extension nothing is waited for and closing is allowed straight away.
Fibers::Coroutine AuthenticationResultView::Show(AuthenticationResult result) {
    canClose = false;
    parts::SetText(info, ResultText(result));
    if (IAuthenticationResultViewExtension* extension = Extension()) {
        Fibers::Coroutine show = extension->Show(result);
        co_yield std::move(show);
    }
    canClose = true;
}

// A press that comes too early is dropped, not remembered; the player has to press again once Show
// has finished.
void AuthenticationResultView::CloseView() {
    if (canClose) closeViewClicked.Invoke();
}

}  // namespace VantrelModules::PlatformAuthenticationViews

namespace Fablewick::PlatformAuthenticationViews {

namespace parts = widgets::template_parts;

namespace {

// One button per type under `view`, each reporting its type through `clicked`, then laid out in
// `grid` in the order given.
void BuildButtons(OmbrelUI::UIView& view, const PAV::Types& types, OmbrelUI::UIGridLayout* grid,
                  std::vector<engine::Ref<PAV::PlatformButton>>& buttons, engine::Subscriptions& clicks,
                  engine::Event<const std::string&>& clicked) {
    buttons.clear();
    clicks = {};
    for (const std::string& type : types) {
        // Made under the view first, which gives the button the view's layer; it moves into the
        // grid only after the loop.
        PAV::PlatformButton* button = PAV::CreatePlatformButton(*view.gameObject());
        if (!button) continue;
        button->Initialize(PAV::AuthenticationType::Login, type);
        buttons.emplace_back(button);
        // The type is read from the pressed button, so the lambda keeps no reference to the loop
        // variable. It does hold `clicked` by reference, so that event has to live as long as the
        // subscriptions; callers pass two members of the same view.
        clicks += button->Clicked().Subscribe([&clicked](PAV::IPlatformButton& pressed) { clicked.Invoke(pressed.ExternalAccountType()); });
    }
    // Without a grid the buttons stay directly under the view, still subscribed and working.
    if (!grid) return;
    for (const auto& button : buttons) button->transform()->SetParent(grid->transform(), false);
    grid->Layout();
}

}  // namespace

LoginView::LoginView() {
    OnMessage("CloseView", [this] { closeViewClicked.Invoke(); });
    OnMessage("InfoButtonOnClicked", [this] { infoButtonClicked.Invoke(); });
}

void LoginView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "CloseButton", gameObject(), "CloseView");
    parts::Bind(*this, "InfoButton", gameObject(), "InfoButtonOnClicked");
    parts::FillIn(grid, parts::ChildComponent<OmbrelUI::UIGridLayout>(*this, "Grid"));
    parts::FillIn(disclaimerInfo, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Disclaimer"));
}

Fibers::Coroutine LoginView::Initialize(PAV::Types validExternalAccounts) {
    BuildButtons(*this, validExternalAccounts, grid.Get(), buttons, clicks, loginClicked);
    // Counts the buttons really made, not the types offered: two types of which one yielded no
    // button leave a size of 1, and the disclaimer is hidden.
    if (auto* disclaimer = disclaimerInfo.Get(); disclaimer && buttons.size() <= 1) disclaimer->gameObject()->SetActive(false);
    co_yield nullptr;
}

// Has no animation of its own: it ignores the result, yields once and ends.
Fibers::Coroutine LoginView::AnimateResult(PAV::AuthenticationResult) { co_yield nullptr; }

SwitchView::SwitchView() {
    OnMessage("CloseView", [this] { closeViewClicked.Invoke(); });
}

void SwitchView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "CloseButton", gameObject(), "CloseView");
    parts::FillIn(grid, parts::ChildComponent<OmbrelUI::UIGridLayout>(*this, "Grid"));
}

Fibers::Coroutine SwitchView::Initialize(ViewData viewData) {
    // Keeps the offered order without the current account: A, B, C with B current gives buttons
    // for A and C. A current account that is not among the offered types removes nothing.
    PAV::Types others;
    for (const std::string& type : viewData.validExternalAccounts)
        if (type != viewData.currentlyLoggedAccount) others.push_back(type);
    BuildButtons(*this, others, grid.Get(), buttons, clicks, loginClicked);
    co_yield nullptr;
}

AlreadyLoggedInToThisAccountTypeView::AlreadyLoggedInToThisAccountTypeView() {
    OnMessage("Close", [this] { closeClicked.Invoke(); });
    OnMessage("Accept", [this] { acceptClicked.Invoke(); });
}

void AlreadyLoggedInToThisAccountTypeView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "CloseButton", gameObject(), "Close");
    parts::Bind(*this, "AcceptButton", gameObject(), "Accept");
    parts::FillIn(description, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
}

// Unlike ResultText, a type without a shown name fills {0} with nothing instead of the raw type.
void AlreadyLoggedInToThisAccountTypeView::Initialize(ViewData viewData) {
    const std::string provider = PAV::ProviderName(viewData.accountType).value_or("");
    // The backslash-n pairs are still in the text when it is translated, so they are part of what
    // is looked up, and are turned into line breaks only afterwards. Each replacement shrinks two
    // characters to one: a pair at index 10 becomes a line break at 10, and the search goes on
    // from 11.
    std::string text = PAV::FillPlaceholder(PAV::Translated(std::string(kDescription)), provider);
    // The source text carries its line breaks as backslash-n pairs.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    parts::SetText(description, text);
}

}  // namespace Fablewick::PlatformAuthenticationViews

namespace VantrelModules::PlatformAuthenticationViews {

// The dotted names are plain literals that nothing checks against the classes, so renaming or
// moving a view means changing its line here too.
void RegisterAuthenticationViewComponents(engine::ComponentRegistry& registry) {
    namespace Game = Fablewick::PlatformAuthenticationViews;
    RegisterPlatformButtonComponents(registry);
    OmbrelUI::RegisterView<LogoutView>(registry, std::string(LogoutView::ClassName), "VantrelModules.PlatformAuthenticationViews.LogoutView");
    OmbrelUI::RegisterView<InfoView>(registry, std::string(InfoView::ClassName), "VantrelModules.PlatformAuthenticationViews.InfoView");
    OmbrelUI::RegisterView<AuthenticationResultView>(registry, std::string(AuthenticationResultView::ClassName),
                                                     "VantrelModules.PlatformAuthenticationViews.AuthenticationResultView");
    OmbrelUI::RegisterView<Game::LoginView>(registry, std::string(Game::LoginView::ClassName), "Fablewick.PlatformAuthenticationViews.LoginView");
    OmbrelUI::RegisterView<Game::SwitchView>(registry, std::string(Game::SwitchView::ClassName), "Fablewick.PlatformAuthenticationViews.SwitchView");
    OmbrelUI::RegisterView<Game::AlreadyLoggedInToThisAccountTypeView>(registry, std::string(Game::AlreadyLoggedInToThisAccountTypeView::ClassName),
                                                                       "Fablewick.PlatformAuthenticationViews.AlreadyLoggedInToThisAccountTypeView");
    // The extensions are plain Behaviours, not UIViews, so they go to the registry directly
    // instead of through RegisterView.
    registry.Register<LogoutViewExtension>(std::string(LogoutViewExtension::ClassName));
    registry.Register<InfoViewExtension>(std::string(InfoViewExtension::ClassName));
}

}  // namespace VantrelModules::PlatformAuthenticationViews
