// Language formatters: post-processing of every looked-up text of a language. The Chinese and
// Japanese ones insert carriage returns (U+000D) as line-break marks for the toolkit's text
// renderer, following which characters may not begin or end a line.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/localisation/LanguageCode.h"

namespace VantrelModules::Localization {

class ILanguageFormatter {
public:
    virtual ~ILanguageFormatter() = default;
    virtual bool DoesApplyToLanguage(LanguageCode languageCode) const = 0;
    virtual std::string ApplyFormatting(const std::string& value) const = 0;
};

class ILanguageFormatterPicker {
public:
    virtual ~ILanguageFormatterPicker() = default;
    virtual void AddFormatter(std::shared_ptr<ILanguageFormatter> languageFormatter) = 0;
    virtual std::vector<std::shared_ptr<ILanguageFormatter>> GetFormattersForLanguage(LanguageCode languageCode) const = 0;
};

// The added formatters that apply to a language, in the order of adding.
class LanguageFormatterPicker : public ILanguageFormatterPicker {
public:
    void AddFormatter(std::shared_ptr<ILanguageFormatter> languageFormatter) override;
    std::vector<std::shared_ptr<ILanguageFormatter>> GetFormattersForLanguage(LanguageCode languageCode) const override;

private:
    std::vector<std::shared_ptr<ILanguageFormatter>> formatters;
};

// Walks the text in UTF-16 units and marks a break after a character of code 128 or more once
// MIN_EAST_ASIA_CHARACTER_LINE_LENGTH characters stand since the last mark, unless the character
// may not end a line or the next may not begin one. ASCII never gets a mark. A surrogate pair is
// one character: no mark goes between its halves.
class WordWrappingFormatter : public ILanguageFormatter {
public:
    static constexpr int MIN_EAST_ASIA_CHARACTER_LINE_LENGTH = 4;
    std::string ApplyFormatting(const std::string& value) const override;

protected:
    virtual bool IsForbiddenAtStart(char16_t unit) const = 0;
    virtual bool IsForbiddenAtEnd(char16_t unit) const = 0;
    virtual bool IsNeverSplit(char16_t) const { return false; }
};

// ZH, ZH_HANS and ZH_HANT.
class ChineseWordWrappingFormatter : public WordWrappingFormatter {
public:
    bool DoesApplyToLanguage(LanguageCode languageCode) const override;

protected:
    bool IsForbiddenAtStart(char16_t unit) const override;
    bool IsForbiddenAtEnd(char16_t unit) const override;
};

// JA, with the characters that are never split from their neighbours as well.
class JapaneseWordWrappingFormatter : public WordWrappingFormatter {
public:
    bool DoesApplyToLanguage(LanguageCode languageCode) const override;

protected:
    bool IsForbiddenAtStart(char16_t unit) const override;
    bool IsForbiddenAtEnd(char16_t unit) const override;
    bool IsNeverSplit(char16_t unit) const override;
};

}  // namespace VantrelModules::Localization
