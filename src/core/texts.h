#pragma once

#include <QString>

namespace corvane {

/// A user-visible text in both languages, picked by the language flag when shown.
struct Tr {
    const char* chn;
    const char* eng;

    QString in(bool langChn) const { return QString::fromUtf8(langChn ? chn : eng); }
};

/// Title of every warning box in most windows.
inline constexpr Tr kOperatePrompt{"操作提示", "Operate prompt"};
/// Title used by the main window and some editors (capital P).
inline constexpr Tr kOperatePromptCap{"操作提示", "Operate Prompt"};

}  // namespace corvane
