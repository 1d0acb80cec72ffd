// BetterList<T>: the growable array list and stack whose storage and count are open to callers.
//
// `buffer` is shared so that ToArray can hand out the list's own storage; it is replaced only by
// growth, trimming and Release. Elements live in the first `size` slots; the slots beyond hold
// leftovers (RemoveAt resets the freed slot so it does not keep an object alive, Clear keeps them).
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace VantrelModules::CollectionUtilities {

template <typename T>
class IBetterList {
public:
    virtual ~IBetterList() = default;
    virtual void Push(T val) = 0;
    virtual T Pop() = 0;
    virtual T Peek() const = 0;
    virtual T& Last() = 0;
    virtual void Clear() = 0;
    virtual void Release() = 0;
    virtual void Add(T item) = 0;
    virtual void Remove(const T& item) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual bool Contains(const T& item) const = 0;
    virtual std::shared_ptr<std::vector<T>> ToArray() = 0;
};

template <typename T>
class BetterList : public IBetterList<T> {
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no addressable slots; use char");

public:
    using Storage = std::vector<T>;

    std::shared_ptr<Storage> buffer;  // none until the first Add, and after Release or trimming an empty list
    int size = 0;

    BetterList() = default;
    // Copies are deep: two lists never share storage unless ToArray handed it out.
    BetterList(const BetterList& other)
        : buffer(other.buffer ? std::make_shared<Storage>(*other.buffer) : nullptr), size(other.size) {}
    BetterList& operator=(const BetterList& other) {
        if (this != &other) {
            buffer = other.buffer ? std::make_shared<Storage>(*other.buffer) : nullptr;
            size = other.size;
        }
        return *this;
    }
    BetterList(BetterList&&) noexcept = default;
    BetterList& operator=(BetterList&&) noexcept = default;

    int Capacity() const { return buffer ? static_cast<int>(buffer->size()) : 0; }

    // Checked against the capacity only, as callers may read leftovers; beyond it is a range error.
    T& operator[](int i) { return Slot(i); }
    const T& operator[](int i) const { return const_cast<BetterList*>(this)->Slot(i); }

    void Add(T item) override {
        if (!buffer || size == Capacity()) AllocateMore();
        (*buffer)[size++] = std::move(item);
    }
    void Push(T val) override { Add(std::move(val)); }

    T Pop() override {
        T value = LastSlot();
        RemoveAt(size - 1);
        return value;
    }
    T Peek() const override { return const_cast<BetterList*>(this)->LastSlot(); }
    T& Last() override { return LastSlot(); }

    // Appends every element of a sequence; elements added before a failure stay.
    template <typename Range>
    void AddRange(const Range& items) {
        if constexpr (std::is_same_v<Range, BetterList>) {
            if (&items == this) {
                // Walking ourselves live would never end: append a snapshot instead.
                const BetterList snapshot(items);
                for (const T& item : snapshot) Add(item);
                return;
            }
        }
        for (const auto& item : items) Add(item);
    }

    // Inserts a sequence at `index` (0..size); a bad index fails before anything changes.
    template <typename Range>
    void InsertRange(const Range& items, int index) {
        if (index < 0 || index > size) throw std::out_of_range("BetterList.InsertRange: index out of range");
        std::vector<T> copy(begin(), end());
        std::vector<T> inserted(std::begin(items), std::end(items));
        copy.insert(copy.begin() + index, inserted.begin(), inserted.end());
        Clear();
        for (T& item : copy) Add(std::move(item));
    }

    void Remove(const T& item) override {
        if (!buffer) return;
        for (int i = 0; i < size; ++i) {
            if ((*buffer)[i] == item) {
                ShiftDownFrom(i);
                return;
            }
        }
    }

    void RemoveAt(int index) override {
        // The index is checked before anything changes, so a bad call cannot corrupt the list.
        if (index < 0) throw std::out_of_range("BetterList.RemoveAt: negative index");
        if (!buffer || index >= size) return;
        ShiftDownFrom(index);
    }

    bool Contains(const T& item) const override { return Contains(item, std::equal_to<>{}); }

    // The comparer sees the element first and the item second.
    template <typename Comparer>
    bool Contains(const T& item, Comparer comparer) const {
        if (!buffer || size < 1) return false;
        for (int i = 0; i < size; ++i)
            if (comparer((*buffer)[i], item)) return true;
        return false;
    }

    void Clear() override { size = 0; }

    void Release() override {
        size = 0;
        buffer.reset();
    }

    // Trims, then hands out the list's own storage (none for an empty list).
    std::shared_ptr<Storage> ToArray() override {
        Trim();
        return buffer;
    }

    // Walks the slots while the index is below the current `size`, re-read on every step, so
    // elements appended during the walk are visited and removals shorten it.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        Iterator() = default;
        Iterator(const BetterList* list, int index) : list_(list), index_(index) {}
        T& operator*() const { return (*list_->buffer)[index_]; }
        T* operator->() const { return &**this; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++index_;
            return old;
        }
        bool operator==(const Iterator& other) const { return AtEnd() == other.AtEnd() && (AtEnd() || index_ == other.index_); }

    private:
        bool AtEnd() const { return list_ == nullptr || !list_->buffer || index_ >= list_->size; }
        const BetterList* list_ = nullptr;
        int index_ = 0;
    };

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(); }

private:
    T& Slot(int i) {
        if (!buffer) throw std::logic_error("BetterList has no storage");
        if (i < 0 || i >= Capacity()) throw std::out_of_range("BetterList index out of range");
        return (*buffer)[i];
    }

    T& LastSlot() {
        if (!buffer) throw std::logic_error("BetterList has no storage");
        if (size < 1) throw std::out_of_range("BetterList is empty");
        return (*buffer)[size - 1];
    }

    void ShiftDownFrom(int index) {
        Storage& slots = *buffer;
        --size;
        slots[index] = T{};
        for (int j = index; j < size; ++j) slots[j] = std::move(slots[j + 1]);
        // The slot that fell free would otherwise hold a moved-from or duplicate value.
        slots[size] = T{};
    }

    void AllocateMore() {
        const int capacity = buffer ? std::max(Capacity() * 2, 32) : 32;
        auto grown = std::make_shared<Storage>(static_cast<size_t>(capacity));
        if (buffer && size > 0) std::move(buffer->begin(), buffer->end(), grown->begin());
        buffer = std::move(grown);
    }

    void Trim() {
        if (size < 1) {
            buffer.reset();
        } else if (size < Capacity()) {
            auto trimmed = std::make_shared<Storage>(static_cast<size_t>(size));
            std::move(buffer->begin(), buffer->begin() + size, trimmed->begin());
            buffer = std::move(trimmed);
        }
    }
};

}  // namespace VantrelModules::CollectionUtilities
