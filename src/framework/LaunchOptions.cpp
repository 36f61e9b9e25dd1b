/*
 * Holds the one set of options, built on the first call.
 */
#include "framework/LaunchOptions.hpp"

namespace tavlora {

LaunchOptions& LaunchOptions::current() {
    static LaunchOptions options;
    return options;
}

}  // namespace tavlora
