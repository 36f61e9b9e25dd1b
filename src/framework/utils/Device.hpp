#pragma once

namespace tavlora {

// The platform test: iOS when the runtime's OS description names an iPhone or iPad; every other
// platform counts as Android.
class Device {
public:
    static bool is_iOS();
    static bool is_Android();
};

}  // namespace tavlora
