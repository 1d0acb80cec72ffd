// The player's consent dialogs: the registry that modules add theirs to, and the presenter that
// runs them one after another, highest priority first, asking each whether to show only at its turn.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Coroutine.h"

namespace VantrelModules::PlayerConsent {

class IPlayerConsent {
public:
    virtual ~IPlayerConsent() = default;
    // Larger runs earlier.
    virtual std::int32_t GetPriority() = 0;
    // Asked when the consent's turn comes, so it may depend on what an earlier consent did.
    virtual bool ShouldShow() = 0;
    // Ends when the player is done with the dialog.
    virtual Fibers::Coroutine Show() = 0;
};

class IPlayerConsentRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PlayerConsent.IPlayerConsentRegistry";
    virtual ~IPlayerConsentRegistry() = default;
    virtual void AddConsent(std::shared_ptr<IPlayerConsent> playerConsent) = 0;
};

class PlayerConsentRegistry final : public IPlayerConsentRegistry {
public:
    // Keeps the list sorted by priority, highest first; equal priorities keep no defined order.
    void AddConsent(std::shared_ptr<IPlayerConsent> playerConsent) override;
    const std::vector<std::shared_ptr<IPlayerConsent>>& GetConsents() const { return consents; }

private:
    std::vector<std::shared_ptr<IPlayerConsent>> consents;
};

class IPlayerConsentsPresenter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PlayerConsent.IPlayerConsentsPresenter";
    virtual ~IPlayerConsentsPresenter() = default;
    virtual Fibers::Coroutine Show() = 0;
    // Whether Show would put anything on screen now.
    virtual bool AnyDue() { return true; }
};

// Records nothing itself: what a refusal means is each consent's own business.
class PlayerConsentsPresenter final : public IPlayerConsentsPresenter {
public:
    explicit PlayerConsentsPresenter(std::shared_ptr<PlayerConsentRegistry> registry) : registry(std::move(registry)) {}
    Fibers::Coroutine Show() override;
    bool AnyDue() override;

private:
    std::shared_ptr<PlayerConsentRegistry> registry;
};

struct PlayerConsentSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PlayerConsent.PlayerConsentSystem";
    static void Describe(core::reflection::Registry& registry);

    std::shared_ptr<IPlayerConsentRegistry> playerConsentRegistry;
    std::shared_ptr<IPlayerConsentsPresenter> playerConsentsPresenter;
};

class PlayerConsentSystemBuilder : public Foundation::SystemBuilderFor<PlayerConsentSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PlayerConsent.PlayerConsentSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<Foundation::ISystem> Build() override;
};

}  // namespace VantrelModules::PlayerConsent
