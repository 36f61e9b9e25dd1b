#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tavlora {

// A predicate on one place of a word: `found` is the matched text and `index`
// the position of its first letter. Conditions are immutable and keep nothing
// between calls, so one object serves every word and place.
class RuleCondition {
public:
    RuleCondition() = default;
    RuleCondition(const RuleCondition&) = delete;
    RuleCondition& operator=(const RuleCondition&) = delete;
    virtual ~RuleCondition() = default;

    // The base condition never holds; it only exists to be derived from.
    virtual bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const;
};

using ConditionPtr = std::unique_ptr<RuleCondition>;
using ConditionList = std::vector<ConditionPtr>;

} // namespace tavlora
