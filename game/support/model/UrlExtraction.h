// Links in support's answers: found by the search expression
//   [(http(s)?):\/\/(www\.)?a-zA-Z0-9@:%._\+~#=]{2,256}\.[a-z]{2,6}\b([-a-zA-Z0-9@:%_\+.~#?&//=]*)
// and checked against the validation expression \b(?:https:\/\/)\S+\b, each run by a hand-written
// scanner that gives the regular expressions' matches in linear time (a backtracking engine recurses
// per character and can overflow the stack on a long answer). Every link is opened with "https://".
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::UserSupport {

class InvalidUrlException : public std::runtime_error {
public:
    explicit InvalidUrlException(const std::string& url) : std::runtime_error("Url " + url + " is not valid.") {}
};

class UrlCollection {
public:
    // Raises InvalidUrlException for the first link the validation expression finds nothing in.
    explicit UrlCollection(std::vector<std::string> urls);

    const std::vector<std::string>& Urls() const { return urls; }
    std::size_t Count() const { return urls.size(); }
    bool IsEmpty() const { return urls.empty(); }

    // Whether the validation expression matches anywhere in `url`.
    static bool IsValid(std::string_view url);

private:
    std::vector<std::string> urls;
};

class IUrlsTextParser {
public:
    virtual ~IUrlsTextParser() = default;
    virtual UrlCollection ParseFrom(std::string_view text) = 0;
};

class RegexUrlsTextParser final : public IUrlsTextParser {
public:
    // Every match of the search expression, left to right, in match order with duplicates; a link
    // starting "http://" gets "https://" in its place (the rest, a query naming another address
    // included, stays as written), one without a scheme gets "https://" in front.
    UrlCollection ParseFrom(std::string_view text) override;

    // The matches of the search expression as written, before any scheme is changed.
    static std::vector<std::string_view> FindMatches(std::string_view text);
};

class IUrlService {
public:
    virtual ~IUrlService() = default;
    virtual void Open(const std::string& url) = 0;
};

// Hands the link to the engine's URL opener.
class EngineUrlService final : public IUrlService {
public:
    void Open(const std::string& url) override;
};

// Declared for finding links in a message; nothing implements it.
class IUrlParser {
public:
    virtual ~IUrlParser() = default;
    virtual std::vector<std::string> GetUrlsFrom(std::string_view message) = 0;
};

}  // namespace VantrelModules::UserSupport
