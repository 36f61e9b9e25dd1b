#pragma once
#include <memory>
#include <string>

#include "engine/Lifetime.hpp"
#include "framework/SimpleLoader.hpp"
#include "game/screens/DimOverlay.hpp"
#include "game/util/RelFrame.hpp"

namespace tavlora {

// A one-line instruction for a game mode, shown until the player taps it away. Once tapped away
// it stays away for that mode, also in later runs: "HelpState.dat" remembers it under the help
// text key followed by "alreadyclosed".
class HelpOverlay : public DimOverlay {
public:
    static constexpr const char* STATE_FILE = "HelpState.dat";
    static constexpr const char* CLOSED_SUFFIX = "alreadyclosed";

    // `key` is the help text key ("help.gamemode_spelling" …). Hidden at once when the stored
    // flag says this help was closed before.
    HelpOverlay(const SimpleLoader& loader, std::string key);

    void doLayout(RelFrame& frame);
    void Translate();

    const std::string& key() const { return key_; }

private:
    std::string key_;
    void onTap();
    engine::Lifetime life_;   // the overlay's tap listener; a screen may keep the node longer
};

}  // namespace tavlora
