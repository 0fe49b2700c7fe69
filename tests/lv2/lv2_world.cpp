/*
 * Reads a plug-in's presets as an LV2 host would, through lilv. A world that searches only lv2Path
 * is loaded and the plug-in is found by URI. Each related preset resource is loaded into lilv
 * state, whose float port values are copied by symbol into PresetValues. A URID table lives for
 * the call because state loading needs a map. Every lilv object is freed before the list is sorted
 * by the number that ends each preset URI.
 */
#include "tests/lv2/lv2_world.h"

#include <lilv/lilv.h>
#include <lv2/presets/presets.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cstring>

namespace {

// lilv needs a URID map to read state; these URIs are only compared.
struct UridTable {
    std::vector<std::string> uris;
    // IDs are 1-based positions in the list, so 0 is never handed out, and a repeated URI gets its
    // earlier ID through a linear search.
    static LV2_URID map(LV2_URID_Map_Handle handle, const char* uri)
    {
        auto& uris = static_cast<UridTable*>(handle)->uris;
        const auto found = std::find(uris.begin(), uris.end(), uri);
        if (found != uris.end())
            return static_cast<LV2_URID>(found - uris.begin() + 1);
        uris.push_back(uri);
        return static_cast<LV2_URID>(uris.size());
    }
};

void takePortValue(const char* symbol, void* user, const void* value, uint32_t size, uint32_t)
{
    // Values of any other size are dropped, so only float port values reach the map.
    if (size == sizeof(float)) {
        float number;
        std::memcpy(&number, value, sizeof number);
        static_cast<PresetValues*>(user)->ports[symbol] = number;
    }
}

int presetNumber(const std::string& uri)
{
    // Parses the text after the last hyphen, so a URI ending in "-12" gives 12; std::stoi throws
    // if that text does not start with a number.
    return std::stoi(uri.substr(uri.rfind('-') + 1));
}

} // namespace

std::vector<PresetValues> presetsOf(const std::string& lv2Path, const std::string& pluginUri)
{
    LilvWorld* world = lilv_world_new();
    LilvNode* path = lilv_new_string(world, lv2Path.c_str());
    lilv_world_set_option(world, LILV_OPTION_LV2_PATH, path);
    lilv_node_free(path);
    lilv_world_load_all(world);

    UridTable table;
    LV2_URID_Map map = {&table, UridTable::map};
    std::vector<PresetValues> presets;
    LilvNode* uri = lilv_new_uri(world, pluginUri.c_str());
    LilvNode* presetClass = lilv_new_uri(world, LV2_PRESETS__Preset);
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
    if (plugin != nullptr) {
        LilvNodes* related = lilv_plugin_get_related(plugin, presetClass);
        LILV_FOREACH (nodes, i, related) {
            const LilvNode* preset = lilv_nodes_get(related, i);
            lilv_world_load_resource(world, preset);
            LilvState* state = lilv_state_new_from_world(world, &map, preset);
            // A preset that lilv cannot build state for is skipped.
            if (state == nullptr)
                continue;
            PresetValues values;
            values.uri = lilv_node_as_uri(preset);
            values.label = lilv_state_get_label(state) != nullptr ? lilv_state_get_label(state) : "";
            lilv_state_emit_port_values(state, takePortValue, &values);
            presets.push_back(values);
            lilv_state_free(state);
        }
        lilv_nodes_free(related);
    }
    lilv_node_free(presetClass);
    lilv_node_free(uri);
    lilv_world_free(world);
    std::sort(presets.begin(), presets.end(),
              [](const PresetValues& a, const PresetValues& b) { return presetNumber(a.uri) < presetNumber(b.uri); });
    return presets;
}
