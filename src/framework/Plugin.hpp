#pragma once

namespace tavlora {

class SimpleGame;

// A service constructed once by the shell with the application object; it lives for the whole
// run and exposes class-wide operations. Set-up that needs loaded assets happens on "configLoaded".
class Plugin {
public:
    virtual ~Plugin() = default;
};

}  // namespace tavlora
