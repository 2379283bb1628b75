#pragma once

#include "link/identification.h"

namespace corvane::link {

/// How a window's sender paces a frame.
enum class Pace {
    PerByte,  ///< one byte per timer tick
    Burst,    ///< the whole frame in one tick
};

/// How a window reports a transfer that failed after its last retry.
enum class FailureReport {
    StatusPanel,      ///< "Communication fault." in panel 2 of the main window
    MessageBox,       ///< a message box, the progress bar back to 0 and a fault label
    PanelAndZeroBar,  ///< panel 2 as above and the progress bar back to 0
};

/// Which wording a window uses for a port that will not open.
enum class PortErrorStyle {
    Editor,  ///< "Communication port is error, ..." / "Operate prompt"
    Main,    ///< "Communication Port Open Error ！" / "Operate Prompt"
};

/// Small per-window configuration of the shared transfer engine.
struct TransferProfile {
    Pace pace = Pace::PerByte;
    int byteIntervalMs = 10;  ///< per-byte windows: 5 or 10 ms
    int retryDelayMs = 1500;  ///< delay between a time-out and the next attempt
    IdentForm ident = IdentForm::Short;
    FailureReport failure = FailureReport::StatusPanel;
    PortErrorStyle portErrors = PortErrorStyle::Editor;

    static constexpr int kFirstByteDelayMs = 15;
    static constexpr int kByteTimeoutMs = 2000;
    static constexpr int kFrameTimeoutMs = 1000;
    static constexpr int kRetries = 3;

    static TransferProfile mainWindow() {
        return {Pace::PerByte, 10, 1500, IdentForm::Short, FailureReport::StatusPanel,
                PortErrorStyle::Main};
    }
    static TransferProfile channels() {
        return {Pace::PerByte, 5, 1500, IdentForm::Short, FailureReport::StatusPanel,
                PortErrorStyle::Editor};
    }
    static TransferProfile options() {
        return {Pace::PerByte, 10, 1500, IdentForm::Short, FailureReport::StatusPanel,
                PortErrorStyle::Main};
    }
    static TransferProfile dtmf() { return options(); }
    static TransferProfile fm() {
        return {Pace::PerByte, 10, 1500, IdentForm::Short, FailureReport::StatusPanel,
                PortErrorStyle::Editor};
    }
    static TransferProfile twoTone() {
        return {Pace::Burst, 10, 3000, IdentForm::Long, FailureReport::MessageBox,
                PortErrorStyle::Main};
    }
    static TransferProfile fiveTone() { return twoTone(); }
    static TransferProfile alignment() {
        return {Pace::Burst, 10, 3000, IdentForm::Factory, FailureReport::PanelAndZeroBar,
                PortErrorStyle::Editor};
    }
};

}  // namespace corvane::link
