// Weighted random pickers: Lottery draws from the engine's generator, SeededLottery from a given IRandom.
#pragma once

#include "runtime/util/random/EngineRandom.h"
#include "runtime/util/random/IRandom.h"

#include <functional>
#include <memory>
#include <vector>

namespace VantrelModules::Random {

template <typename T>
class Lottery {
public:
    struct Ticket {
        T obj;
        float weightedChance;
    };
    // Gives the weight to use for an item in place of its ticket's weight.
    using ChanceModifierAction = std::function<float(const T& item, float weight)>;

    ChanceModifierAction ChanceModifier;  // none by default

    Lottery() = default;
    virtual ~Lottery() = default;
    // Copies the tickets, not the modifier.
    Lottery(const Lottery& source) { CopyFromOther(source); }
    Lottery& operator=(const Lottery& other) {
        if (this != &other) CopyFromOther(other);
        return *this;
    }
    // One ticket of weight 1 per element, in order.
    template <typename Collection,
              typename = std::enable_if_t<!std::is_base_of_v<Lottery, std::decay_t<Collection>>>>
    explicit Lottery(const Collection& source) {
        for (const auto& item : source) Add(1.0f, item);
    }

    void Add(float weightedChance, T item) { tickets.push_back(Ticket{std::move(item), weightedChance}); }

    void Remove(const T& item) {
        for (auto it = tickets.begin(); it != tickets.end(); ++it) {
            if (it->obj == item) {
                tickets.erase(it);
                return;
            }
        }
    }

    // Picks the first ticket whose running weight sum reaches r · total; the default item when
    // there are no tickets; the first item when every weight is 0.
    T PickRandomItem(bool remove) {
        const float r = GetNextRandomFloat();
        const float total = GetFullWeight();
        float sum = 0.0f;
        for (auto it = tickets.begin(); it != tickets.end(); ++it) {
            sum += ModifiedWeight(*it);
            if (r * total <= sum) {
                T picked = it->obj;
                if (remove) tickets.erase(it);
                return picked;
            }
        }
        return T{};
    }

    // The engine's random value in [0, 1]; overridden to draw from elsewhere.
    virtual float GetNextRandomFloat() { return EngineRandom().GetNextFloat(); }

    void Clear() { tickets.clear(); }
    int Count() const { return static_cast<int>(tickets.size()); }
    bool Contains(const T& item) const {
        for (const Ticket& ticket : tickets)
            if (ticket.obj == item) return true;
        return false;
    }
    void CopyFromOther(const Lottery& other) {
        if (this == &other) return;
        tickets = other.tickets;
    }
    float GetFullWeight() const {
        float total = 0.0f;
        for (const Ticket& ticket : tickets) total += ModifiedWeight(ticket);
        return total;
    }

    std::vector<Ticket> tickets;

private:
    float ModifiedWeight(const Ticket& ticket) const {
        return ChanceModifier ? ChanceModifier(ticket.obj, ticket.weightedChance) : ticket.weightedChance;
    }
};

}  // namespace VantrelModules::Random

namespace VantrelModules::RuntimeTools::Random {

template <typename T>
class SeededLottery : public VantrelModules::Random::Lottery<T> {
    using Base = VantrelModules::Random::Lottery<T>;

public:
    explicit SeededLottery(std::shared_ptr<VantrelModules::Random::IRandom> random) : random_(std::move(random)) {}
    SeededLottery(std::shared_ptr<VantrelModules::Random::IRandom> random, const Base& source)
        : Base(source), random_(std::move(random)) {}
    template <typename Collection,
              typename = std::enable_if_t<!std::is_base_of_v<Base, std::decay_t<Collection>>>>
    SeededLottery(std::shared_ptr<VantrelModules::Random::IRandom> random, const Collection& source)
        : Base(source), random_(std::move(random)) {}

    float GetNextRandomFloat() override { return random_->GetNextFloat(); }

private:
    std::shared_ptr<VantrelModules::Random::IRandom> random_;
};

}  // namespace VantrelModules::RuntimeTools::Random
