/*
 * Keeps the module's single ModuleSkin and manages its Windows side. It registers and unregisters
 * the editor window class, loads the skin bitmaps, creates the bar brushes and readout font, and
 * deletes them again. It also checks that a handle is a live editor window of this module before
 * that window is destroyed.
 */
#include "effects/reverb/editor/win32/module_skin.h"

#include "framework/module_state.h"

#include <commctrl.h>

#include <initializer_list>

namespace {

HINSTANCE instance()
{
    // Class registration, unregistration, bitmap loading and the window check all use this handle
    // as the instance.
    return static_cast<HINSTANCE>(moduleHandle);
}

} // namespace

HBRUSH ModuleSkin::brush(BarBrush which) const
{
    switch (which) {
    case BarBrush::Fill: return fillBrush;
    case BarBrush::Remainder: return remainderBrush;
    case BarBrush::DisabledFill: return disabledFillBrush;
    }
    // Reached only for a value outside the three enumerators.
    return nullptr;
}

ModuleSkin& moduleSkin()
{
    // A function-local static, built on the first call with every handle null and the count at
    // zero.
    static ModuleSkin skin;
    return skin;
}

bool registerEditorClass(WNDPROC procedure)
{
    InitCommonControls();
    WNDCLASSA windowClass = {};
    windowClass.style = 0;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance();
    windowClass.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOWFRAME + 1));
    windowClass.lpszClassName = EditorClassName;
    // RegisterClassA returns 0 when it refuses, for instance when the class name is already
    // registered for this instance.
    return RegisterClassA(&windowClass) != 0;
}

void unregisterEditorClass()
{
    UnregisterClassA(EditorClassName, instance());
}

void createSkinResources()
{
    ModuleSkin& skin = moduleSkin();
    for (int i = 0; i < SkinCount; ++i)
        skin.bitmaps[i] = LoadBitmapA(instance(), MAKEINTRESOURCEA(SkinLoadOrder[i]));
    // Only a missing panel bitmap is reported, and the opening goes on regardless.
    if (skin.bitmap(SkinPanel) == nullptr)
        MessageBoxA(nullptr, "Not enough memory !", "Error", MB_OK);
    skin.fillBrush = CreateSolidBrush(RGB(133, 255, 255));
    skin.remainderBrush = CreateSolidBrush(RGB(2, 79, 105));
    skin.disabledFillBrush = CreateSolidBrush(RGB(66, 100, 122));
    skin.font = CreateFontA(14, 5, 0, 0, 0, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
}

void destroySkinResources()
{
    ModuleSkin& skin = moduleSkin();
    for (HBITMAP& bitmap : skin.bitmaps) {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        // Nulling each handle lets a later createSkinResources start empty and keeps a second
        // destroy from deleting anything twice.
        bitmap = nullptr;
    }
    for (HBRUSH* brush : {&skin.fillBrush, &skin.remainderBrush, &skin.disabledFillBrush}) {
        if (*brush != nullptr)
            DeleteObject(*brush);
        *brush = nullptr;
    }
    if (skin.font != nullptr)
        DeleteObject(skin.font);
    skin.font = nullptr;
}

bool isLiveEditorWindow(void* window)
{
    HWND handle = static_cast<HWND>(window);
    if (!IsWindow(handle))
        return false;
    // Sixteen bytes hold the twelve-character class name and its terminator; a longer name is cut
    // short and fails the comparison.
    char name[16] = {};
    GetClassNameA(handle, name, sizeof name);
    return lstrcmpA(name, EditorClassName) == 0 &&
           reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(handle, GWLP_HINSTANCE)) == instance();
}

void destroyEditorWindow(void* window)
{
    DestroyWindow(static_cast<HWND>(window));
}
