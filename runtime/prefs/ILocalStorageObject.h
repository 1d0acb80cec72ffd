// One object stored under a fixed name.
#pragma once

namespace VantrelModules::VantrelPrefs {

template <class T>
class ILocalStorageObject {
public:
    virtual ~ILocalStorageObject() = default;
    virtual void Save(const T& data) = 0;
    virtual bool Exists() = 0;
    // A default-made T when nothing usable is stored.
    virtual T Load() = 0;
    virtual void Delete() = 0;
};

}  // namespace VantrelModules::VantrelPrefs
