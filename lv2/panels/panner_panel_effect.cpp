// The panner a panel draws in an LV2 host: the plug-in with its panel.
#include "effects/panner/panner_plugin.h"
#include "lv2/effect_face.h"

PlugEffect* makePanelEffect(HostCallback host)
{
    return new PannerPlugin(host);
}
