#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

/// A user-visible text in both languages, picked by the language flag when shown.
struct Tr {
    const char* chn;
    const char* eng;

    QString in(bool langChn) const { return QString::fromUtf8(langChn ? chn : eng); }
};

/// The titles of a grid's column format ("|" between titles, a leading "^", "<" or ">"
/// aligns a column), as the grid shows them.
inline QStringList formatTitles(const QString& format) {
    QStringList titles;
    for (QString t : format.split(QLatin1Char('|'))) {
        if (t.startsWith(QLatin1Char('^')) || t.startsWith(QLatin1Char('<')) || t.startsWith(QLatin1Char('>')))
            t.remove(0, 1);
        titles << t;
    }
    return titles;
}
/// The same titles without the spaces that lay them out in the grid.
inline QStringList plainTitles(const QString& format) {
    QStringList titles = formatTitles(format);
    for (QString& t : titles) t = t.trimmed();
    return titles;
}

/// Title of every warning box in most windows.
inline constexpr Tr kOperatePrompt{"操作提示", "Operate prompt"};
/// Title used by the main window and some editors (capital P).
inline constexpr Tr kOperatePromptCap{"操作提示", "Operate Prompt"};

}  // namespace corvane
