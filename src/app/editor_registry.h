#pragma once

#include "shell/editor_kind.h"

namespace corvane {

class EditorWindow;
struct UiContext;

/// Makes the editor window of a kind, or nullptr while that editor does not exist yet.
EditorWindow* makeEditor(EditorKind kind, UiContext& ctx);

}  // namespace corvane
