// LevelStartViewController: shows a session's start view, wires its buttons into the start info
// and waits for it to close.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/flow/api/ILivesManager.h"
#include "game/flow/core/AssetFactory.h"
#include "game/flow/core/IControllerFactory.h"

#include <memory>

namespace OmbrelUI {
class IViewPresenter;
class UIView;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class ILevelStartView;

// Made through make_shared, one per session. The view presenter lives for the whole run. It keeps
// the last start info, view and level until the next wait.
class LevelStartViewController final : public ILevelStartViewController, public std::enable_shared_from_this<LevelStartViewController> {
public:
    LevelStartViewController(std::shared_ptr<IAssetFactory> assetFactory, OmbrelUI::IViewPresenter& viewPresenter,
                             std::shared_ptr<IDeviceTier> deviceTier);

    // Play and play with extra moves set DidStart (the latter RequestExtraMoves too), dismiss
    // clears it; each closes the view with 0. The developer's cheat-complete does nothing. A view
    // closed by anything else leaves DidStart false. Fails with std::runtime_error when the view
    // cannot be made or shown.
    Fibers::Coroutine WaitForLevelStartView(levels::LevelProxy level, LevelStartViewOptions options, std::shared_ptr<ILevelStartInfo> startInfo,
                                            std::shared_ptr<ICorePlayFlow> corePlayFlow) override;

    // The view of the last wait; none before one, and none once the view is gone.
    ILevelStartView* StartView() const;

private:
    static Fibers::Coroutine Wait(std::shared_ptr<LevelStartViewController> self, levels::LevelProxy level, LevelStartViewOptions options,
                                  std::shared_ptr<ILevelStartInfo> startInfo, std::shared_ptr<ICorePlayFlow> corePlayFlow);
    void Subscribe(ILevelStartView& view);
    void Close();

    std::shared_ptr<IAssetFactory> assetFactory_;
    OmbrelUI::IViewPresenter& viewPresenter_;
    std::shared_ptr<IDeviceTier> deviceTier_;
    std::shared_ptr<ILevelStartInfo> startInfo_;
    engine::Ref<OmbrelUI::UIView> startView_;
    levels::LevelProxy level_;
    std::weak_ptr<ICorePlayFlow> corePlayFlow_;
    engine::Subscriptions subscriptions_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
