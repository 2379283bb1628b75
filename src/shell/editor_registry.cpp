#include "shell/editor_registry.h"

#include "shell/editor_window.h"
#include "signalling/dtmf_window.h"
#include "signalling/two_tone_window.h"

// Each editor window is made here, so the main window needs none of their headers.

namespace corvane {

EditorWindow* makeEditor(EditorKind kind, UiContext& ctx) {
    (void)ctx;
    switch (kind) {
        case EditorKind::Channels: return nullptr;
        case EditorKind::Options: return nullptr;
        case EditorKind::Dtmf: return new DtmfWindow(ctx);
        case EditorKind::TwoTone: return new TwoToneWindow(ctx);
        case EditorKind::FiveTone: return nullptr;
        case EditorKind::Fm: return nullptr;
        case EditorKind::Alignment: return nullptr;
    }
    return nullptr;
}

}  // namespace corvane
