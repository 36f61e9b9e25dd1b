#pragma once

#include <string>
#include <vector>

#include "game/screens/spellingscreen/rules/conditions/RuleCondition.hpp"

namespace tavlora {

// Conditions on the letters right before and right after the match. A
// neighbour outside the word, or a "#", is no letter: these conditions fail
// there (NextCharIs alone compares the "#" like a letter).

class FollowedByVowel : public RuleCondition {
public:
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;
};

class FollowedByConsonant : public RuleCondition {
public:
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;
};

class PrecededByVowel : public RuleCondition {
public:
    explicit PrecededByVowel(std::int32_t amount = 1) : amount_(amount) {}
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;

private:
    std::int32_t amount_;
};

class PrecededByConsonant : public RuleCondition {
public:
    explicit PrecededByConsonant(std::int32_t amount = 1) : amount_(amount) {}
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;

private:
    std::int32_t amount_;
};

class SurroundedByVowels : public RuleCondition {
public:
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;
};

class SurroundedByConsonants : public RuleCondition {
public:
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;
};

// The letter after the match is one of `chars`; past the end it reads "#".
class NextCharIs : public RuleCondition {
public:
    explicit NextCharIs(std::vector<std::u32string> chars) : chars_(std::move(chars)) {}
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;

private:
    std::vector<std::u32string> chars_;
};

} // namespace tavlora
