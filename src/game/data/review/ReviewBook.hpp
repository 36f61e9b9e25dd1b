#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "game/data/review/ReviewDeck.hpp"

namespace tavlora {

class MultiPictureDbHandler;

// The review decks of the learning languages, each read from its file on first use and checked
// against the word database: a word whose picture the database no longer has at its level is
// dropped from the deck.
class ReviewBook {
public:
    // `db` may be null: every picture then counts as known (tools and tests without a word file).
    explicit ReviewBook(std::shared_ptr<const MultiPictureDbHandler> db);

    ReviewDeck& deck(const std::string& lang);
    // Writes every deck with changes not yet written.
    void Save();

private:
    std::shared_ptr<const MultiPictureDbHandler> db_;
    std::set<std::pair<std::string, std::string>> known_;   // (level, picture) of the word file
    std::map<std::string, ReviewDeck> decks_;
};

}  // namespace tavlora
