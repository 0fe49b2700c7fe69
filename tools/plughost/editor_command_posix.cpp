/*
 * Editor command for builds without X11: every call throws HostError.
 */
#include "tools/plughost/editor_command.h"

#include "tools/plughost/host_error.h"

void runEditor(const EditorOptions&, std::ostream&)
{
    throw HostError("this plughost was built without X11: it cannot open editors");
}
