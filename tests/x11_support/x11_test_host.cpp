/*
 * Xlib helpers for native editor tests, all on one lazily opened test connection. A borderless
 * host window holds the editor. Pictures are read back from the root window, input is sent through
 * XTEST, and the host's X errors are counted. The X-Resource extension sums what other clients
 * hold. Almost every request ends with settle(), so each helper returns only after the server has
 * handled it.
 */
#include "tests/x11_support/x11_test_host.h"

#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/XTest.h>

#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Shared by every helper and opened at most once; no code here closes it.
Display* openedDisplay = nullptr;

void settle()
{
    // Waits until the server has processed every queued request, keeping pending events rather
    // than discarding them.
    XSync(testDisplay(), False);
}

} // namespace

Display* testDisplay()
{
    if (openedDisplay == nullptr)
        openedDisplay = XOpenDisplay(nullptr);
    return openedDisplay;
}

X11HostWindow::X11HostWindow(int width, int height, int left, int top)
{
    Display* d = testDisplay();
    // Without a display the window stays 0, so handle() is 0 and destroy() does nothing.
    if (d == nullptr)
        return;
    XSetWindowAttributes attributes{};
    // Override-redirect keeps a window manager from framing or moving the window, so client
    // coordinates match the requested position.
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(d, DefaultScreen(d));
    window = XCreateWindow(d, DefaultRootWindow(d), left, top, static_cast<unsigned>(width),
                           static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                           CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(d, window);
    // Synced so the window is mapped before an editor is opened in it.
    settle();
}

X11HostWindow::~X11HostWindow()
{
    destroy();
}

void X11HostWindow::destroy()
{
    // The guard makes destroy() safe to call twice, for example explicitly and then from the
    // destructor.
    if (window == 0)
        return;
    XDestroyWindow(testDisplay(), window);
    window = 0;
    settle();
}

namespace {

// One counter shared by whichever handler is installed, which is why only one HostErrorHandler may
// exist at a time.
int hostErrors = 0;

int countHostError(Display*, XErrorEvent*)
{
    ++hostErrors;
    return 0;
}

} // namespace

// The counter restarts at zero for each new handler.
HostErrorHandler::HostErrorHandler() : previous(XSetErrorHandler(countHostError)) { hostErrors = 0; }

HostErrorHandler::~HostErrorHandler()
{
    // Skipped after restore(), so the previous handler is not installed twice.
    if (!restored)
        XSetErrorHandler(previous);
}

int HostErrorHandler::errors() const { return hostErrors; }

bool HostErrorHandler::restore()
{
    // Syncing first makes errors for requests already sent arrive while this handler still counts
    // them.
    if (testDisplay() != nullptr)
        XSync(testDisplay(), False);
    restored = true;
    // XSetErrorHandler returns the handler it replaces, so getting countHostError back proves
    // nobody swapped it out meanwhile.
    return XSetErrorHandler(previous) == countHostError;
}

Window firstChild(Window parent)
{
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(testDisplay(), parent, &root, &parentOfParent, &children, &count) == 0)
        return 0;
    // XQueryTree lists children bottom-most first in stacking order.
    const Window first = count > 0 ? children[0] : 0;
    if (children != nullptr)
        XFree(children);
    return first;
}

X11Picture X11Picture::capture(Window window)
{
    X11Picture picture;
    Display* d = testDisplay();
    settle();
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(d, window, &attributes) == 0)
        return picture;
    int x = 0;
    int y = 0;
    Window child = 0;
    // The image is read from the root window at the window's screen position, so whatever covers
    // the window appears in the picture.
    XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return picture;
    picture.pictureWidth = attributes.width;
    picture.pictureHeight = attributes.height;
    picture.pixels.resize(static_cast<std::size_t>(attributes.width) * attributes.height);
    for (int row = 0; row < attributes.height; ++row)
        for (int column = 0; column < attributes.width; ++column)
            picture.pixels[static_cast<std::size_t>(row) * attributes.width + column] =
                static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF);
    XDestroyImage(image);
    return picture;
}

bool X11Picture::savePng(const std::string& path) const
{
    std::vector<unsigned char> rgb;
    rgb.reserve(pixels.size() * 3);
    for (std::uint32_t p : pixels) {
        // Written as R, G, B bytes: 0x102030 gives 0x10, 0x20, 0x30, with a row stride of width
        // times 3.
        rgb.push_back(static_cast<unsigned char>(p >> 16));
        rgb.push_back(static_cast<unsigned char>(p >> 8));
        rgb.push_back(static_cast<unsigned char>(p));
    }
    return stbi_write_png(path.c_str(), pictureWidth, pictureHeight, 3, rgb.data(), pictureWidth * 3) != 0;
}

std::string colourText(std::uint32_t rgb)
{
    char text[32];
    // For example, 0x102030 prints as "(16, 32, 48)".
    std::snprintf(text, sizeof text, "(%u, %u, %u)", (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return text;
}

void pointerTo(Window window, int x, int y)
{
    Display* d = testDisplay();
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // XTEST motion takes root coordinates, so the window-relative point is translated first.
    XTranslateCoordinates(d, window, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(d, DefaultScreen(d), rootX, rootY, CurrentTime);
    settle();
}

void pressButton(unsigned button)
{
    XTestFakeButtonEvent(testDisplay(), button, True, CurrentTime);
    settle();
}

void releaseButton(unsigned button)
{
    XTestFakeButtonEvent(testDisplay(), button, False, CurrentTime);
    settle();
}

void pressKey(unsigned long keysym)
{
    Display* d = testDisplay();
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, keysym), True, CurrentTime);
    settle();
}

void releaseKey(unsigned long keysym)
{
    Display* d = testDisplay();
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, keysym), False, CurrentTime);
    settle();
}

bool idleUntil(const std::function<void()>& step, const std::function<bool()>& done, int limitMilliseconds)
{
    // step always runs at least once, and done is checked after each step, so a true answer on the
    // last call before the deadline still wins.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMilliseconds);
    for (;;) {
        step();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool ClientResources::operator==(const ClientResources& o) const
{
    return windows == o.windows && pixmaps == o.pixmaps && graphicsContexts == o.graphicsContexts &&
           pictures == o.pictures && fonts == o.fonts && other == o.other && clients == o.clients;
}

ClientResources countOtherClientsResources()
{
    ClientResources count;
    Display* d = testDisplay();
    settle();
    int clientCount = 0;
    XResClient* clients = nullptr;
    if (XResQueryClients(d, &clientCount, &clients) == 0)
        return count;
    // The test's own client is the one whose ids its windows are made from.
    const XID ownBase = DefaultRootWindow(d) == 0 ? 0 : XAllocID(d) & ~clients[0].resource_mask;
    for (int c = 0; c < clientCount; ++c) {
        // Skips the test's own connection and any client whose base is 0.
        if ((clients[c].resource_base & ~clients[c].resource_mask) == ownBase || clients[c].resource_base == 0)
            continue;
        // Counted even when its resource query below fails.
        ++count.clients;
        int typeCount = 0;
        XResType* types = nullptr;
        if (XResQueryClientResources(d, clients[c].resource_base, &typeCount, &types) == 0)
            continue;
        for (int t = 0; t < typeCount; ++t) {
            char* name = XGetAtomName(d, types[t].resource_type);
            const std::string type = name != nullptr ? name : "";
            if (name != nullptr)
                XFree(name);
            const int n = static_cast<int>(types[t].count);
            // Types are matched by atom name: PICTURE and GLYPHSET are both summed as pictures,
            // and any unlisted type goes to other.
            if (type == "WINDOW")
                count.windows += n;
            else if (type == "PIXMAP")
                count.pixmaps += n;
            else if (type == "GC")
                count.graphicsContexts += n;
            else if (type == "PICTURE" || type == "GLYPHSET")
                count.pictures += n;
            else if (type == "FONT")
                count.fonts += n;
            else
                count.other += n;
        }
        if (types != nullptr)
            XFree(types);
    }
    XFree(clients);
    return count;
}

std::string describe(const ClientResources& c)
{
    char text[160];
    std::snprintf(text, sizeof text, "%d clients: %d windows, %d pixmaps, %d GCs, %d pictures, %d fonts, %d other",
                  c.clients, c.windows, c.pixmaps, c.graphicsContexts, c.pictures, c.fonts, c.other);
    return text;
}
