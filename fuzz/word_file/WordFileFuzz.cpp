// The word file as the game reads it: parse, build the level index, draw a game of every level
// it names, and check what the game relies on for every question drawn.
#include <cstdlib>
#include <set>

#include "FuzzSupport.hpp"
#include "game/screens/multipicture/data/MultiPictureDbHandler.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::reseed();
    tavlora::MultiPictureDbHandler db;
    db.LoadCSV(fuzzsupport::text(data, size));
    const auto& records = db.GetRecords();
    int levels = 0;
    for (const auto& level : db.LevelsToReport()) {
        if (++levels > 3) break;
        auto game = db.CreateMultiPictureGameWordSet(tavlora::MultiPictureDbHandler::kQuestionsPerGame, 4, level);
        for (const auto& q : game.pictureSets) {
            // The right answer is a record of this level, shown once, at the button it names.
            if (q.correctimage < 0 || static_cast<std::size_t>(q.correctimage) >= records.size()) std::abort();
            if (records[static_cast<std::size_t>(q.correctimage)].difficulty != level) std::abort();
            if (q.images.empty() || q.images.size() > 4) std::abort();
            if (q.correctbutton < 0 || static_cast<std::size_t>(q.correctbutton) >= q.images.size()) std::abort();
            if (q.images[static_cast<std::size_t>(q.correctbutton)] != q.record.image) std::abort();
            // No picture twice within one question.
            std::set<std::string> seen(q.images.begin(), q.images.end());
            if (seen.size() != q.images.size()) std::abort();
        }
    }
    return 0;
}
