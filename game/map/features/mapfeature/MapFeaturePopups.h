// The three map popups a map feature shares: the start popup (activates the feature and offers its
// map), the session-start reminder and the end popup (ends the feature when its time is up, with
// the end view for a player who took part).
#pragma once

#include <memory>
#include <utility>

#include "game/map/features/mapfeature/MapFeatureHandler.h"
#include "game/screens/placements/MapPopupManager.h"

namespace VantrelModules::MapFeature {

// Popups register once per class: Create registers the new popup with the manager, which throws
// "Popup is already registered: …" for a second popup of the same class.
class MapFeaturePopupBase : public placements::IMapPopup {
public:
    template <class Popup, class... Args>
    static std::shared_ptr<Popup> Create(placements::IMapPopupManager& mapPopupManager, Args&&... args) {
        auto popup = std::make_shared<Popup>(std::forward<Args>(args)...);
        mapPopupManager.RegisterPopupObject(popup);
        return popup;
    }

protected:
    explicit MapFeaturePopupBase(std::shared_ptr<MapFeatureHandler> featureHandler);
    // The concrete feature's own condition.
    virtual bool ShouldShowPopup() = 0;
    FM::IFeatureManager& featureManager() { return featureHandler->GetFeatureManager(); }

    std::shared_ptr<MapFeatureHandler> featureHandler;
};

class MapFeatureStartPopup : public MapFeaturePopupBase {
public:
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

protected:
    using MapFeaturePopupBase::MapFeaturePopupBase;
    virtual bool CanActivateFeature(FM::IFeatureTypeHandler& handler) { return featureManager().CanActivateFeature(handler); }
    virtual void ActivateFeature(const std::shared_ptr<FM::FeatureData>& featureData) {
        featureManager().ActivateFeature(featureHandler->TypeHandler(), featureData);
    }

private:
    static Fibers::Coroutine Show(std::shared_ptr<MapFeatureHandler> handler, MapFeatureStartPopup* self,
                                  std::shared_ptr<FM::FeatureData> featureData);
};

class MapFeatureSessionStartPopup : public MapFeaturePopupBase {
public:
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

protected:
    using MapFeaturePopupBase::MapFeaturePopupBase;

private:
    static Fibers::Coroutine Show(std::shared_ptr<MapFeatureHandler> handler);
};

class MapFeatureEndPopup : public MapFeaturePopupBase {
public:
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

protected:
    using MapFeaturePopupBase::MapFeaturePopupBase;

private:
    static Fibers::Coroutine Show(std::shared_ptr<MapFeatureHandler> handler);
};

}  // namespace VantrelModules::MapFeature
