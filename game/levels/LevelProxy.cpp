#include "game/levels/LevelProxy.h"

#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelGroupAsset.h"

#include <functional>

namespace levels {

namespace {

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

ILevelCollection* LevelProxy::Walk(std::shared_ptr<LevelDatabase>& root, bool listDatabase, std::vector<ILevelCollection*>* listed) const {
    root = GetRootLevelDatabase();
    if (!root) return nullptr;
    const auto& path = IndexPath();
    if (path.empty()) return nullptr;
    ILevelCollection* current = root.get();
    if (listed && listDatabase) listed->push_back(current);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const int element = path[i];
        if (element < 0 || element >= static_cast<int>(current->LevelStubs().size())) return nullptr;
        LevelStub& stub = current->LevelStubs()[element];
        stub.Load(current);
        auto* next = dynamic_cast<ILevelCollection*>(stub.GetLevelAsset().get());
        if (!next) return nullptr;
        current = next;
        if (listed) listed->push_back(current);
    }
    return current;
}

ILevelCollection* LevelProxy::LevelCollection() const {
    std::shared_ptr<LevelDatabase> root;
    return Walk(root, false, nullptr);
}

bool LevelProxy::IsValid() const {
    std::shared_ptr<LevelDatabase> root;
    ILevelCollection* collection = Walk(root, false, nullptr);
    return collection && collection->ValidateLevelIndex(Index());
}

LevelStub& LevelProxy::GetLevelStub() const {
    ILevelCollection* collection = LevelCollection();
    if (!collection || !collection->ValidateLevelIndex(Index())) throw LevelProxyError("Level Proxy is invalid, no level stub!");
    return collection->LevelStubs()[Index()];
}

std::shared_ptr<LevelMetaData> LevelProxy::GetLevelMetaData() const {
    ILevelCollection* collection = LevelCollection();
    return collection ? levels::GetLevelMetaData(*collection, Index()) : nullptr;
}

std::shared_ptr<LevelCollectionEntry> LevelProxy::LevelAsset() const {
    if (!IsValid()) throw LevelProxyError("Level Proxy is invalid, unable to load!");
    ILevelCollection* collection = LevelCollection();
    LevelStub& stub = collection->LevelStubs()[Index()];
    stub.Load(collection);
    if (!IsValid()) throw LevelProxyError("Level Proxy is invalid, unable to retrieve LevelAsset!");
    return stub.GetLevelAsset();
}

std::string LevelProxy::LevelAssetName() const {
    if (!IsValid()) return "Invalid";
    const std::string& path = GetLevelStub().assetResourcePath;
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
    return name;
}

int LevelProxy::HumanNumber() const {
    ILevelCollection* collection = LevelCollection();
    return collection ? collection->GetHumanNumber(*this) : -1;
}

std::string LevelProxy::DisplayName() const { return std::to_string(HumanNumber()); }

std::array<int, 3> LevelProxy::StarThresholds() const {
    if (!GetLevelMetaData()) return {0, 0, 0};
    return GetLevelStub().starThresholds;
}

int LevelProxy::NumberOfStarsFromPoints(int points) const {
    const auto thresholds = StarThresholds();
    if (points >= thresholds[2]) return 3;
    if (points >= thresholds[1]) return 2;
    if (points >= thresholds[0]) return 1;
    return 0;
}

LevelDifficulty LevelProxy::GetLevelDifficulty() const {
    if (!IsValid() || IndexPath().size() > 1) return LevelDifficulty::Normal;
    return GetRootLevelDatabase()->GetLevelDifficulty(IndexPath()[0]);
}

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

bool LevelProxy::IsUnlocked() const { return Index() == 0 || PreviousLevel().Points() > 0; }

void LevelProxy::SaveSessionAccomplishment(int newPoints, bool forceOverWriteResult) const {
    const int stars = NumberOfStarsFromPoints(newPoints);
    if (forceOverWriteResult) {
        SetPoints(newPoints);
        SetStars(stars);
    } else {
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
    if (IndexPath().size() < 2) return Invalid();
    std::vector<int> path = IndexPath();
    path.pop_back();
    return LevelProxy(map_, std::move(path));
}

std::vector<std::string> LevelProxy::AnalyticsDescriptors() const {
    std::shared_ptr<LevelDatabase> root;
    std::vector<ILevelCollection*> listed;
    if (!Walk(root, true, &listed)) return {};
    std::vector<std::string> descriptors;
    descriptors.reserve(listed.size());
    for (ILevelCollection* collection : listed) descriptors.push_back(collection->GetAnalyticsDescriptor());
    return descriptors;
}

std::string LevelProxy::LevelCollectionPath() const {
    std::shared_ptr<LevelDatabase> root;
    std::vector<ILevelCollection*> listed;
    if (!Walk(root, false, &listed)) return {};
    std::string path;
    for (ILevelCollection* collection : listed) {
        if (!path.empty()) path += '/';
        path += collection->GetAnalyticsDescriptor();
    }
    return path;
}

bool operator==(const LevelProxy& a, const LevelProxy& b) { return a.map_ == b.map_ && a.Index() == b.Index(); }

std::size_t LevelProxy::GetHashCode() const {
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
