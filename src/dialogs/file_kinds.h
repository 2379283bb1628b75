#pragma once

#include <QString>

#include "core/texts.h"

namespace corvane {

/// One of the open or save dialogs: its texts, suffix and direction.
struct FileDialogKind {
    const char* objectName;  ///< "Form_open_chann"
    bool open;               ///< open dialog (else save)
    const char* suffix;      ///< ".chann"
    Tr title;
    Tr invalidName;  ///< a refused character in the name
    Tr badSuffix;    ///< the name does not end in the suffix
    const char* nameLabel = "Label_name";

    /// "*.chann"
    QString pattern() const { return QStringLiteral("*") + QLatin1String(suffix); }

    static const FileDialogKind openMenu, saveMenu, openChann, saveChann, openAdj, saveAdj;
};

/// Outcome of checking a typed file name.
enum class NameCheck { Ok, InvalidName, BadSuffix };

/// Checks a file name as the dialogs do, in this order: a refused character ("*", "$", "\",
/// "/", "#") anywhere, then the suffix in exactly lower or upper case. The name is trimmed.
NameCheck checkFileName(const QString& name, const QString& suffix);

}  // namespace corvane
