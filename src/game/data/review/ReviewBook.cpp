/*
 * Builds a language's deck on first request and keeps it in a map, so references handed out stay
 * valid when other decks are added.
 */
#include "game/data/review/ReviewBook.hpp"

#include "game/screens/multipicture/data/MultiPictureDbHandler.hpp"

namespace tavlora {

ReviewBook::ReviewBook(std::shared_ptr<const MultiPictureDbHandler> db) : db_(std::move(db)) {
    if (db_)
        for (const auto& record : db_->GetRecords()) known_.emplace(record.difficulty, record.image);
}

ReviewDeck& ReviewBook::deck(const std::string& lang) {
    auto it = decks_.find(lang);
    if (it != decks_.end()) return it->second;
    ReviewDeck::KnownPicture known;
    // The deck calls this only while it loads and does not store it.
    if (db_) known = [this](const std::string& level, const std::string& picture) {
        return known_.contains({level, picture});
    };
    return decks_.emplace(lang, ReviewDeck(lang, known)).first->second;
}

void ReviewBook::Save() {
    for (auto& [lang, deck] : decks_) deck.Save();
}

}  // namespace tavlora
