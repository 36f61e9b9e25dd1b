#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlatMap.hpp"
#include "engine/core/SmallVector.hpp"
#include "game/screens/multipicture/data/HeaderName.hpp"

namespace tavlora {

// One word of the word file: its picture, level, synonym pictures and the word per language.
struct WordDbRecord {
    // Written out so that a new record is not first zeroed as a whole (value-initialisation of
    // an implicit constructor does that): its members set themselves up, and most of its bytes
    // are the inline room of its lists.
    WordDbRecord() {}

    std::string image;                          // picture name, no folder, no extension
    std::string difficulty;                     // the level cell, unchanged
    // Synonym picture names; nearly always one (often empty), kept without an allocation.
    using Alts = engine::SmallVector<std::string, 1>;
    Alts alts;
    // Header name -> cell, for the "Word" columns. A flat map held inside the record (room for
    // the seven learning languages; more columns move it to the heap), its names shared with
    // every other record: reading a record allocates only for words too long to keep inline.
    using WordMap = engine::FlatMap<HeaderName, std::string, std::less<>,
                                    engine::SmallVector<std::pair<HeaderName, std::string>, 7>>;
    WordMap wordmap;

    // The cell of column "Word_" + lang (default "EN"); none when the file has no such column.
    std::optional<std::string> GetWord(const std::string& lang = "EN") const;
    // An empty picture name fails; under a debugging runtime so does a missing picture file.
    bool CheckValid(const std::string& imagedir) const;
};

}  // namespace tavlora
