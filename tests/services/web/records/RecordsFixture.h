// A registry with the web-service records, and the record's JSON text both ways.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "runtime/json/JsonSerializer.h"
#include "services/web/records/RegisterWebRecordsTypes.h"

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset here and again in TearDown, so that no serializer state passes from one test to
        // the next.
        JsonSerializer::Reset();
        VantrelModules::VantrelCloud::Api::RegisterWebRecordsTypes(registry.Get());
    }
    void TearDown() override { JsonSerializer::Reset(); }

    template <class T> static std::string Write(const std::shared_ptr<T>& record) { return JsonSerializer::Encode(record); }
    // Decodes to a shared pointer, so T alone names the record at the call.
    template <class T> static std::shared_ptr<T> Read(std::string_view json) {
        return JsonSerializer::Decode<std::shared_ptr<T>>(json);
    }

    // A member, so each test has a registry of its own.
    core::reflection::ScopedRegistry registry;
};
