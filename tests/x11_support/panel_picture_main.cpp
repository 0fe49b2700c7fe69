// panel_picture_x11 PLUGIN.so OUT.png STATE: the Linux counterpart of the
// Windows panel_picture, for looking at the two side by side.
#include "tests/x11_support/panel_picture.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const PanelState* state = argc == 4 ? findPanelState(argv[3]) : nullptr;
    if (state == nullptr) {
        std::fprintf(stderr, "usage: panel_picture_x11 PLUGIN.so OUT.png default|program|host-change\n");
        return 2;
    }
    const X11Picture picture = pictureOfPanel(argv[1], *state);
    if (picture.width() == 0 || !picture.savePng(argv[2])) {
        std::fprintf(stderr, "no picture of %s's panel\n", argv[1]);
        return 1;
    }
    return 0;
}
