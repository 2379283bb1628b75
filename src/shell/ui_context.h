#pragma once

#include <functional>
#include <memory>

#include "link/identification.h"
#include "shell/editor_kind.h"
#include "link/serial_link.h"
#include "link/timer.h"

class QWidget;

namespace corvane {

class AppState;
class EditorWindow;
class Prompt;

/// What every window is handed: the shared state, the prompt service, and the makers of
/// serial lines and timers (real ones in the application, fakes on virtual time in tests).
struct UiContext {
    AppState& state;
    Prompt& prompt;
    link::TimerFactory& timers;
    std::function<std::unique_ptr<link::SerialLink>()> makeLink;
    /// Called before a window starts an exchange, with the reply form it waits for (the
    /// demo radio answers in that form).
    std::function<void(link::IdentForm)> beforeExchange;
    /// The hidden editors (FM, 2-tone, 5-tone, alignment, model dialog) are offered.
    bool allEditors = false;
    /// Makes the editor window of a kind (the program's assembly hands its registry in).
    std::function<EditorWindow*(EditorKind, UiContext&)> makeEditor;
    /// Opens the whole-radio backup (or restore) over the main window.
    std::function<void(QWidget* parent, bool restore)> openWholeRadio;
};

}  // namespace corvane
