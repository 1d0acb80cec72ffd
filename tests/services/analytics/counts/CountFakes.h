// Stand-ins for the counting system's storage and collector: a stored text in memory and a
// request factory whose answers the test scripts, with requests that can be held open.
#pragma once

#include "runtime/prefs/ILocalStorageString.h"
#include "services/analytics/counts/CountPackages.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace counts_test {

class MemoryString final : public VantrelModules::VantrelPrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override {
        if (failSaves) throw std::runtime_error("the stored text could not be signed");
        text = data;
        exists = true;
        ++saves;
    }
    std::string Load() override { return exists ? text : std::string(); }
    bool Exists() override { return exists; }
    void Delete() override {
        text.clear();
        exists = false;
    }
    std::string text;
    bool exists = false;
    int saves = 0;
    bool failSaves = false;  // Save throws while set
};

namespace EV = VantrelModules::Analytics::EventVerification;

// One scripted answer: an error text, or the collector's answer text.
struct Answer {
    Answer() = default;
    explicit Answer(std::string body, std::string error = {}, bool hold = false) : body(std::move(body)), error(std::move(error)), hold(hold) {}
    std::string body = R"({"rc":0})";
    std::string error;
    bool hold = false;  // stays open until the test releases it
};

class FakeRequestFactory;

class FakeRequest final : public EV::IUploadRequest {
public:
    FakeRequest(Answer answer, std::shared_ptr<bool> released) : answer(std::move(answer)), released(std::move(released)) {}
    std::string GetErrorMessage() const override { return answer.error; }
    EV::UploadResponse GetResponse() const override { return EV::UploadResponse::ParseResponseText(answer.body); }
    Fibers::Coroutine Run() override {
        while (answer.hold && !*released) co_yield nullptr;
    }

private:
    Answer answer;
    std::shared_ptr<bool> released;
};

class FakeRequestFactory final : public EV::IRequestFactory {
public:
    std::shared_ptr<EV::IUploadRequest> CreateRequest(const EV::EventCountPackage& package) override {
        sent.push_back(package);
        Answer answer = answers.empty() ? Answer{} : answers.front();
        if (!answers.empty()) answers.pop_front();
        auto released = std::make_shared<bool>(false);
        holds.push_back(released);
        return std::make_shared<FakeRequest>(std::move(answer), std::move(released));
    }
    void FailoverToNextCollector() override { ++failovers; }
    void ReleaseAll() {
        for (auto& r : holds) *r = true;
    }

    std::deque<Answer> answers;
    std::vector<EV::EventCountPackage> sent;
    std::vector<std::shared_ptr<bool>> holds;
    int failovers = 0;
};

}  // namespace counts_test
