// The leaderboard the star tournament's screens show and its flows judge: one row per competitor,
// sorted by stars, the player's row and rank. One results object is shared by the whole module.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/tournaments/star/cloud/StarTournamentResponse.h"
#include "services/web/records/CloudUser.h"

namespace VantrelModules::UserSettings {
class IAccount;
}

namespace VantrelModules::StarTournament {

using CloudUser = VantrelCloud::Api::CloudUser;

// One leaderboard row. Equal rows: same ids, stars and level, and either no cloud user on both or
// cloud users with the same cloud and external ids; the name is not compared.
struct Participant {
    std::string UserId;
    std::string DeviceId;
    std::int32_t Stars = 0;
    std::int32_t MaxLevel = 0;
    std::string FirstName;  // the name shown
    std::optional<VantrelCloud::Api::CloudUser> CloudUser;  // none without a user record
    bool operator==(const Participant& other) const;
};

struct ResultsData {
    std::string FeatureId;  // the instance the rows belong to
    std::vector<Participant> Participants;  // most stars first
    std::optional<Participant> Player;
};

class IResultsDataPreparation {
public:
    virtual ~IResultsDataPreparation() = default;
    virtual const ResultsData& GetResultsData() const = 0;
};

// Rows from a response, in the service's order and then by stars (a stable sort, so equal stars
// keep the service's order and one answer always gives the same ranks).
class ResultsDataPreparation final : public IResultsDataPreparation {
public:
    ResultsDataPreparation(std::shared_ptr<UserSettings::IAccount> account, const StarTournamentResponse& response);
    const ResultsData& GetResultsData() const override { return data; }

private:
    std::string NameOf(const Participant& participant, bool isPlayer) const;
    std::shared_ptr<UserSettings::IAccount> account;
    ResultsData data;
};

class IResultsDataPreparationFactory {
public:
    virtual ~IResultsDataPreparationFactory() = default;
    virtual std::unique_ptr<IResultsDataPreparation> CreateResultsDataPreparation(const StarTournamentResponse& response) = 0;
};

class ResultsDataPreparationFactory final : public IResultsDataPreparationFactory {
public:
    explicit ResultsDataPreparationFactory(std::shared_ptr<UserSettings::IAccount> account) : account(std::move(account)) {}
    std::unique_ptr<IResultsDataPreparation> CreateResultsDataPreparation(const StarTournamentResponse& response) override {
        return std::make_unique<ResultsDataPreparation>(account, response);
    }

private:
    std::shared_ptr<UserSettings::IAccount> account;
};

class IResults {
public:
    virtual ~IResults() = default;
    // Replaces the rows by those of the response, under the given instance id.
    virtual void SetResults(const StarTournamentResponse& response, const std::string& featureId) = 0;
    virtual const std::vector<Participant>& GetParticipants() const = 0;
    // 0 without a player row.
    virtual std::int32_t GetRankForCurrentPlayer() const = 0;
    // At least one row.
    virtual bool ResultsAvailable() const = 0;
    // The rows belong to that (non-empty) instance.
    virtual bool ResultsAvailable(const std::string& featureId) const = 0;
    virtual void Reset() = 0;
    virtual const std::string& FeatureId() const = 0;
};

class Results final : public IResults {
public:
    explicit Results(std::shared_ptr<IResultsDataPreparationFactory> preparationFactory) : preparationFactory(std::move(preparationFactory)) {}

    void SetResults(const StarTournamentResponse& response, const std::string& featureId) override;
    const std::vector<Participant>& GetParticipants() const override { return data.Participants; }
    std::int32_t GetRankForCurrentPlayer() const override { return data.Player ? GetRank(*data.Player) : 0; }
    bool ResultsAvailable() const override { return !data.Participants.empty(); }
    bool ResultsAvailable(const std::string& featureId) const override { return !featureId.empty() && data.FeatureId == featureId; }
    void Reset() override { data = ResultsData{}; }
    const std::string& FeatureId() const override { return data.FeatureId; }

    const std::optional<Participant>& GetPlayer() const { return data.Player; }
    // One more than the position of the first equal row; 0 when none is.
    std::int32_t GetRank(const Participant& participant) const;

private:
    std::shared_ptr<IResultsDataPreparationFactory> preparationFactory;
    ResultsData data;
};

class IResultsFactory {
public:
    virtual ~IResultsFactory() = default;
    virtual std::shared_ptr<IResults> CreateResults() = 0;
};

class ResultsFactory final : public IResultsFactory {
public:
    explicit ResultsFactory(std::shared_ptr<IResultsDataPreparationFactory> preparationFactory) : preparationFactory(std::move(preparationFactory)) {}
    std::shared_ptr<IResults> CreateResults() override { return std::make_shared<Results>(preparationFactory); }

private:
    std::shared_ptr<IResultsDataPreparationFactory> preparationFactory;
};

}  // namespace VantrelModules::StarTournament
