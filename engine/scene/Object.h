// Object: the base of every engine-owned scene thing, and Ref<T>, the handle that reads as gone once it is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Engine;

enum class HideFlags : std::uint32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

// Engine objects are created and owned by an Engine (never by the caller) and live until they are
// destroyed: a deferred Destroy takes effect at the end of the frame, DestroyImmediate at once.
// Keep a Ref<T> (not a raw pointer) to an object across frames.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }
    HideFlags hideFlags() const { return hideFlags_; }
    void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }

    // True once destruction has taken effect; every Ref to it then reads as null.
    bool IsDestroyed() const { return destroyed_; }
    // True between a deferred Destroy and the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }
    Engine& engine() const { return *engine_; }

    // Facades over the current engine.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    static void DestroyImmediate(Object* object);
    static void DontDestroyOnLoad(Object* object);

protected:
    Object() = default;
    // Null until the engine has taken the object in.
    Engine* engineIfAny() const { return engine_; }

private:
    friend class Engine;
    std::string name_;
    Engine* engine_ = nullptr;
    int instanceId_ = 0;
    HideFlags hideFlags_ = HideFlags::None;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    bool destroying_ = false;  // OnDisable/OnDestroy are running
};

// A weak, generation-safe handle: Get() is null once the object is destroyed (or was never set).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : raw_(object), object_(object) {
        // Through a non-const object: the const weak_from_this() converts its weak_ptr to one of
        // const Object, which locks the count and releases it again on every handle made.
        if (object) weak_ = const_cast<Object*>(object_)->weak_from_this();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // Scene objects live and die on the main thread only, so an object whose count says alive
    // stays alive for this call: the count is read, not locked (a lock and its release are two
    // atomic writes, on every read of every handle). Forced inline, with the readers below: the
    // compiler keeps them out of line in the big per-frame functions that read handles most, a call
    // for a few loads and tests.
    [[gnu::always_inline]] T* Get() const {
        if (!raw_ || weak_.expired()) return nullptr;
        return object_->IsDestroyed() ? nullptr : raw_;
    }
    [[gnu::always_inline]] explicit operator bool() const { return Get() != nullptr; }
    [[gnu::always_inline]] T* operator->() const { return Get(); }
    [[gnu::always_inline]] T& operator*() const { return *Get(); }
    // Set but now gone (false for a handle that never pointed anywhere).
    bool IsGone() const { return raw_ != nullptr && Get() == nullptr; }
    void Reset() {
        raw_ = nullptr;
        object_ = nullptr;
        weak_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* raw_ = nullptr;
    // The same object as raw_, kept as its base so that Get() needs no complete T.
    const Object* object_ = nullptr;
    std::weak_ptr<Object> weak_;
};

}  // namespace engine
