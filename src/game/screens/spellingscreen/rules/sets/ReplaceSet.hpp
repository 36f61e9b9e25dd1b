#pragma once

#include <string>
#include <vector>

namespace tavlora {

// A group of texts for ReplaceBySet: each candidate may become one of the
// replacements or, when there are none, any other candidate of the group.
class ReplaceSet {
public:
    explicit ReplaceSet(std::vector<std::u32string> candidates, std::vector<std::u32string> replacements = {});

    // Candidates and replacements swapped; meant for sets that have replacements.
    ReplaceSet Inverse() const;
    // What the candidate at position `candidate` may become, in order.
    std::vector<std::u32string> GetReplacementOptions(std::size_t candidate) const;
    // One entry chosen uniformly at random; the list must not be empty.
    static std::u32string PickOther(const std::vector<std::u32string>& replacements);

    std::vector<std::u32string> candidates;
    std::vector<std::u32string> replacements;
    bool useCandidates;
};

// Shorthand used by the language rule lists.
ReplaceSet Rset(std::vector<std::u32string> candidates, std::vector<std::u32string> replacements = {});

} // namespace tavlora
