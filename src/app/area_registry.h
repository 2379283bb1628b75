#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/number_file.h"
#include "core/radio_area.h"
#include "link/transfer_plan.h"
#include "link/transfer_profile.h"

namespace corvane {

/// Names of every area, in the command-line tool's order.
QStringList areaNames();
/// Makes the area of that name, or nullptr.
std::unique_ptr<RadioArea> makeArea(const QString& name, AppState& state);

/// Shared state for a file handled with no radio at hand: its form is checked, while the
/// frequency limits stay open (the radio's own are only known once it has identified).
void openLimits(AppState& state);
/// The area of that name on `state` (its limits opened) holding a file's content, as its
/// editor would load it; nullptr with the reason when it does not load.
std::unique_ptr<RadioArea> loadAreaFile(const QString& name, const QByteArray& content, AppState& state,
                                        number_file::Error* error);
/// Checks an area's file as its editor would load it, with open limits; the reason when not.
std::optional<number_file::Error> checkAreaFile(const QString& areaName, const QByteArray& content);

}  // namespace corvane
