/*
 * Forwards the lookup to PluginLanguage, so callers need not include that header.
 */
#include "framework/utils/l.hpp"

#include "framework/plugins/PluginLanguage.hpp"

namespace tavlora {

std::string l(const std::string& key) { return PluginLanguage::getTranslation(key); }

}  // namespace tavlora
