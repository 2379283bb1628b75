#pragma once

namespace corvane {

/// The editor windows the main window opens.
enum class EditorKind { Channels, Options, Dtmf, TwoTone, FiveTone, Fm, Alignment };

}  // namespace corvane
