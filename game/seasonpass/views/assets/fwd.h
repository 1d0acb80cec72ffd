// The season's asset types, declared once for headers that only name them.
#pragma once

namespace VantrelModules::SeasonPass {

class ISeasonPassChestSetup;
class ISeasonPassRewardCardAppearanceData;
class ISeasonPassSpotlightSizes;
class ISeasonPassStageBadgeAppearance;
class ISeasonPassStageBadgeAppearanceData;
class ISeasonPassAssetsDownloader;
class ISeasonPassAssetFactory;
class ISeasonPassAssetModelAssetBundle;
class ISeasonPassAssetModelAssetBundleFactory;
class ISeasonPassAssetModelResources;
class SeasonPassAssetFactory;
class SeasonPassAssetsDownloadInitiator;
class SeasonPassStreamingAssetsDownloadInitiator;
class ISeasonPassMainView;

}  // namespace VantrelModules::SeasonPass
