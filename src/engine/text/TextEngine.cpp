/*
 * Keeps the global text engine pointer: null until set, and not owned here.
 */
#include "engine/text/TextEngine.hpp"

namespace engine {

namespace {
TextEngine* g_textEngine = nullptr;
}

TextEngine* TextEngine::global() { return g_textEngine; }
void TextEngine::setGlobal(TextEngine* engine) { g_textEngine = engine; }

}  // namespace engine
