/*
 * Builds the manifest, the plug-in description and the presets file as text from an EffectFace,
 * with each port written at its position in face.ports. That position is the index the plug-in's
 * connectPort receives, and the presets name their values by port symbol in the same order as the
 * control inputs. The manifest lists each preset beside the plug-in, pointing at presets.ttl for
 * the values.
 */
#include "lv2/turtle/bundle_turtle.h"

#include "lv2/turtle/turtle_text.h"

#include <sstream>

namespace {

// Every file starts with the same prefixes, whether or not it uses them all.
const char* const Prefixes =
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n\n";

// Each kind gives the direction class followed by the port class.
const char* portClass(PortKind kind)
{
    switch (kind) {
    case PortKind::AudioIn: return "lv2:InputPort , lv2:AudioPort";
    case PortKind::AudioOut: return "lv2:OutputPort , lv2:AudioPort";
    case PortKind::ControlIn: return "lv2:InputPort , lv2:ControlPort";
    case PortKind::ControlOut: return "lv2:OutputPort , lv2:ControlPort";
    }
    // Reached only for a value outside the four kinds.
    return "";
}

// No unit gives nullptr, so writePort writes no units:unit line for that port.
const char* unitName(PortUnit unit)
{
    switch (unit) {
    case PortUnit::Percent: return "units:pc";
    case PortUnit::Milliseconds: return "units:ms";
    case PortUnit::Decibels: return "units:db";
    case PortUnit::None: break;
    }
    return nullptr;
}

// Each later property writes its own " ;" before itself, so the last one ends without a separator
// and the closing bracket follows.
void writePort(std::ostream& out, const PortDescription& port, std::size_t index)
{
    const char* indent = "        ";
    out << "[\n"
        << indent << "a " << portClass(port.kind) << " ;\n"
        << indent << "lv2:index " << index << " ;\n"
        << indent << "lv2:symbol " << turtleString(port.symbol) << " ;\n"
        << indent << "lv2:name " << turtleString(port.name);
    if (port.kind == PortKind::ControlIn || port.kind == PortKind::ControlOut) {
        // Only inputs get a default; outputs still state the minimum and maximum held in the port.
        if (port.kind == PortKind::ControlIn)
            out << " ;\n" << indent << "lv2:default " << turtleNumber(port.defaultValue);
        out << " ;\n" << indent << "lv2:minimum " << turtleNumber(port.minimum);
        out << " ;\n" << indent << "lv2:maximum " << turtleNumber(port.maximum);
    }
    std::string properties;
    // Joins every flag into a single lv2:portProperty line, separated by " , ".
    auto addProperty = [&](const char* property) { properties += (properties.empty() ? "" : " , ") + std::string(property); };
    if (port.integer)
        addProperty("lv2:integer");
    if (port.toggle)
        addProperty("lv2:toggled");
    if (port.enumeration)
        addProperty("lv2:enumeration");
    // The plug-in writes a control output only when a buffer is connected to it, so hosts may
    // leave meters unconnected.
    if (port.kind == PortKind::ControlOut)
        addProperty("lv2:connectionOptional");
    if (!properties.empty())
        out << " ;\n" << indent << "lv2:portProperty " << properties;
    if (const char* unit = unitName(port.unit))
        out << " ;\n" << indent << "units:unit " << unit;
    // The first point opens the lv2:scalePoint list and the others follow it after commas.
    for (std::size_t i = 0; i < port.scalePoints.size(); ++i) {
        const ScalePoint& point = port.scalePoints[i];
        out << (i == 0 ? " ;\n" + std::string(indent) + "lv2:scalePoint " : " , ") << "[\n"
            << indent << "    rdfs:label " << turtleString(point.label) << " ;\n"
            << indent << "    rdf:value " << turtleNumber(point.value) << "\n"
            << indent << "]";
    }
    // Indented to line up with the "    lv2:port " line that opens the list.
    out << "\n    ]";
}

} // namespace

std::string pluginFileName(const EffectFace& face)
{
    return face.name + ".ttl";
}

// A host reads the manifest first: the plug-in's binary and description, the panel UI only when a
// panel binary is given, and each preset's label, with its values left to presets.ttl.
std::string manifestTurtle(const EffectFace& face, const BundleFiles& files)
{
    std::ostringstream out;
    out << Prefixes;
    out << turtleIri(pluginUri(face)) << "\n"
        << "    a lv2:Plugin ;\n"
        << "    lv2:binary " << turtleIri(files.binary) << " ;\n"
        << "    rdfs:seeAlso " << turtleIri(pluginFileName(face)) << " .\n";
    if (!files.panelBinary.empty())
        out << "\n"
            << turtleIri(uiUri(face)) << "\n"
            << "    a ui:X11UI ;\n"
            << "    ui:binary " << turtleIri(files.panelBinary) << " ;\n"
            << "    rdfs:seeAlso " << turtleIri(pluginFileName(face)) << " .\n";
    // The preset IRIs come from presetUri with the same index as in presetsTurtle, so both files
    // name the same preset.
    for (std::size_t i = 0; i < face.presets.size(); ++i)
        out << "\n"
            << turtleIri(presetUri(face, i)) << "\n"
            << "    a pset:Preset ;\n"
            << "    lv2:appliesTo " << turtleIri(pluginUri(face)) << " ;\n"
            << "    rdfs:label " << turtleString(face.presets[i].name) << " ;\n"
            << "    rdfs:seeAlso " << turtleIri(PresetsFileName) << " .\n";
    return out.str();
}

std::string pluginTurtle(const EffectFace& face, const BundleFiles& files)
{
    std::ostringstream out;
    out << Prefixes;
    out << turtleIri(pluginUri(face)) << "\n"
        << "    a lv2:Plugin , lv2:" << face.pluginClass << " ;\n"
        << "    doap:name " << turtleString(face.name) << " ;\n"
        << "    lv2:minorVersion 0 ;\n"
        << "    lv2:microVersion 1 ;\n"
        << "    lv2:optionalFeature lv2:hardRTCapable ;\n";
    // A panel binary adds the ui:ui link here and the UI's own description below the ports.
    if (!files.panelBinary.empty())
        out << "    ui:ui " << turtleIri(uiUri(face)) << " ;\n";
    out << "    lv2:port ";
    // The index written is the port's position in face.ports, the same number connectPort
    // receives.
    for (std::size_t i = 0; i < face.ports.size(); ++i) {
        out << (i == 0 ? "" : " , ");
        writePort(out, face.ports[i], i);
    }
    out << " .\n";

    if (!files.panelBinary.empty()) {
        // The panel is idled by the host and hears the meters through
        // port notifications.
        out << "\n"
            << turtleIri(uiUri(face)) << "\n"
            << "    a ui:X11UI ;\n"
            << "    lv2:requiredFeature ui:parent , ui:idleInterface ;\n"
            << "    lv2:optionalFeature ui:resize , ui:noUserResize ;\n"
            << "    lv2:extensionData ui:idleInterface";
        // One port notification per control output, so the meters reach the panel as plain floats.
        bool first = true;
        for (const PortDescription& port : face.ports) {
            if (port.kind != PortKind::ControlOut)
                continue;
            out << (first ? " ;\n    ui:portNotification " : " , ") << "[\n"
                << "        ui:plugin " << turtleIri(pluginUri(face)) << " ;\n"
                << "        lv2:symbol " << turtleString(port.symbol) << " ;\n"
                << "        ui:protocol ui:floatProtocol\n"
                << "    ]";
            first = false;
        }
        out << " .\n";
    }
    return out.str();
}

// preset.values must hold one value for each control input, in face.ports order: the counter
// advances only on ControlIn ports.
std::string presetsTurtle(const EffectFace& face)
{
    std::ostringstream out;
    out << Prefixes;
    for (std::size_t i = 0; i < face.presets.size(); ++i) {
        const PresetDescription& preset = face.presets[i];
        // Presets are separated by a blank line, with none before the first.
        out << (i == 0 ? "" : "\n") << turtleIri(presetUri(face, i)) << "\n"
            << "    a pset:Preset ;\n"
            << "    lv2:appliesTo " << turtleIri(pluginUri(face)) << " ;\n"
            << "    rdfs:label " << turtleString(preset.name) << " ;\n"
            << "    lv2:port ";
        std::size_t value = 0;
        bool first = true;
        for (const PortDescription& port : face.ports) {
            if (port.kind != PortKind::ControlIn)
                continue;
            out << (first ? "" : " , ") << "[\n"
                << "        lv2:symbol " << turtleString(port.symbol) << " ;\n"
                << "        pset:value " << turtleNumber(preset.values[value++]) << "\n"
                << "    ]";
            first = false;
        }
        out << " .\n";
    }
    return out.str();
}
