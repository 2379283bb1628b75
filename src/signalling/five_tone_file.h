#pragma once

#include <QByteArray>

#include "dialogs/file_kinds.h"
#include "core/number_file.h"

namespace corvane::five_tone {

class FiveToneModel;

/// The open and save dialogs of the 5-tone file (".5tone").
extern const FileDialogKind openFiveTone;
extern const FileDialogKind saveFiveTone;

/// Numbers in a 5-tone file: the whole write area 0x2000..0x28FF, 144 lines of 16.
inline constexpr int kFileNumbers = 144 * 16;

/// The file the editor saves: what a write would send now.
QByteArray fileBytes(const FiveToneModel& model);

/// Takes a 5-tone file into the model as a read would. The whole content is checked first;
/// a refused file leaves the model as it was and says why.
bool loadFileBytes(FiveToneModel& model, const QByteArray& content, number_file::Error* error);

}  // namespace corvane::five_tone
