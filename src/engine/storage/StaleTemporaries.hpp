#pragma once
#include <filesystem>

namespace engine {

// Atomic writes go through "<file>.tmp<pid>" beside the file. A process killed in the middle of
// one leaves that file behind; these are removed when the next process opens the folder, so
// crashes do not pile up files in the player's storage. Temporaries of processes still running
// (and of this one) are left alone. Returns how many were removed.
int removeStaleTemporaries(const std::filesystem::path& dir);

}  // namespace engine
