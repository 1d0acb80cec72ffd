// ComposerInstantiator: constructs a composer once all of its constructor parameters resolve.
#pragma once

#include <memory>

#include "core/bootstrap/DependencyToInstanceMapper.h"

namespace VantrelModules::Bootstrapping {

class IComposerInstantiator {
public:
    virtual ~IComposerInstantiator() = default;
    // The constructed composer, or a null Value when some argument cannot be supplied.
    virtual core::reflection::Value CreateInstance(TypeRef type) = 0;

    // What an instantiator may keep of one composer between the attempts of one composition.
    struct Attempts {
        bool failed = false;  // the last attempt supplied too few arguments
        const core::reflection::ConstructorInfo* constructor = nullptr;  // found at the first attempt
        IDependencyToInstanceMapper::Reading reading;
    };
    // The same, for a caller that attempts `type` again and again and keeps `attempts` for it.
    virtual core::reflection::Value CreateInstance(TypeRef type, Attempts& attempts) {
        (void)attempts;
        return CreateInstance(type);
    }
    // Whether an attempt with `attempts` would now give nothing at once, without a look at
    // anything else. Once it would, it keeps doing so until a counter noted in
    // `attempts.reading` moves or Revision does, so a caller may set such a composer aside
    // until then. An instantiator that cannot tell never says so.
    virtual bool GivesNothingAtOnce(const Attempts& attempts) const {
        (void)attempts;
        return false;
    }
    virtual std::size_t Revision() const { return 0; }
};

class ComposerInstantiator : public IComposerInstantiator {
public:
    ComposerInstantiator(std::shared_ptr<IDependencyToInstanceMapper> mapper,
                         std::shared_ptr<ComposerEntitiesRepository> entities)
        : mapper_(std::move(mapper)), entities_(std::move(entities)) {}

    // Appends the type to the build order before returning the instance; a failure in
    // the composer's constructor passes out.
    core::reflection::Value CreateInstance(TypeRef type) override;
    // An attempt after a failed one gives nothing at once while the mapper says that what the
    // failed resolution depended on is unchanged: the same arguments would be missing.
    core::reflection::Value CreateInstance(TypeRef type, Attempts& attempts) override;
    bool GivesNothingAtOnce(const Attempts& attempts) const override {
        return attempts.failed && mapper_->Unchanged(attempts.reading);
    }
    std::size_t Revision() const override { return mapper_->Revision(); }

    // The single public constructor; throws std::runtime_error for none or several.
    static const core::reflection::ConstructorInfo& GetConstructor(TypeRef type);

private:
    core::reflection::Value Attempt(TypeRef type, Attempts& attempts, bool noteFailure);

    std::shared_ptr<IDependencyToInstanceMapper> mapper_;
    std::shared_ptr<ComposerEntitiesRepository> entities_;
    // Reused by every attempt: most attempts fail, and need no allocation to find that out.
    std::vector<core::reflection::Value> arguments_;
};

} // namespace VantrelModules::Bootstrapping
