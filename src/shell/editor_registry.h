#pragma once

#include <QString>

namespace corvane {

class EditorWindow;
struct UiContext;

/// The editor windows the main window opens.
enum class EditorKind { Channels, Options, Dtmf, TwoTone, FiveTone, Fm, Alignment };

/// Makes the editor window of a kind, or nullptr while that editor does not exist yet.
EditorWindow* makeEditor(EditorKind kind, UiContext& ctx);

}  // namespace corvane
