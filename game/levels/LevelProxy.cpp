/*
 * Resolves a level's address, a map id plus a path of stub indexes, against the current database
 * collection. The proxy keeps no database or asset: Walk starts from the root again on each call,
 * so a proxy follows along when the collection hands out another database for its map. The path
 * elements before the last lead through group assets, and the last one picks a stub in the
 * collection that Walk returns. Points and stars are read and written through the root database.
 */
#include "game/levels/LevelProxy.h"

#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelGroupAsset.h"

#include <functional>

namespace levels {

namespace {

// A lasting empty vector, so IndexPath can return a reference even when the proxy has no path
// object.
const std::vector<int>& EmptyPath() {
    static const std::vector<int> empty;
    return empty;
}

LevelProxy::Path MakePath(std::vector<int> path) { return std::make_shared<const std::vector<int>>(std::move(path)); }

}  // namespace

LevelProxy::LevelProxy(const LevelDatabase& rootDatabase, std::vector<int> indexPath)
    : map_(rootDatabase.GetMapAndLevelsIdentifier()), path_(MakePath(std::move(indexPath))) {}

LevelProxy::LevelProxy(MapIdentifier map, std::vector<int> indexPath) : map_(std::move(map)), path_(MakePath(std::move(indexPath))) {}

const LevelProxy& LevelProxy::Invalid() {
    static const LevelProxy invalid;
    return invalid;
}

const std::vector<int>& LevelProxy::IndexPath() const { return path_ ? *path_ : EmptyPath(); }

int LevelProxy::Index() const { return IndexPath().empty() ? -1 : IndexPath().back(); }

std::shared_ptr<LevelDatabase> LevelProxy::GetRootLevelDatabase() const {
    const auto collection = ILevelDatabaseCollection::Current();
    return collection ? collection->GetLevelDatabase(map_) : nullptr;
}

// With path {4, 1}, stub 4 of the root is loaded and its asset, which must be a collection, is
// returned; a path of one element returns the root. The last element is not checked here, so
// callers still have to validate Index(). On a null result `descriptors` may already hold some
// names.
std::shared_ptr<ILevelCollection> LevelProxy::Walk(bool listDatabase, std::vector<std::string>* descriptors) const {
    // Each collection is held while it is walked and handed out owning: a themed database lives
    // only as long as its callers hold it.
    std::shared_ptr<ILevelCollection> current = GetRootLevelDatabase();
    if (!current) return nullptr;
    const auto& path = IndexPath();
    if (path.empty()) return nullptr;
    if (descriptors && listDatabase) descriptors->push_back(current->GetAnalyticsDescriptor());
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const int element = path[i];
        if (element < 0 || element >= static_cast<int>(current->LevelStubs().size())) return nullptr;
        LevelStub& stub = current->LevelStubs()[element];
        stub.Load(current.get());
        std::shared_ptr<LevelCollectionEntry> asset = stub.GetLevelAsset();
        auto* next = dynamic_cast<ILevelCollection*>(asset.get());
        if (!next) return nullptr;
        // The aliasing constructor shares ownership of the asset but points at its
        // ILevelCollection side. Moving the handle does not move the object, so `next` stays
        // valid.
        current = std::shared_ptr<ILevelCollection>(std::move(asset), next);
        if (descriptors) descriptors->push_back(current->GetAnalyticsDescriptor());
    }
    return current;
}

std::shared_ptr<ILevelCollection> LevelProxy::LevelCollection() const { return Walk(false, nullptr); }

bool LevelProxy::IsValid() const {
    const auto collection = Walk(false, nullptr);
    return collection && collection->ValidateLevelIndex(Index());
}

LevelStub& LevelProxy::GetLevelStub() const {
    const auto collection = LevelCollection();
    if (!collection || !collection->ValidateLevelIndex(Index())) throw LevelProxyError("Level Proxy is invalid, no level stub!");
    return collection->LevelStubs()[Index()];
}

std::shared_ptr<LevelMetaData> LevelProxy::GetLevelMetaData() const {
    const auto collection = LevelCollection();
    return collection ? levels::GetLevelMetaData(*collection, Index()) : nullptr;
}

std::shared_ptr<LevelCollectionEntry> LevelProxy::LevelAsset() const {
    try {
        return LoadLevelAsset();
    } catch (const std::exception& error) {
        // Broken downloaded content falls back to the shipped database; shipped content keeps
        // its errors.
        const auto collection = ILevelDatabaseCollection::Current();
        // A LevelProxyError means the path leads nowhere, not that content is broken, so it goes
        // straight to the caller.
        if (dynamic_cast<const LevelProxyError*>(&error) || !collection) throw;
        const auto root = collection->GetLevelDatabase(map_);
        // A retry needs a root with bundle info and a drop that succeeded; otherwise the first
        // error is rethrown. The repeated call walks from the root again and so uses whatever
        // database the collection gives now.
        if (!root || !root->assetBundleInfo || !collection->DropDownloadedDatabase(map_, error.what())) throw;
        return LevelAsset();
    }
}

std::shared_ptr<LevelCollectionEntry> LevelProxy::LoadLevelAsset() const {
    if (!IsValid()) throw LevelProxyError("Level Proxy is invalid, unable to load!");
    // Held until the end, so the stub's owner stays alive while Load works on it.
    const auto collection = LevelCollection();
    LevelStub& stub = collection->LevelStubs()[Index()];
    stub.Load(collection.get());
    // Asked again after the load, because IsValid makes a new walk through the current collection
    // and its answer may have changed.
    if (!IsValid()) throw LevelProxyError("Level Proxy is invalid, unable to retrieve LevelAsset!");
    return stub.GetLevelAsset();
}

std::string LevelProxy::LevelAssetName() const {
    if (!IsValid()) return "Invalid";
    const std::string& path = GetLevelStub().assetResourcePath;
    // Cuts the folder first, then the last extension: "World/Level_12.asset" becomes "Level_12". A
    // dot in a folder name does no harm, as the folder is gone by then.
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
    return name;
}

int LevelProxy::HumanNumber() const {
    const auto collection = LevelCollection();
    return collection ? collection->GetHumanNumber(*this) : -1;
}

std::string LevelProxy::DisplayName() const { return std::to_string(HumanNumber()); }

std::array<int, 3> LevelProxy::StarThresholds() const {
    if (!GetLevelMetaData()) return {0, 0, 0};
    return GetLevelStub().starThresholds;
}

int LevelProxy::NumberOfStarsFromPoints(int points) const {
    // Tested from the top down, which relies on rising thresholds: with {100, 200, 300}, 250
    // points miss 300, reach 200 and give 2 stars.
    const auto thresholds = StarThresholds();
    if (points >= thresholds[2]) return 3;
    if (points >= thresholds[1]) return 2;
    if (points >= thresholds[0]) return 1;
    return 0;
}

LevelDifficulty LevelProxy::GetLevelDifficulty() const {
    // The difficulty is looked up by root index, so a level inside a group, such as path {4, 1},
    // is Normal. IsValid also rules out an empty path, which makes element 0 below present.
    if (!IsValid() || IndexPath().size() > 1) return LevelDifficulty::Normal;
    return GetRootLevelDatabase()->GetLevelDifficulty(IndexPath()[0]);
}

// Getters pass false and report 0 when there is no record; setters pass true to have one made for
// the write.
std::shared_ptr<ILevelAccomplishment> LevelProxy::GetLevelData(bool createIfNotExisting) const {
    const auto root = GetRootLevelDatabase();
    return root ? root->GetLevelData(createIfNotExisting, *this) : nullptr;
}

int LevelProxy::Points() const {
    const auto data = GetLevelData(false);
    return data ? data->Points() : 0;
}

int LevelProxy::Stars() const {
    const auto data = GetLevelData(false);
    return data ? data->Stars() : 0;
}

void LevelProxy::SetPoints(int points) const {
    if (const auto data = GetLevelData(true)) data->SetPoints(points);
}

void LevelProxy::SetStars(int stars) const {
    if (const auto data = GetLevelData(true)) data->SetStars(stars);
}

// Counts within one list only: path {4, 0} is open by itself, while {4, 1} needs points on {4, 0}.
bool LevelProxy::IsUnlocked() const { return Index() == 0 || PreviousLevel().Points() > 0; }

void LevelProxy::SaveSessionAccomplishment(int newPoints, bool forceOverWriteResult) const {
    const int stars = NumberOfStarsFromPoints(newPoints);
    if (forceOverWriteResult) {
        SetPoints(newPoints);
        SetStars(stars);
    } else {
        // Points and stars are compared separately and never lowered here: a stored 250 stays
        // after a run of 120. The forced branch above replaces both, even with less.
        if (Points() < newPoints) SetPoints(newPoints);
        if (Stars() < stars) SetStars(stars);
    }
    if (const auto root = GetRootLevelDatabase()) root->Save();
}

void LevelProxy::CheatComplete() const {
    SetPoints(100);
    SetStars(3);
}

void LevelProxy::CheatUnComplete() const {
    SetPoints(0);
    SetStars(0);
}

// The step is not checked against the list: index 0 leads to -1, and NextLevel can likewise run
// past the end, so test the result with IsValid before use.
LevelProxy LevelProxy::PreviousLevel() const {
    std::vector<int> path = IndexPath();
    if (!path.empty()) --path.back();
    return LevelProxy(map_, std::move(path));
}

LevelProxy LevelProxy::NextLevel() const {
    std::vector<int> path = IndexPath();
    if (!path.empty()) ++path.back();
    return LevelProxy(map_, std::move(path));
}

LevelProxy LevelProxy::CreateChildProxy(int childIndex) const {
    std::vector<int> path = IndexPath();
    path.push_back(childIndex);
    return LevelProxy(map_, std::move(path));
}

LevelProxy LevelProxy::CreateParentProxy() const {
    // Path {4, 1} has the parent {4}; a path of one element has none.
    if (IndexPath().size() < 2) return Invalid();
    std::vector<int> path = IndexPath();
    path.pop_back();
    return LevelProxy(map_, std::move(path));
}

std::vector<std::string> LevelProxy::AnalyticsDescriptors() const {
    std::vector<std::string> descriptors;
    // Names gathered by a walk that broke off are thrown away, so the result is the full chain,
    // root first, or empty.
    if (!Walk(true, &descriptors)) return {};
    return descriptors;
}

std::string LevelProxy::LevelCollectionPath() const {
    std::vector<std::string> descriptors;
    // The root's name is left out: a level directly in the database gives an empty text, and one
    // inside a GateAsset gives "gate".
    if (!Walk(false, &descriptors)) return {};
    std::string path;
    for (const std::string& descriptor : descriptors) {
        if (!path.empty()) path += '/';
        path += descriptor;
    }
    return path;
}

bool operator==(const LevelProxy& a, const LevelProxy& b) { return a.map_ == b.map_ && a.Index() == b.Index(); }

std::size_t LevelProxy::GetHashCode() const {
    // The text is built on the first call and the hash kept from then on. Path {4, 1} adds "_4_1"
    // to the map's text.
    if (!hashed_) {
        std::string text = map_.ToString();
        for (int element : IndexPath()) text += "_" + std::to_string(element);
        hash_ = std::hash<std::string>{}(text);
        hashed_ = true;
    }
    return hash_;
}

std::shared_ptr<LevelDatabase> LevelDatabaseGetter::Get() const {
    return levelDatabaseCollection ? levelDatabaseCollection->GetLevelDatabase(mapIdentifier) : nullptr;
}

}  // namespace levels
