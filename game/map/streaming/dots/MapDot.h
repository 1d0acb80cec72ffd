// The tappable marker of one level on a map: the base every dot shares, and the dot of a level
// database entry (its index is the dot's LevelId).
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/levels/LevelProxy.h"
#include "ui/toolkit/elements/templates/OverrideProperties.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::PuzzleGame::MapStreaming {

class MapDotBase : public engine::Behaviour {
public:
    virtual bool IsUnlocked() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual int LevelId() const = 0;
    virtual void SetLevelId(int levelId) = 0;
    virtual void Initialize() = 0;
    virtual void UpdateUI() = 0;
};

class MapDot : public MapDotBase {
public:
    static constexpr std::string_view ClassName = "MapDot";
    // "LevelId": the element data sets it when the dot spawns.
    static void DescribeProperties(OmbrelUI::OverridePropertyTable& table);

    int dotIndex = 0;

    // Stores the index, then refreshes (a full refresh while the application plays).
    void SetLevelId(int levelId) override;
    int LevelId() const override { return dotIndex; }
    void Initialize() override { UpdateUI(true); }
    void UpdateUI() override { UpdateUI(true); }
    virtual void UpdateUI(bool isGameRunning) = 0;
    virtual std::shared_ptr<levels::LevelDatabase> LevelContext() const = 0;
    bool IsUnlocked() const override { return Level().IsUnlocked(); }
    bool IsCompleted() const override { return Level().IsCompleted(); }
    // The level at dotIndex in the context; the invalid proxy without a database.
    levels::LevelProxy Level() const;

protected:
    // The main map's database, as every main-map dot reads it.
    static std::shared_ptr<levels::LevelDatabase> MainDatabase();
};

// Parts a dot's template names by child path ("Root/Label"; "" is the dot's own object), found
// when the dot awakes.
struct ChildPaths {
    static engine::GameObject* Find(engine::Component& owner, const std::string& path);
    template <class T>
    static T* FindComponent(engine::Component& owner, const std::string& path) {
        engine::GameObject* go = Find(owner, path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static std::vector<std::string> ReadList(const engine::AssetValue& value);
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
