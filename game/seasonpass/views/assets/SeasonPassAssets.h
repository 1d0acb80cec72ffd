// The season's asset access: the "season-pass" bundle's download (or load from the cache), the
// models over that bundle and over the shipped resources, the factory every season controller
// creates its views through, and the two initiators that start work when a season activates.
//
// "Ready" means the bundle is loaded in this run: it is loaded on the download fiber when a
// season activates (from the cache when it is there, at once), never inside a view request, so
// a cached archive that does not load leaves the season not ready instead of failing a caller.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/logging/Log.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "game/content/linking/ViewAssetLinking.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/points/SeasonPassPoints.h"
#include "game/seasonpass/rewards/SeasonPassRewards.h"
#include "game/seasonpass/views/assets/SeasonPassAssetData.h"
#include "game/seasonpass/views/assets/SeasonPassViewContracts.h"
#include "game/seasonpass/views/widgets/SeasonPassWidgets.h"
#include "services/content/automatic/AutomaticAssetBundles.h"

namespace engine {
class AssetBundle;
class GameObject;
}  // namespace engine

namespace VantrelModules::SeasonPass {

namespace Automatic = VantrelModules::AutomaticAssetBundles;

inline constexpr const char* kSeasonPassBundleId = "season-pass";
inline constexpr const char* kCouldNotLoadPrefix = "Could not load asset bundle ID ";
inline constexpr const char* kCouldNotLoadSuffix = " from cache";
inline constexpr const char* kNotDownloadedError = "Tried to get a Season Pass asset before the feature asset bundle was downloaded";

using ProgressCallback = std::function<void(float)>;

class ISeasonPassAssetsDownloader {
public:
    virtual ~ISeasonPassAssetsDownloader() = default;
    // Raised after each successful download or load.
    virtual engine::EventView<> DownloadCompleted() = 0;
    // Sets `error` to true on failure and leaves it on success.
    [[nodiscard]] virtual Fibers::Coroutine DownloadAssetBundle(Fibers::EnumeratorResult<bool> error, ProgressCallback onProgress) = 0;
    // The bundle is loaded in this run.
    virtual bool IsDownloaded() = 0;
    // The loaded bundle; null before. Never loads: a request that needs the bundle while it loads
    // is answered at once.
    virtual std::shared_ptr<engine::AssetBundle> GetAssetBundle() = 0;
};

class SeasonPassAssetsDownloader final : public ISeasonPassAssetsDownloader, public std::enable_shared_from_this<SeasonPassAssetsDownloader> {
public:
    SeasonPassAssetsDownloader(std::shared_ptr<Automatic::IDownloadRequestFactory> requestFactory,
                               std::shared_ptr<Automatic::IExistenceQuerier> existenceQuerier);
    engine::EventView<> DownloadCompleted() override { return downloadCompleted; }
    // The coroutine keeps the downloader only weakly: a downloader gone meanwhile ends it as a failure.
    Fibers::Coroutine DownloadAssetBundle(Fibers::EnumeratorResult<bool> error, ProgressCallback onProgress) override;
    bool IsDownloaded() override { return assetBundle != nullptr; }
    std::shared_ptr<engine::AssetBundle> GetAssetBundle() override { return assetBundle; }
    // The bundle is offered and in the local cache, so a download would only load it.
    bool IsListedAndCached();

private:
    static Fibers::Coroutine Download(std::weak_ptr<SeasonPassAssetsDownloader> self, Fibers::EnumeratorResult<bool> error, ProgressCallback onProgress);

    engine::Event<> downloadCompleted;
    std::shared_ptr<Automatic::IDownloadRequestFactory> requestFactory;
    std::shared_ptr<Automatic::IExistenceQuerier> existenceQuerier;
    Automatic::AssetIdentifier assetIdentifier;
    std::shared_ptr<engine::AssetBundle> assetBundle;
};

// For running without a bundle: always "downloaded", with no bundle, so every view request fails.
class SeasonPassAssetsDownloaderEditor final : public ISeasonPassAssetsDownloader {
public:
    static constexpr int kReports = 61;
    engine::EventView<> DownloadCompleted() override { return downloadCompleted; }
    // Reports i/60 for i = 0 … 60, one a frame, and raises DownloadCompleted the frame after.
    // The downloader outlives the coroutine.
    Fibers::Coroutine DownloadAssetBundle(Fibers::EnumeratorResult<bool> error, ProgressCallback onProgress) override;
    bool IsDownloaded() override { return true; }
    std::shared_ptr<engine::AssetBundle> GetAssetBundle() override { return nullptr; }

private:
    engine::Event<> downloadCompleted;
};

class ISeasonPassAssetModelAssetBundle {
public:
    virtual ~ISeasonPassAssetModelAssetBundle() = default;
    virtual std::shared_ptr<ISeasonPassPurchaseRewardView> CreateSeasonPassPurchaseRewardView() = 0;
    virtual std::shared_ptr<ISeasonPassInfoView> CreateSeasonPassInfoView() = 0;
    virtual std::shared_ptr<ISeasonPassPointsInfoView> CreateSeasonPassPointsInfoView() = 0;
    virtual std::shared_ptr<ISeasonPassBuyPassView> CreateSeasonPassBuyPassView() = 0;
    virtual std::shared_ptr<ISeasonPassMainView> CreateSeasonPassMainView() = 0;
    virtual std::shared_ptr<ISeasonPassQuitConsequencesDisplay> CreateSeasonPassQuitConsequencesDisplay() = 0;
    virtual SeasonPassGameBoardWidget* GetSeasonPassGameBoardWidget() = 0;
    virtual std::shared_ptr<ISeasonPassEndedView> CreateSeasonPassEndedView() = 0;
    virtual std::shared_ptr<ISeasonPassUpdateToPlayView> CreateSeasonPassUpdateToPlayView() = 0;
    virtual std::shared_ptr<ISeasonPassReminderView> CreateSeasonPassReminderView() = 0;
    virtual std::shared_ptr<ISeasonPassIntroView> CreateSeasonPassIntroView() = 0;
};

// Every Create… makes a fresh instance of its template and answers the instance's component that
// implements the view; null (with an error logged) for a missing or broken entry or an instance
// without that component, which is then destroyed.
class SeasonPassAssetModelAssetBundle final : public ISeasonPassAssetModelAssetBundle {
public:
    // Bundle entries: the template's sub-path without its extension; the lookup uses the file name.
    static constexpr const char* kPurchaseRewardView = "SeasonPassPurchaseRewardView";
    static constexpr const char* kInfoView = "SeasonPassInfoView";
    static constexpr const char* kPointsInfoView = "SeasonPassPointsInfoView";
    static constexpr const char* kBuyPassView = "SeasonPassBuyPassView";
    static constexpr const char* kMainView = "MainView/SeasonPassMainView";
    static constexpr const char* kQuitConsequencesDisplay = "SeasonPassQuitConsequencesDisplay";
    static constexpr const char* kEndedView = "SeasonPassEndedView";
    static constexpr const char* kUpdateToPlayView = "SeasonPassUpdateToPlayView";
    static constexpr const char* kReminderView = "SeasonPassReminderView";
    static constexpr const char* kIntroView = "SeasonPassIntroView";
    static constexpr const char* kGameBoardWidget = "SeasonPassGameBoardWidget";
    static constexpr const char* kMainViewColumn = "SeasonPass/MainViewColumn";
    static constexpr const char* kColumnTemplateChild = "ColumnTemplate";

    // `templateModifier` runs on every instance (and on the board widget's template) before it is handed out.
    SeasonPassAssetModelAssetBundle(std::shared_ptr<engine::AssetBundle> bundle, std::function<void(engine::GameObject&)> templateModifier)
        : bundle(std::move(bundle)), templateModifier(std::move(templateModifier)) {}

    std::shared_ptr<ISeasonPassPurchaseRewardView> CreateSeasonPassPurchaseRewardView() override { return Create<ISeasonPassPurchaseRewardView>(kPurchaseRewardView); }
    std::shared_ptr<ISeasonPassInfoView> CreateSeasonPassInfoView() override { return Create<ISeasonPassInfoView>(kInfoView); }
    std::shared_ptr<ISeasonPassPointsInfoView> CreateSeasonPassPointsInfoView() override { return Create<ISeasonPassPointsInfoView>(kPointsInfoView); }
    std::shared_ptr<ISeasonPassBuyPassView> CreateSeasonPassBuyPassView() override { return Create<ISeasonPassBuyPassView>(kBuyPassView); }
    // Also registers the view's "ColumnTemplate" child as the engine template kMainViewColumn, which
    // the main view's column pool copies.
    std::shared_ptr<ISeasonPassMainView> CreateSeasonPassMainView() override;
    std::shared_ptr<ISeasonPassQuitConsequencesDisplay> CreateSeasonPassQuitConsequencesDisplay() override {
        return Create<ISeasonPassQuitConsequencesDisplay>(kQuitConsequencesDisplay);
    }
    // The template's own component (inactive, never run); callers copy it.
    SeasonPassGameBoardWidget* GetSeasonPassGameBoardWidget() override;
    std::shared_ptr<ISeasonPassEndedView> CreateSeasonPassEndedView() override { return Create<ISeasonPassEndedView>(kEndedView); }
    std::shared_ptr<ISeasonPassUpdateToPlayView> CreateSeasonPassUpdateToPlayView() override { return Create<ISeasonPassUpdateToPlayView>(kUpdateToPlayView); }
    std::shared_ptr<ISeasonPassReminderView> CreateSeasonPassReminderView() override { return Create<ISeasonPassReminderView>(kReminderView); }
    std::shared_ptr<ISeasonPassIntroView> CreateSeasonPassIntroView() override { return Create<ISeasonPassIntroView>(kIntroView); }

    // "MainView/SeasonPassMainView.json" → "SeasonPassMainView".
    static std::string EntryName(std::string_view subPath);
    // How many templates were read from the bundle so far (each once).
    std::size_t TemplatesLoaded() const { return templates.size(); }

private:
    template <class T>
    std::shared_ptr<T> Create(std::string_view subPath) {
        engine::GameObject* instance = Instantiate(subPath);
        if (!instance) return nullptr;
        return Found<T>(*instance, subPath, FindImplementing<T>(*instance));
    }
    template <class T>
    static std::shared_ptr<T> FindImplementing(engine::GameObject& instance);
    template <class T>
    std::shared_ptr<T> Found(engine::GameObject& instance, std::string_view subPath, std::shared_ptr<T> found);
    // The parsed template of the entry, read from the bundle on first use; null when missing or broken.
    const engine::AssetValue* LoadTemplate(std::string_view subPath);
    engine::GameObject* Instantiate(std::string_view subPath);
    void Discard(engine::GameObject& instance, std::string_view subPath);

    std::shared_ptr<engine::AssetBundle> bundle;
    std::function<void(engine::GameObject&)> templateModifier;
    std::map<std::string, engine::AssetValue, std::less<>> templates;
    std::string boardWidgetTemplateName;
};

template <class T>
inline std::shared_ptr<T> SeasonPassAssetModelAssetBundle::FindImplementing(engine::GameObject& instance) {
    for (const std::shared_ptr<engine::Component>& component : instance.components())
        if (!component->IsDestroyed())
            if (T* found = dynamic_cast<T*>(component.get())) return std::shared_ptr<T>(component, found);
    for (engine::Transform* child : instance.transform()->children())
        if (auto found = FindImplementing<T>(*child->gameObject())) return found;
    return nullptr;
}

template <class T>
inline std::shared_ptr<T> SeasonPassAssetModelAssetBundle::Found(engine::GameObject& instance, std::string_view subPath, std::shared_ptr<T> found) {
    if (found) return found;
    VantrelLogging::Log::Error(SeasonPassViewsLog::Instance, [&] { return "The season's view " + EntryName(subPath) + " has no component of its view"; });
    Discard(instance, subPath);
    return nullptr;
}


class ISeasonPassAssetModelAssetBundleFactory {
public:
    virtual ~ISeasonPassAssetModelAssetBundleFactory() = default;
    // The model over the loaded bundle, made once; null (the error logged) before the bundle is loaded.
    virtual ISeasonPassAssetModelAssetBundle* Build() = 0;
};

class SeasonPassAssetModelAssetBundleFactory final : public ISeasonPassAssetModelAssetBundleFactory {
public:
    // A null linker links nothing.
    SeasonPassAssetModelAssetBundleFactory(std::shared_ptr<ViewAssetBundles::IViewAssetLinker> viewAssetLinker,
                                           std::shared_ptr<ISeasonPassAssetsDownloader> downloader)
        : viewAssetLinker(std::move(viewAssetLinker)), downloader(std::move(downloader)) {}
    ISeasonPassAssetModelAssetBundle* Build() override;

private:
    std::shared_ptr<ViewAssetBundles::IViewAssetLinker> viewAssetLinker;
    std::shared_ptr<ISeasonPassAssetsDownloader> downloader;
    std::unique_ptr<SeasonPassAssetModelAssetBundle> bundleModel;
};

class ISeasonPassAssetModelResources {
public:
    virtual ~ISeasonPassAssetModelResources() = default;
    virtual SeasonPassMapButton* GetSeasonPassMapButton() = 0;
    virtual std::shared_ptr<ISeasonPassStageBadgeAppearanceData> GetSeasonPassStageBadgeAppearanceData() = 0;
    virtual std::shared_ptr<ISeasonPassSpotlightSizes> GetSeasonPassSpotlightSizes() = 0;
    virtual std::shared_ptr<ISeasonPassRewardCardAppearanceData> GetSeasonPassRewardCardAppearanceData() = 0;
    virtual std::shared_ptr<ISeasonPassChestSetup> GetSeasonPassChestSetup() = 0;
};

// Reads its resource on every call. A missing or broken data asset answers an empty one (and
// the spotlight sizes their defaults), with an error logged.
class SeasonPassAssetModelResources final : public ISeasonPassAssetModelResources {
public:
    static constexpr const char* kMapButton = "SeasonPass/SeasonPassMapButton";
    static constexpr const char* kStageBadgeAppearanceData = "SeasonPass/SeasonPassStageBadgeAppearanceData";
    static constexpr const char* kSpotlightSizes = "SeasonPass/SeasonPassSpotlightSizes";
    static constexpr const char* kRewardCardAppearanceData = "SeasonPass/SeasonPassRewardCardAppearanceData";
    static constexpr const char* kChestSetup = "SeasonPass/SeasonPassChestSetup";

    // The template's own component (inactive); null without the template.
    SeasonPassMapButton* GetSeasonPassMapButton() override;
    std::shared_ptr<ISeasonPassStageBadgeAppearanceData> GetSeasonPassStageBadgeAppearanceData() override;
    std::shared_ptr<ISeasonPassSpotlightSizes> GetSeasonPassSpotlightSizes() override;
    std::shared_ptr<ISeasonPassRewardCardAppearanceData> GetSeasonPassRewardCardAppearanceData() override;
    std::shared_ptr<ISeasonPassChestSetup> GetSeasonPassChestSetup() override;
};

class ISeasonPassAssetFactory {
public:
    virtual ~ISeasonPassAssetFactory() = default;
    virtual SeasonPassMapButton* GetSeasonPassMapButton() = 0;
    virtual std::shared_ptr<ISeasonPassQuitConsequencesDisplay> CreateSeasonPassQuitConsequencesDisplay() = 0;
    virtual std::shared_ptr<ISeasonPassPurchaseRewardView> CreateSeasonPassPurchaseRewardView() = 0;
    virtual std::shared_ptr<ISeasonPassInfoView> CreateSeasonPassInfoView() = 0;
    virtual std::shared_ptr<ISeasonPassPointsInfoView> CreateSeasonPassPointsInfoView() = 0;
    virtual std::shared_ptr<ISeasonPassBuyPassView> CreateSeasonPassBuyPassView() = 0;
    virtual std::shared_ptr<ISeasonPassMainView> CreateSeasonPassMainView() = 0;
    virtual std::shared_ptr<ISeasonPassEndedView> CreateSeasonPassEndedView() = 0;
    virtual std::shared_ptr<ISeasonPassReminderView> CreateSeasonPassReminderView() = 0;
    virtual std::shared_ptr<ISeasonPassUpdateToPlayView> CreateSeasonPassUpdateToPlayView() = 0;
    // Only creates the view; showing it is the caller's.
    virtual std::shared_ptr<ISeasonPassIntroView> CreateAndShowSeasonPassIntroView() = 0;
    virtual std::shared_ptr<ISeasonPassRewardCardAppearanceData> GetSeasonPassRewardCardAppearanceData() = 0;
    virtual std::shared_ptr<ISeasonPassSpotlightSizes> GetSeasonPassSpotlightSizes() = 0;
    virtual std::shared_ptr<ISeasonPassChestSetup> GetSeasonPassChestSetup() = 0;
    virtual std::shared_ptr<ISeasonPassStageBadgeAppearanceData> GetSeasonPassStageBadgeAppearanceData() = 0;
    virtual SeasonPassGameBoardWidget* GetSeasonPassGameBoardWidget() = 0;
    virtual bool AreAssetsReady() = 0;
    virtual std::shared_ptr<ISeasonPassAssetsDownloader> SeasonPassAssetsDownloader() = 0;
};

// Every bundle view is null while the bundle is not loaded: callers ask AreAssetsReady first.
class SeasonPassAssetFactory final : public ISeasonPassAssetFactory {
public:
    SeasonPassAssetFactory(std::shared_ptr<ISeasonPassAssetModelResources> resources, std::shared_ptr<ISeasonPassAssetsDownloader> downloader,
                           std::shared_ptr<ISeasonPassAssetModelAssetBundleFactory> bundleModelFactory)
        : resources(std::move(resources)), downloader(std::move(downloader)), bundleModelFactory(std::move(bundleModelFactory)) {}

    SeasonPassMapButton* GetSeasonPassMapButton() override { return resources->GetSeasonPassMapButton(); }
    std::shared_ptr<ISeasonPassQuitConsequencesDisplay> CreateSeasonPassQuitConsequencesDisplay() override;
    std::shared_ptr<ISeasonPassPurchaseRewardView> CreateSeasonPassPurchaseRewardView() override;
    std::shared_ptr<ISeasonPassInfoView> CreateSeasonPassInfoView() override;
    std::shared_ptr<ISeasonPassPointsInfoView> CreateSeasonPassPointsInfoView() override;
    std::shared_ptr<ISeasonPassBuyPassView> CreateSeasonPassBuyPassView() override;
    std::shared_ptr<ISeasonPassMainView> CreateSeasonPassMainView() override;
    std::shared_ptr<ISeasonPassEndedView> CreateSeasonPassEndedView() override;
    std::shared_ptr<ISeasonPassReminderView> CreateSeasonPassReminderView() override;
    std::shared_ptr<ISeasonPassUpdateToPlayView> CreateSeasonPassUpdateToPlayView() override;
    std::shared_ptr<ISeasonPassIntroView> CreateAndShowSeasonPassIntroView() override;
    std::shared_ptr<ISeasonPassRewardCardAppearanceData> GetSeasonPassRewardCardAppearanceData() override {
        return resources->GetSeasonPassRewardCardAppearanceData();
    }
    std::shared_ptr<ISeasonPassSpotlightSizes> GetSeasonPassSpotlightSizes() override { return resources->GetSeasonPassSpotlightSizes(); }
    std::shared_ptr<ISeasonPassChestSetup> GetSeasonPassChestSetup() override { return resources->GetSeasonPassChestSetup(); }
    std::shared_ptr<ISeasonPassStageBadgeAppearanceData> GetSeasonPassStageBadgeAppearanceData() override {
        return resources->GetSeasonPassStageBadgeAppearanceData();
    }
    SeasonPassGameBoardWidget* GetSeasonPassGameBoardWidget() override;
    bool AreAssetsReady() override { return downloader->IsDownloaded(); }
    std::shared_ptr<ISeasonPassAssetsDownloader> SeasonPassAssetsDownloader() override { return downloader; }
    // The bundle model; null before the bundle is loaded.
    ISeasonPassAssetModelAssetBundle* Build() { return bundleModelFactory->Build(); }

private:
    std::shared_ptr<ISeasonPassAssetModelResources> resources;
    std::shared_ptr<ISeasonPassAssetsDownloader> downloader;
    std::shared_ptr<ISeasonPassAssetModelAssetBundleFactory> bundleModelFactory;
};

// Starts the bundle's download (or load) when a season is active at composition, on every
// activation, and when the feature synchronisation asks while a season runs.
// A failed attempt is not retried by itself: the next activation, or the next feature
// synchronisation through StartDownloadSeasonPassAssetsOnFeatureActivation, tries again.
class SeasonPassAssetsDownloadInitiator final {
public:
    SeasonPassAssetsDownloadInitiator(std::shared_ptr<ISeasonPassActivation> activation, std::shared_ptr<ISeasonPassAssetsDownloader> downloader);
    ~SeasonPassAssetsDownloadInitiator() { downloadFiber.Terminate(); }
    void StartDownloadSeasonPassAssetsOnFeatureActivation();
    // Nothing while loaded or while an attempt runs.
    void StartDownloadSeasonPassAssets();
    bool IsDownloadInProgress() const { return !downloadFiber.IsTerminated(); }
    static Fibers::Coroutine DownloadAndWait(std::shared_ptr<ISeasonPassAssetsDownloader> downloader, ProgressCallback onProgress,
                                             Fibers::EnumeratorResult<bool> error);

private:
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassAssetsDownloader> downloader;
    Fibers::Fiber downloadFiber{Fibers::FiberBucket::Update};
    engine::Subscription activated;
};

// Loads the special rewards' own assets of the active season, on the fiber pool, at construction
// and on every activation; nothing at all while the feature is disabled at construction.
class SeasonPassStreamingAssetsDownloadInitiator final {
public:
    SeasonPassStreamingAssetsDownloadInitiator(std::shared_ptr<ISeasonPassFeatureDataProvider> dataProvider,
                                               std::shared_ptr<ISeasonPassActivation> activation,
                                               std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateToPlayCondition,
                                               std::shared_ptr<ISeasonPassSpecialRewardsRegistry> registry);
    void LoadSpecialRewardsUponFeatureActivation();
    // Waits a frame, then loads each loadable reward of the season, free before premium per stage.
    static Fibers::Coroutine LoadSpecialRewards(std::shared_ptr<ISeasonPassFeatureDataProvider> dataProvider,
                                                std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateToPlayCondition,
                                                std::shared_ptr<ISeasonPassSpecialRewardsRegistry> registry);
    static bool CanRewardAssetBeLoaded(ISeasonPassSpecialRewardsRegistry& registry, const SeasonPassItemRewardData& reward);

private:
    void RunLoad();
    std::shared_ptr<ISeasonPassFeatureDataProvider> dataProvider;
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateToPlayCondition;
    std::shared_ptr<ISeasonPassSpecialRewardsRegistry> registry;
    engine::Subscription activated;
};

}  // namespace VantrelModules::SeasonPass
