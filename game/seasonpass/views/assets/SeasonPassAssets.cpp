/*
 * Fetches the season's asset bundle, builds views from its entries, and reads the small assets
 * that ship as resources. An initiator starts the download on activation; the downloader stores
 * the bundle and then fires its completed event. The factory builds one bundle model from the
 * stored bundle on first need, and the model parses entries into cached templates, instantiates
 * them and links their assets. Until the bundle is there, the factory's operations return null,
 * whereas the resource getters fall back to default data. A second initiator walks the season's
 * rewards and asks a registry to load the special ones. Downloads and reward loading run as
 * coroutines on fibers, so objects they use may go away between yields.
 */
#include "game/seasonpass/views/assets/SeasonPassAssets.h"

#include <exception>

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "core/logging/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetBundle.h"
#include "engine/storage/Resources.h"

namespace VantrelModules::SeasonPass {

namespace {

using VantrelLogging::Log;

std::string CouldNotLoadText() { return std::string(kCouldNotLoadPrefix) + kSeasonPassBundleId + kCouldNotLoadSuffix; }

}  // namespace

SeasonPassAssetsDownloader::SeasonPassAssetsDownloader(std::shared_ptr<Automatic::IDownloadRequestFactory> requestFactory,
                                                       std::shared_ptr<Automatic::IExistenceQuerier> existenceQuerier)
    : requestFactory(std::move(requestFactory)), existenceQuerier(std::move(existenceQuerier)), assetIdentifier(kSeasonPassBundleId) {}

// Without a querier the answer is false. It only chooses how a failed download is logged and does
// not decide whether one is attempted.
bool SeasonPassAssetsDownloader::IsListedAndCached() {
    return existenceQuerier && existenceQuerier->DoesAssetBundleExist(assetIdentifier) && existenceQuerier->IsAssetBundleCached(assetIdentifier);
}

// Hands on a weak reference, so the object must be owned by a shared_ptr; otherwise the reference
// is empty and Download reports an error at once.
Fibers::Coroutine SeasonPassAssetsDownloader::DownloadAssetBundle(Fibers::EnumeratorResult<bool> error, ProgressCallback onProgress) {
    return Download(weak_from_this(), std::move(error), std::move(onProgress));
}

// Works from a weak reference so that a running download does not itself keep the downloader
// alive. The strong reference taken for setup is released before the yield. The error result is
// written only on failure, so a caller has to start it at false.
Fibers::Coroutine SeasonPassAssetsDownloader::Download(std::weak_ptr<SeasonPassAssetsDownloader> self, Fibers::EnumeratorResult<bool> error,
                                                       ProgressCallback onProgress) {
    std::shared_ptr<Automatic::IDownloadRequest> request;
    bool fromCache = false;
    if (auto downloader = self.lock()) {
        // Asked before the request runs, because a finished download could itself change what is
        // cached.
        fromCache = downloader->IsListedAndCached();
        try {
            if (downloader->requestFactory) request = downloader->requestFactory->CreateRequest(downloader->assetIdentifier);
        } catch (const std::exception& failure) {
            const std::string reason = failure.what();
            Log::Warning(SeasonPassViewsLog::Instance, [&reason] { return "No download of the season's bundle: " + reason; });
        }
    }
    // One exit for each way of having no request: the downloader is gone, there is no factory,
    // creation threw, or it returned null.
    if (!request) {
        error.Set(true);
        co_return;
    }
    Fibers::EnumeratorResult<Automatic::DownloadResult> result;
    // The request is named before it is yielded from: it must outlive its coroutine.
    Fibers::Coroutine download = request->Download(result, std::move(onProgress));
    co_yield std::move(download);
    // Locked again because the downloader may have been destroyed while the download was running;
    // its members may be touched only through this new reference.
    auto downloader = self.lock();
    const Automatic::DownloadResult& answer = result.value();
    if (!downloader || !answer.Success()) {
        error.Set(true);
        // Prefers the request's own error text. Without one, the reason is "no bundle" if the
        // bundle is missing and empty otherwise.
        const std::string reason = answer.error.value_or(answer.assetBundle ? std::string() : std::string("no bundle"));
        // Failing on a bundle that was listed and already cached is logged as an error; any other
        // failed download is only a warning.
        if (fromCache)
            Log::Error(SeasonPassViewsLog::Instance, [&reason] { return CouldNotLoadText() + ": " + reason; });
        else
            Log::Warning(SeasonPassViewsLog::Instance, [&reason] { return "The season's bundle did not download: " + reason; });
        co_return;
    }
    // The bundle is stored before the event fires, so that a listener which asks for it at once
    // finds it.
    downloader->assetBundle = answer.assetBundle;
    downloader->downloadCompleted.Invoke();
}

// Plays a download by reporting progress once per yield, then fires the completed event. It never
// writes the error result. The fraction runs from 0 to 1 inclusive: with kReports at 5 the reports
// would be 0, 0.25, 0.5, 0.75 and 1. Because of the division, kReports must be greater than 1.
Fibers::Coroutine SeasonPassAssetsDownloaderEditor::DownloadAssetBundle(Fibers::EnumeratorResult<bool>, ProgressCallback onProgress) {
    for (int i = 0; i < kReports; ++i) {
        if (onProgress) onProgress(static_cast<float>(i) / static_cast<float>(kReports - 1));
        co_yield nullptr;
    }
    downloadCompleted.Invoke();
}

// Reduces a path to the name of its bundle entry by dropping the folders and the last extension:
// "views/Main.prefab" gives "Main" and "a/b.c.json" gives "b.c". A dot in first place is kept, so
// ".json" stays whole instead of becoming empty.
std::string SeasonPassAssetModelAssetBundle::EntryName(std::string_view subPath) {
    const std::size_t slash = subPath.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? subPath : subPath.substr(slash + 1);
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

// Parses an entry once and afterwards answers from the templates map, keyed by entry name. Two
// paths that differ only in folder or last extension therefore share one template. Failures are
// logged and not cached, so the next call tries the bundle again. The returned pointer refers to
// the map's own value and must not be freed.
const engine::AssetValue* SeasonPassAssetModelAssetBundle::LoadTemplate(std::string_view subPath) {
    const std::string entry = EntryName(subPath);
    if (auto found = templates.find(entry); found != templates.end()) return &found->second;
    const std::optional<engine::TextAsset> asset = bundle ? bundle->LoadAsset(entry) : std::nullopt;
    // Stands as the reason when the entry is not found, since Parse then never runs to replace it.
    std::string parseError = "missing";
    std::optional<engine::AssetValue> description = asset ? engine::AssetValue::Parse(asset->text, &parseError) : std::nullopt;
    if (!description || !description->isObject()) {
        Log::Error(SeasonPassViewsLog::Instance, [&] { return "The season's bundle entry " + entry + " does not load: " + parseError; });
        return nullptr;
    }
    return &templates.emplace(entry, std::move(*description)).first->second;
}

// Makes a new object from the cached description and lets the modifier link its assets before
// anyone else sees it. A null result means the entry did not load, the engine made nothing, or
// linking threw.
engine::GameObject* SeasonPassAssetModelAssetBundle::Instantiate(std::string_view subPath) {
    const engine::AssetValue* description = LoadTemplate(subPath);
    if (!description) return nullptr;
    engine::GameObject* instance = engine::Engine::Current().InstantiateDescription(*description, EntryName(subPath));
    if (!instance) return nullptr;
    if (templateModifier) {
        try {
            templateModifier(*instance);
        } catch (const std::exception& failure) {
            const std::string reason = failure.what();
            Log::Error(SeasonPassViewsLog::Instance, [&] { return "The season's view " + EntryName(subPath) + " does not link: " + reason; });
            // A half-linked object is destroyed here, so a caller gets either a fully linked view
            // or null and has nothing to clean up.
            Discard(*instance, subPath);
            return nullptr;
        }
    }
    return instance;
}

// The column template lies inside the main view's own description as a child. It is registered
// under its own name before the view is created, so that it is already available while the view is
// being made. The HasTemplate check limits this to the first time, and only the first child with
// the matching name is taken. If none matches, the view is created all the same.
std::shared_ptr<ISeasonPassMainView> SeasonPassAssetModelAssetBundle::CreateSeasonPassMainView() {
    if (const engine::AssetValue* description = LoadTemplate(kMainView); description && !engine::Engine::Current().HasTemplate(kMainViewColumn))
        if (const engine::AssetValue* children = description->Find("children"); children && children->AsArray())
            for (const engine::AssetValue& child : *children->AsArray())
                if (const engine::AssetValue* name = child.Find("name"); name && name->AsString() && *name->AsString() == kColumnTemplateChild) {
                    engine::Engine::Current().RegisterTemplate(kMainViewColumn, child);
                    break;
                }
    return Create<ISeasonPassMainView>(kMainView);
}

void SeasonPassAssetModelAssetBundle::Discard(engine::GameObject& instance, std::string_view) { engine::Engine::Current().DestroyImmediate(&instance); }

// Returns the component on the loaded template and not on a fresh copy, so changes made to it
// affect what is later copied from it. The template name doubles as the marker that registration
// is done; it stays empty after a failed load, so a later call tries again.
SeasonPassGameBoardWidget* SeasonPassAssetModelAssetBundle::GetSeasonPassGameBoardWidget() {
    engine::Engine& engine = engine::Engine::Current();
    if (boardWidgetTemplateName.empty()) {
        const engine::AssetValue* description = LoadTemplate(kGameBoardWidget);
        if (!description) return nullptr;
        // A run-wide template of its own, so copies are made as from any shipped template.
        boardWidgetTemplateName = std::string(kSeasonPassBundleId) + "/" + EntryName(kGameBoardWidget);
        // The engine's templates are shared beyond this model, so the name may already be
        // registered even though this model has not done it.
        if (!engine.HasTemplate(boardWidgetTemplateName)) engine.RegisterTemplate(boardWidgetTemplateName, *description);
    }
    engine::GameObject* loaded = engine::LoadTemplateAsset(boardWidgetTemplateName);
    if (!loaded) return nullptr;
    if (templateModifier) templateModifier(*loaded);
    return loaded->GetComponent<SeasonPassGameBoardWidget>();
}

// Builds the model once and then returns the same one; the factory keeps ownership. A missing
// bundle is logged and not remembered, so a call made before the download ends returns null and a
// later one can succeed.
ISeasonPassAssetModelAssetBundle* SeasonPassAssetModelAssetBundleFactory::Build() {
    if (bundleModel) return bundleModel.get();
    std::shared_ptr<engine::AssetBundle> bundle = downloader ? downloader->GetAssetBundle() : nullptr;
    if (!bundle) {
        Log::Error(SeasonPassViewsLog::Instance, [] { return std::string(kNotDownloadedError); });
        return nullptr;
    }
    // A local copy lets the lambda hold the linker by shared_ptr, so the model's modifier does not
    // depend on the factory's members.
    std::shared_ptr<ViewAssetBundles::IViewAssetLinker> linker = viewAssetLinker;
    bundleModel = std::make_unique<SeasonPassAssetModelAssetBundle>(std::move(bundle), [linker](engine::GameObject& loaded) {
        if (linker) linker->LinkAssets(loaded);
    });
    return bundleModel.get();
}

namespace {

// Never returns null: a resource that is missing or does not parse is logged and replaced by a
// default T, for example spotlight sizes of 256 by 256 or an empty chest list. T must therefore be
// default-constructible. Nothing is cached here, so each call reads and parses the resource again.
template <class T>
std::shared_ptr<T> DataAsset(const char* path, std::shared_ptr<T> (*parse)(std::string_view)) {
    const std::optional<engine::TextAsset> asset = engine::Resources::LoadText(path);
    std::shared_ptr<T> parsed = asset ? parse(asset->text) : nullptr;
    if (!parsed) {
        Log::Error(SeasonPassViewsLog::Instance, [path] { return std::string("The season's resource ") + path + " does not load"; });
        return std::make_shared<T>();
    }
    return parsed;
}

}  // namespace

// Comes from a shipped template and not from the bundle, so the button can be had before any
// download.
SeasonPassMapButton* SeasonPassAssetModelResources::GetSeasonPassMapButton() {
    engine::GameObject* loaded = engine::LoadTemplateAsset(kMapButton);
    return loaded ? loaded->GetComponent<SeasonPassMapButton>() : nullptr;
}

std::shared_ptr<ISeasonPassStageBadgeAppearanceData> SeasonPassAssetModelResources::GetSeasonPassStageBadgeAppearanceData() {
    return DataAsset(kStageBadgeAppearanceData, &SeasonPassStageBadgeAppearanceData::FromJson);
}

std::shared_ptr<ISeasonPassSpotlightSizes> SeasonPassAssetModelResources::GetSeasonPassSpotlightSizes() {
    return DataAsset(kSpotlightSizes, &SeasonPassSpotlightSizes::FromJson);
}

std::shared_ptr<ISeasonPassRewardCardAppearanceData> SeasonPassAssetModelResources::GetSeasonPassRewardCardAppearanceData() {
    return DataAsset(kRewardCardAppearanceData, &SeasonPassRewardCardAppearanceData::FromJson);
}

std::shared_ptr<ISeasonPassChestSetup> SeasonPassAssetModelResources::GetSeasonPassChestSetup() {
    return DataAsset(kChestSetup, &SeasonPassChestSetup::FromJson);
}

// Each use defines one factory operation that goes through Build first, so a call before the
// bundle is there logs the error and returns null. The two names are separate parameters because
// the factory's operation may be named differently from the model's.
#define SEASON_PASS_BUNDLE_VIEW(Type, Operation, ModelOperation)                       \
    std::shared_ptr<Type> SeasonPassAssetFactory::Operation() {                        \
        ISeasonPassAssetModelAssetBundle* model = Build();                             \
        return model ? model->ModelOperation() : nullptr;                              \
    }
// The factory and model names agree in all rows but the last, where
// CreateAndShowSeasonPassIntroView forwards to CreateSeasonPassIntroView.
SEASON_PASS_BUNDLE_VIEW(ISeasonPassQuitConsequencesDisplay, CreateSeasonPassQuitConsequencesDisplay, CreateSeasonPassQuitConsequencesDisplay)
SEASON_PASS_BUNDLE_VIEW(ISeasonPassPurchaseRewardView, CreateSeasonPassPurchaseRewardView, CreateSeasonPassPurchaseRewardView)
SEASON_PASS_BUNDLE_VIEW(ISeasonPassInfoView, CreateSeasonPassInfoView, CreateSeasonPassInfoView)
SEASON_PASS_BUNDLE_VIEW(ISeasonPassPointsInfoView, CreateSeasonPassPointsInfoView, CreateSeasonPassPointsInfoView)
SEASON_PASS_BUNDLE_VIEW(ISeasonPassBuyPassView, CreateSeasonPassBuyPassView, CreateSeasonPassBuyPassView)
SEASON_PASS_BUNDLE_VIEW(ISeasonPassMainView, CreateSeasonPassMainView, CreateSeasonPassMainView)
SEASON_PASS_BUNDLE_VIEW(ISeasonPassEndedView, CreateSeasonPassEndedView, CreateSeasonPassEndedView)
SEASON_PASS_BUNDLE_VIEW(ISeasonPassReminderView, CreateSeasonPassReminderView, CreateSeasonPassReminderView)
SEASON_PASS_BUNDLE_VIEW(ISeasonPassUpdateToPlayView, CreateSeasonPassUpdateToPlayView, CreateSeasonPassUpdateToPlayView)
SEASON_PASS_BUNDLE_VIEW(ISeasonPassIntroView, CreateAndShowSeasonPassIntroView, CreateSeasonPassIntroView)
#undef SEASON_PASS_BUNDLE_VIEW

SeasonPassGameBoardWidget* SeasonPassAssetFactory::GetSeasonPassGameBoardWidget() {
    ISeasonPassAssetModelAssetBundle* model = Build();
    return model ? model->GetSeasonPassGameBoardWidget() : nullptr;
}

// In the body, activation alone would mean the constructor parameter, which has already been moved
// from; hence this->activation.
SeasonPassAssetsDownloadInitiator::SeasonPassAssetsDownloadInitiator(std::shared_ptr<ISeasonPassActivation> activation,
                                                                     std::shared_ptr<ISeasonPassAssetsDownloader> downloader)
    : activation(std::move(activation)), downloader(std::move(downloader)) {
    // Every activation starts an attempt, also after a season that was running at composition and
    // whose attempt failed; one subscription for the run is enough.
    activated = this->activation->FeatureActivated().Subscribe([this](const auto&) { StartDownloadSeasonPassAssets(); });
    // Covers a feature that is already active at construction. The subscription comes first, and
    // the guard in the start method keeps the two from starting a second download.
    StartDownloadSeasonPassAssetsOnFeatureActivation();
}

void SeasonPassAssetsDownloadInitiator::StartDownloadSeasonPassAssetsOnFeatureActivation() {
    if (activation->HasActiveFeature()) StartDownloadSeasonPassAssets();
}

// May be called at any time and any number of times: it does nothing once the bundle is there or
// while a download is running. After a failure neither holds, so the next activation tries again.
void SeasonPassAssetsDownloadInitiator::StartDownloadSeasonPassAssets() {
    if (downloader->IsDownloaded() || IsDownloadInProgress()) return;
    // The error result is a temporary that nobody reads here; a failure shows only in that
    // IsDownloaded stays false.
    downloadFiber.Start(DownloadAndWait(downloader, [](float) {}, Fibers::EnumeratorResult<bool>()));
}

// Takes the downloader by shared_ptr, which the coroutine keeps for as long as it runs. This is
// what lets the weak reference inside the download still lock after the yield.
Fibers::Coroutine SeasonPassAssetsDownloadInitiator::DownloadAndWait(std::shared_ptr<ISeasonPassAssetsDownloader> downloader, ProgressCallback onProgress,
                                                                     Fibers::EnumeratorResult<bool> error) {
    // Starts at false because the download writes to it only when it fails; the outer result is
    // likewise touched only on failure.
    Fibers::EnumeratorResult<bool> inner(false);
    Fibers::Coroutine download = downloader->DownloadAssetBundle(inner, std::move(onProgress));
    co_yield std::move(download);
    if (inner.value()) error.Set(true);
}

SeasonPassStreamingAssetsDownloadInitiator::SeasonPassStreamingAssetsDownloadInitiator(
    std::shared_ptr<ISeasonPassFeatureDataProvider> dataProvider, std::shared_ptr<ISeasonPassActivation> activation,
    std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateToPlayCondition, std::shared_ptr<ISeasonPassSpecialRewardsRegistry> registry)
    : dataProvider(std::move(dataProvider)),
      activation(std::move(activation)),
      updateToPlayCondition(std::move(updateToPlayCondition)),
      registry(std::move(registry)) {
    LoadSpecialRewardsUponFeatureActivation();
}

// With the feature disabled nothing is loaded or subscribed. With one active the load runs at once
// and no subscription is made; otherwise each later activation runs it.
void SeasonPassStreamingAssetsDownloadInitiator::LoadSpecialRewardsUponFeatureActivation() {
    if (!activation->FeatureEnabled()) return;
    if (activation->HasActiveFeature()) {
        RunLoad();
        return;
    }
    activated = activation->FeatureActivated().Subscribe([this](const auto&) { RunLoad(); });
}

// The coroutine gets its own shared_ptr copies and runs in the shared pool, so it uses nothing of
// this object after the call.
void SeasonPassStreamingAssetsDownloadInitiator::RunLoad() { Fibers::FiberCtrl::Pool().Run(LoadSpecialRewards(dataProvider, updateToPlayCondition, registry)); }

// Filters out rewards without a special item and those the registry already answers for as preview
// items.
bool SeasonPassStreamingAssetsDownloadInitiator::CanRewardAssetBeLoaded(ISeasonPassSpecialRewardsRegistry& registry, const SeasonPassItemRewardData& reward) {
    return !reward.SpecialItemId.empty() && !registry.IsRewardPreviewItem(reward.SpecialItemId);
}

Fibers::Coroutine SeasonPassStreamingAssetsDownloadInitiator::LoadSpecialRewards(std::shared_ptr<ISeasonPassFeatureDataProvider> dataProvider,
                                                                                 std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateToPlayCondition,
                                                                                 std::shared_ptr<ISeasonPassSpecialRewardsRegistry> registry) {
    // The condition and the metadata are read after this one-frame wait and not at activation, so
    // they reflect the state at that later moment.
    co_yield Fibers::FiberHelper::WaitForFrames(1);
    if (updateToPlayCondition && updateToPlayCondition->SeasonPassRequiresClientUpdate()) co_return;
    // Holding the metadata by shared_ptr keeps the reward lists alive while the loops below walk
    // them.
    const std::shared_ptr<SeasonPassMetadata> metadata = dataProvider ? dataProvider->GetSeasonPassMetadata() : nullptr;
    if (!metadata || !registry) co_return;
    // The registry is asked again right before each load. An id listed as both a free and a
    // premium reward is thus requested a second time only if the registry still does not know it
    // as a preview item.
    for (const SeasonPassRewardsConfig& stage : metadata->Rewards) {
        for (const SeasonPassItemRewardData& reward : stage.FreeRewards)
            if (CanRewardAssetBeLoaded(*registry, reward)) registry->LoadSpecialReward(reward.SpecialItemId);
        for (const SeasonPassItemRewardData& reward : stage.PremiumRewards)
            if (CanRewardAssetBeLoaded(*registry, reward)) registry->LoadSpecialReward(reward.SpecialItemId);
    }
}

}  // namespace VantrelModules::SeasonPass
