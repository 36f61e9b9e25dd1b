#pragma once
// The web page's view into the running game, for the browser tests and for debugging from the
// browser's console: Module.ccall('tavlora_probe', 'string', ['string'], ['screen']). Only the
// test build has it (TAVLORA_WEB_PROBE, the tavlora_probe target): it tells the right answers.
//   "screen"     the current screen's name, then the popup's if one is open
//   "find NAME"  "X Y": the canvas pixel at the centre of the top-most node NAME (or PARENT/NAME)
//                that a tap there reaches; empty when there is none
//   "point X Y"  "X Y": the canvas pixel showing the design-canvas point X, Y
//   "dump"       the display tree, as the headless driver's dump prints it
//   "turn"       "N": hands mark N to the game's next turn, which first takes the input that
//                came before it
//   "turns"      "N": the marks the game has reached (mark N is reached once this is N or more)
//   "revision"   "N": the display tree's revision, which any change to what is shown moves on
//   "wants-frames" "1" while anything asks for frames, "0" when the game rests
#ifdef TAVLORA_WEB_PROBE
#include "engine/Runtime.hpp"
#include "engine/platform/headless/ScriptDriver.hpp"

namespace tavlora::web {
void installProbe(engine::Runtime& rt, engine::ScriptHooks hooks);
}
#endif
