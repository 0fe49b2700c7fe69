// A Linux plug-in's panel in one of the compared states, as its X11 editor
// draws it: opened in a host window, idled for 1.2 s so the meters have
// fallen, then captured. Empty when the plug-in or its editor does not load.
#pragma once

#include "tests/support/panel_states.h"
#include "tests/x11_support/x11_test_host.h"

#include <string>

X11Picture pictureOfPanel(const std::string& pluginPath, const PanelState& state);
