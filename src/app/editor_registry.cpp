/*
 * Turns an EditorKind into a new editor window, so only this file includes the editor headers. The
 * window is made without a parent, so whoever calls makeEditor owns it.
 */
#include "app/editor_registry.h"

#include "alignment/alignment_window.h"
#include "channels/channel_window.h"
#include "fm/fm_window.h"
#include "options/options_window.h"
#include "signalling/dtmf_window.h"
#include "signalling/five_tone_window.h"
#include "signalling/two_tone_window.h"
#include "shell/editor_window.h"

// Each editor window is made here, so the main window needs none of their headers.

namespace corvane {

EditorWindow* makeEditor(EditorKind kind, UiContext& ctx) {
    switch (kind) {
        case EditorKind::Channels: return new ChannelWindow(ctx);
        case EditorKind::Options: return new options::OptionsWindow(ctx);
        case EditorKind::Dtmf: return new DtmfWindow(ctx);
        case EditorKind::TwoTone: return new TwoToneWindow(ctx);
        case EditorKind::FiveTone: return new FiveToneWindow(ctx);
        case EditorKind::Fm: return new fm::FmWindow(ctx);
        case EditorKind::Alignment: return new alignment::AlignmentWindow(ctx);
    }
    // Reached only for a value outside the enum's cases.
    return nullptr;
}

}  // namespace corvane
