// The leaderboards' classes, declared once for headers that only name them.
#pragma once

namespace VantrelModules::PuzzleCloud {

class IAccount;
class AccountOverSignedInUser;
class Leaderboards;
struct PuzzleCloudSystem;
class PuzzleCloudSystemBuilder;
class LeaderboardItem;
class LevelLeaderboardView;
class LevelLeaderboardScreen;
class IUserImageProvider;
class IUserImageProviderRegistry;
class IUserImageFrameProviderRegistry;
class UserImagesUpdater;
struct UserImagesSystem;
class UserImagesSystemBuilder;
class IRandomPortraitsAndNames;
class RandomPortraitsAndNames;

}  // namespace VantrelModules::PuzzleCloud
