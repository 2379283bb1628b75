#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "core/number_file.h"

// Channels as the generic channel CSV that spreadsheets and the common radio programming
// tools read and write. One row per channel in use; the settings that have no column of
// their own travel in the Comment column as key=value pairs.
namespace corvane::channels {

class ChannelSheet;

/// The header line of an exported file, without its line end.
extern const char* const kCsvHeader;

/// A row of a CSV that was left out on import, and why (both languages).
struct CsvSkip {
    int line = 0;  ///< line of the file, counted from 1
    QString chn;
    QString eng;
    /// "row 7: ..." in the language asked for.
    QString in(bool langChn) const;
};

/// The channels of the sheet as CSV text (UTF-8, one line per channel in use). When the
/// sheet has more rows than its last channel in use, a closing comment line keeps the
/// channel total so that the file imports to the same channel file.
QByteArray exportCsv(const ChannelSheet& sheet);

/// What an import gives.
struct CsvImport {
    QList<CsvSkip> skipped;
    int channels = 0;  ///< rows taken
};

/// Takes the channels of a CSV into the sheet, replacing every channel it held. `total`
/// fixes the channel total (the editor keeps its own, so rows beyond it are skipped);
/// without it the total comes from the file. Frequencies must lie within the shared
/// frequency limits. A file with no usable row is refused with the reason and the sheet is
/// left as it was.
std::optional<CsvImport> importCsv(ChannelSheet& sheet, const QByteArray& content,
                                   std::optional<int> total, number_file::Error* error);

}  // namespace corvane::channels
