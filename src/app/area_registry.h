#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "core/radio_area.h"
#include "link/transfer_plan.h"
#include "link/transfer_profile.h"

namespace corvane {

/// Names of every area, in the command-line tool's order.
QStringList areaNames();
/// Makes the area of that name, or nullptr.
std::unique_ptr<RadioArea> makeArea(const QString& name, AppState& state);

}  // namespace corvane
