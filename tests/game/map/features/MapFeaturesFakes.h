// Recording stand-ins of the services the map features call: special offers with their flows and
// button template, the piggy bank.
#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/map/features/sidebuttons/PiggyBankSideMapButton.h"
#include "game/map/features/sidebuttons/SpecialOfferSideButtons.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <memory>
#include <string>
#include <vector>

namespace map_features_test {

using namespace VantrelModules::SpecialOffersForSideMapButtons;
using VantrelModules::SideMapButtons::IPiggyBankManager;
using VantrelModules::SideMapButtons::PiggyBankState;

class FakeOffer : public ISpecialOfferBase {
public:
    bool IsActivated() override { return activated; }
    // Counts each read, so a test can tell how often the timer text was asked for and not only
    // what it said.
    std::string GetTimeLeft() override {
        ++timeReads;
        return timeLeft;
    }
    // There is no texture to give; the counter is the evidence that a load was requested.
    std::shared_ptr<engine::Texture> LoadButtonTexture() override {
        ++textureLoads;
        return nullptr;
    }
    bool activated = true;
    std::string timeLeft = "1h 02m";
    int timeReads = 0;
    int textureLoads = 0;
};

class FakeOffers : public IAvailableSpecialOffers {
public:
    // Returns a copy, so a change to `offers` is seen from the next call on and not in a list
    // already handed out.
    std::vector<std::shared_ptr<ISpecialOfferBase>> GetValidOffers() override { return offers; }
    std::vector<std::shared_ptr<ISpecialOfferBase>> offers;
};

// Every run is recorded and lasts until `finish` is set.
class FakeOfferFlows : public ISpecialOfferControllerFactory {
public:
    struct Run {
        // Kept for comparing identity only; the record does not keep the offer alive.
        ISpecialOfferBase* offer;
        FlowStartedReason reason;
    };
    class Flow : public ISpecialOfferFlow {
    public:
        explicit Flow(FakeOfferFlows* owner) : owner(owner) {}
        // Not a coroutine itself: the run is recorded at the call, even if the returned coroutine
        // is never stepped.
        Fibers::Coroutine Run(OmbrelUI::IUIViewManager*, std::shared_ptr<ISpecialOfferBase> offer, FlowStartedReason reason) override {
            owner->runs.push_back({offer.get(), reason});
            return Body(owner);
        }

    private:
        // Static and given the owner as an argument, so a run depends on the factory being alive
        // but not on the Flow object that started it.
        static Fibers::Coroutine Body(FakeOfferFlows* owner) {
            while (!owner->finish) co_yield nullptr;
        }
        FakeOfferFlows* owner;
    };
    std::shared_ptr<ISpecialOfferFlow> CreateFlow() override { return std::make_shared<Flow>(this); }
    std::vector<Run> runs;
    // Shared by all runs: setting it ends every one at its next step, and a run started while it
    // is set ends without yielding.
    bool finish = false;
};

// Instances of the offer button: a right-side button of 80 x 90 with a timer label.
class FakeOfferTemplates : public ISpecialOfferButtonTemplateAssetFactory {
public:
    ISpecialOfferSideMapButton* CreateSpecialOfferSideButton() override {
        engine::GameObject* go = engine::Engine::Current().CreateGameObject("OfferButton");
        go->AddComponent<OmbrelUI::UIElement>()->SetSize({80.0f, 90.0f});
        auto* button = go->AddComponent<SpecialOfferSideMapButton>();
        button->side = VantrelModules::SideMapButtons::AreaSide::Right;
        engine::GameObject* label = engine::Engine::Current().CreateGameObject("Timer");
        label->transform()->SetParent(go->transform(), false);
        button->timer = label->AddComponent<OmbrelUI::UILabel>();
        // Remembered so that a test can reach the buttons it did not create itself; the pointers
        // own nothing.
        made.push_back(button);
        return button;
    }
    std::vector<SpecialOfferSideMapButton*> made;
};

class FakePiggyBank : public IPiggyBankManager {
public:
    engine::EventView<> ContentUpdated() override { return contentUpdated; }
    PiggyBankState GetCurrentState() override { return state; }
    long long CollectedCoins() override { return coins; }
    long long Capacity() override { return capacity; }
    bool IsActive() override { return active; }
    Fibers::Coroutine RunPiggyBankViewController() override { return Body(this); }

    // Changing the fields below raises nothing by itself; a test invokes this event when it wants
    // listeners to look again.
    engine::Event<> contentUpdated;
    PiggyBankState state = PiggyBankState::Locked;
    long long coins = 0;
    // With no coins collected, the default bank is empty, locked and active.
    long long capacity = 3000;
    bool active = true;
    int viewRuns = 0;
    bool closeView = false;

private:
    // The count goes up inside the coroutine, so it tells of views that began to run, and
    // `closeView` lets them end.
    static Fibers::Coroutine Body(FakePiggyBank* self) {
        ++self->viewRuns;
        while (!self->closeView) co_yield nullptr;
    }
};

}  // namespace map_features_test
