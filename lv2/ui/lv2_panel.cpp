// Placeholder until the panel lands.
#include "lv2/effect_face.h"
