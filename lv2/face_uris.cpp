/*
 * Builds the plug-in, panel and preset URIs by appending the face's name, plus a fragment, to
 * UriBase.
 */
#include "lv2/effect_face.h"

std::string pluginUri(const EffectFace& face)
{
    return UriBase + face.name;
}

std::string uiUri(const EffectFace& face)
{
    return pluginUri(face) + "#panel";
}

std::string presetUri(const EffectFace& face, std::size_t number)
{
    return pluginUri(face) + "#preset-" + std::to_string(number);
}
