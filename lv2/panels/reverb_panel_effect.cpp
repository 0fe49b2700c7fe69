// The reverb a panel draws in an LV2 host: the effect with its panel, whose
// MUTE button is reported like a parameter so that it reaches its port.
#include "effects/reverb/editor/reverb_panel.h"
#include "effects/reverb/reverb_effect_with_editor.h"
#include "lv2/effect_face.h"
#include "lv2/faces/reverb_mute.h"

namespace {

class ReverbPanelEffect : public ReverbEffectWithEditor {
public:
    using ReverbEffectWithEditor::ReverbEffectWithEditor;

    void setMuted(std::int32_t on) override
    {
        ReverbEffectWithEditor::setMuted(on);
        // The button follows a host's change too; a press has set it already.
        if (editorWidgets != nullptr && editorWidgets->muteButton() != nullptr &&
            editorWidgets->muteButton()->state() != (on != 0))
            editorWidgets->muteButton()->setState(on != 0);
        if (host != nullptr)
            callHost(HostAutomate, ReverbMuteIndex, 0, nullptr, on != 0 ? 1.0f : 0.0f);
    }
};

} // namespace

PlugEffect* makePanelEffect(HostCallback host)
{
    return new ReverbPanelEffect(host);
}
