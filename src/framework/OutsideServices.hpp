#pragma once

namespace tavlora {

struct LaunchOptions;

// Installs the desktop versions of the outside services (analytics, social sharing,
// advertising) as the engine's globals, as the launch options ask: an analytics log file makes
// analytics observable, a share log records share addresses instead of opening them, and
// ads "fake" gives an advertising service that shows and closes every interstitial.
// Without `mayOpenBrowser` (headless runs) a share that is not logged fails instead of starting
// a browser.
void installOutsideServices(const LaunchOptions& options, bool mayOpenBrowser = true);

}  // namespace tavlora
