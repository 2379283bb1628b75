#pragma once

#include <QString>
#include <QStringList>

#include "core/texts.h"
#include "link/serial_link.h"

namespace corvane::platform {

/// What the system around a serial device tells about why it will not open or stays silent.
struct SerialSituation {
    bool deviceExists = false;
    bool userInDeviceGroup = true;  ///< the user may open the device through its group
    QString deviceGroup;            ///< "dialout" as a rule
    bool usbAdapter = false;        ///< ttyUSB* / ttyACM*
    bool brlttyRunning = false;
    bool modemManagerRunning = false;
};

/// Looks at the device, the user's groups and the processes running.
SerialSituation inspectSerial(const QString& devicePath, const QString& procDir = QStringLiteral("/proc"));

/// The usual Linux culprits that apply, each as one sentence in the given language.
QStringList serialHints(const SerialSituation& s, bool langChn);

/// Why a device did not open, as the user reads it; `systemText` words a failure of no known
/// kind.
QString openFailureReason(link::OpenFailure failure, const QString& systemText, bool langChn);
/// The culprits that apply to a device that did not open for `failure` (a permission reason
/// names the group itself).
QStringList openFailureHints(const QString& devicePath, link::OpenFailure failure, bool langChn);

}  // namespace corvane::platform
