// What a resolution reports: collected errors, each with its stack printout, and the failures.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/di/container/Injection.h"

namespace VantrelModules::DI {

// A record of a problem, reported at the end of a batch; not itself a failure.
class Error {
public:
    virtual ~Error() = default;
    // The simple name of the error's own kind.
    virtual std::string ClassName() const = 0;
    std::string MessageWithStackDump() const { return Message + "\n" + StackDump; }

    std::string StackDump; // fixed when the error is made
    std::string Message;

protected:
    // Call from the most derived constructor, which then replaces Message.
    void Init(const ResolveStack& stack);
};

class MissingCandidatesError : public Error {
public:
    MissingCandidatesError(const ConsumingInjection& injection, const ResolveStack& stack);
    std::string ClassName() const override { return "MissingCandidatesError"; }
};

class AmbiguityError : public Error {
public:
    AmbiguityError(const ConsumingInjection& injection, const std::vector<std::shared_ptr<IProducer>>& candidates, const ResolveStack& stack);
    std::string ClassName() const override { return "AmbiguityError"; }
    static std::string MakeMessage(const ConsumingInjection& injection, const std::vector<std::shared_ptr<IProducer>>& candidates);
};

class ProductHavingNullError : public Error {
public:
    ProductHavingNullError(const IProduct& product, const WantedInjection& wanted, const ResolveStack& stack);
    std::string ClassName() const override { return "ProductHavingNullError"; }
};

class ConstructionError : public Error {
public:
    // `failure` is the caught failure, already unwrapped to its inner failure.
    ConstructionError(const IProducer& producer, const ResolveStack& stack, std::exception_ptr failure);
    std::string ClassName() const override { return "ConstructionError"; }
    // "<kind>: <message>" of a failure, with its nested failures on further lines.
    static std::string PrintFailure(std::exception_ptr failure);
};

// For an output left unset; defined for reports, never made by the resolver.
class UninitializedProduct : public Error {
public:
    UninitializedProduct(const IProduct& product, const ProducedType& producedType, const ResolveStack& stack);
    std::string ClassName() const override { return "UninitializedProduct"; }
};

class ResolveException : public std::runtime_error {
public:
    explicit ResolveException(std::vector<std::shared_ptr<Error>> errors);
    const std::vector<std::shared_ptr<Error>>& Errors() const { return errors; }

private:
    static std::string Format(const std::vector<std::shared_ptr<Error>>& errors);
    std::vector<std::shared_ptr<Error>> errors;
};

class CyclicDependencyException : public std::runtime_error {
public:
    CyclicDependencyException(const ResolveStack& stack, const IProducer* dependant);
};

class ReflectionGatheringException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A lookup of a value that nothing built.
class NullReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace VantrelModules::DI
