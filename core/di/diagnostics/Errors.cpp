// Error texts and the failures raised by the container.
#include "core/di/diagnostics/Errors.h"

#include <typeinfo>

#include "core/di/producers/Producer.h"
#include "core/di/resolution/ResolveStack.h"
#include "core/di/resolution/ResolveStackPrintout.h"
#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::DI {

namespace {
std::string SimpleName(TypeRef type) { return type ? type->name : std::string("null"); }
// The class of a product's value; "Null" when it holds none.
std::string WrappedClassName(const IProduct& product) { return SimpleClassName(product.WrappedInstance(), "Null"); }
} // namespace

void Error::Init(const ResolveStack& stack) {
    StackDump = ResolveStackPrintout::DumpStackForException(stack);
    Message = "Error '" + ClassName() + "'";
}

MissingCandidatesError::MissingCandidatesError(const ConsumingInjection& injection, const ResolveStack& stack) {
    Init(stack);
    Message = "No candidates for " + SimpleName(injection.parameter.Type);
}

AmbiguityError::AmbiguityError(const ConsumingInjection& injection, const std::vector<std::shared_ptr<IProducer>>& candidates,
                               const ResolveStack& stack) {
    Init(stack);
    Message = MakeMessage(injection, candidates);
}

std::string AmbiguityError::MakeMessage(const ConsumingInjection& injection, const std::vector<std::shared_ptr<IProducer>>& candidates) {
    std::string out = "Multiple providers of " + SimpleName(injection.parameter.Type) + " wanted by " +
                      (injection.consumer ? injection.consumer->Name() : std::string()) + ": Possible candidates are:\n";
    for (const auto& candidate : candidates) {
        TypeRef type = candidate->ConstructingType();
        out += (type ? type->fullName : std::string()) + "\n";
    }
    return out;
}

ProductHavingNullError::ProductHavingNullError(const IProduct& product, const WantedInjection& wanted, const ResolveStack& stack) {
    Init(stack);
    Message = WrappedClassName(product) + " is returning NULL when asked for " + SimpleName(wanted.Type) +
              ". Check that it is initialized when constructed or built.";
}

ConstructionError::ConstructionError(const IProducer& producer, const ResolveStack& stack, std::exception_ptr failure) {
    Init(stack);
    Message = "Caught exception in " + producer.Name() + " :\n " + PrintFailure(failure);
}

std::string ConstructionError::PrintFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        std::string out = core::reflection::detail::Demangle(typeid(e).name()) + ": " + e.what();
        try {
            std::rethrow_if_nested(e);
        } catch (...) {
            out += "\n ---> " + PrintFailure(std::current_exception());
        }
        return out;
    } catch (...) {
        return "unknown failure";
    }
}

UninitializedProduct::UninitializedProduct(const IProduct& product, const ProducedType& producedType, const ResolveStack& stack) {
    Init(stack);
    Message = "'";
    Message += SimpleName(producedType.Type);
    Message += " " + producedType.Label + "' is NULL in " + WrappedClassName(product) +
               ". Check that it is initialized when constructed or built.";
}

ResolveException::ResolveException(std::vector<std::shared_ptr<Error>> errorList)
    : std::runtime_error(Format(errorList)), errors(std::move(errorList)) {}

std::string ResolveException::Format(const std::vector<std::shared_ptr<Error>>& errors) {
    std::string out = std::to_string(errors.size()) + (errors.size() == 1 ? " Error" : " Errors") + " in resolver:\n";
    for (const auto& error : errors) out += error->ClassName() + ": " + error->MessageWithStackDump() + "\n";
    return out;
}

CyclicDependencyException::CyclicDependencyException(const ResolveStack& stack, const IProducer* dependant)
    : std::runtime_error(ResolveStackPrintout::DumpChainFromDependant(stack, dependant) + "\n" +
                         ResolveStackPrintout::DumpStackForException(stack)) {}

} // namespace VantrelModules::DI
