// BeehiveVisuals: the level screen's pictures of the beehive, made once for the run and pointed at
// each shown view's template: the hive beside the cannon, its bee-count label and the bees.
#pragma once

#include "game/presentation/level/beehive/BeePresenter.h"
#include "game/presentation/level/beehive/BeehiveView.h"
#include "game/presentation/level/view/GameViewParts.h"

#include <functional>
#include <memory>

namespace beehiveview {

// The hive's object holds "BeeCount" (the label); the bees fly under the board's root. Main
// thread only; the template's objects are the view's.
class BeehiveVisuals final : public gameview::IBeehiveVisuals {
public:
    void UseTemplate(engine::Transform* hive, engine::Transform* boardRoot) override;
    gameview::BeehiveScreen Initialize(std::function<void()> tapped) override;
    void Release() override;

    const std::shared_ptr<BeehiveView>& View() const { return view_; }
    const std::shared_ptr<BeePresenter>& Bees() const { return bees_; }
    const std::shared_ptr<BeeCountLabel>& CountLabel() const { return label_; }

private:
    std::shared_ptr<BeehiveView> view_ = std::make_shared<BeehiveView>();
    std::shared_ptr<BeePresenter> bees_ = std::make_shared<BeePresenter>();
    std::shared_ptr<BeeCountLabel> label_ = std::make_shared<BeeCountLabel>();
};

}  // namespace beehiveview
