#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Lifetime.hpp"

namespace engine { class Social; }

namespace tavlora {

// Posts a game result to Facebook (share dialog, after a login when needed) or Twitter (tweet
// composer) through the platform's social-sharing extension. Nothing it does ever reaches the
// player as an error: failures are traced and the post is dropped.
class SocialShareUtil {
public:
    // Header, caption, description, link and picture address, in this order.
    using ShareInput = std::array<std::string, 5>;
    using WallClock = std::function<std::int64_t()>;

    SocialShareUtil(const std::string& androidFacebookId, const std::string& iosFacebookId);
    // The same on a given extension; `wallClockMs` gives the time reported with the activation.
    SocialShareUtil(const std::string& androidFacebookId, const std::string& iosFacebookId, engine::Social& social,
                    WallClock wallClockMs = nullptr);
    SocialShareUtil(const SocialShareUtil&) = delete;
    SocialShareUtil& operator=(const SocialShareUtil&) = delete;

    bool ready = false;

    void share(const std::optional<ShareInput>& shareInput);
    void shareTweet(const std::string& message);
    const std::optional<ShareInput>& pendingShare() const { return pending_; }

private:
    engine::Social& social_;
    WallClock wallClock_;
    std::optional<ShareInput> pending_;
    void reportActivation();
    void shareNow();
    // Keyed listeners, so a second share while one waits does not listen twice.
    engine::Lifetime loginLife_;   // the login outcome listeners, ended once the login ends
    engine::Lifetime life_;        // the share dialog's outcome traces
};

}  // namespace tavlora
