#pragma once

#include <QString>

namespace corvane {

/// The about box texts in one language (Init_texts).
struct AboutTexts {
    QString title;
    QString version;      ///< the rights notice
    QString description;  ///< the maker as designer
    QString disclaimer;   ///< the legal warning
    QString ok;
    QString sysInfo;
};

AboutTexts aboutTexts(bool langChn);

/// The message when no system information tool can be started (Chinese in both languages).
QString sysInfoUnavailable();

}  // namespace corvane
