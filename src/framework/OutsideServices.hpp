#pragma once
#include "engine/services/Social.hpp"

namespace tavlora {

struct LaunchOptions;

// Installs the desktop versions of the outside services (analytics, social sharing,
// advertising) as the engine's globals, as the launch options ask: an analytics log file makes
// analytics observable, a share log records share addresses instead of opening them, and
// ads "fake" gives an advertising service that shows and closes every interstitial.
// `browser` opens a share's web address (the platform's, handed in by the program); without one
// (headless runs) a share that is not logged fails instead of starting a browser.
void installOutsideServices(const LaunchOptions& options, engine::DesktopSocial::Opener browser = {});

}  // namespace tavlora
