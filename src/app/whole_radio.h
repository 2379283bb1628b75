#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/radio_session.h"
#include "core/number_file.h"
#include "core/texts.h"
#include "link/identification.h"

// The whole radio in one file, and the backup, restore and comparison built on the areas.
namespace corvane::whole_radio {

/// The format version this program writes; a file of a newer one is refused.
inline constexpr int kFormat = 1;
/// The suffix of a whole-radio file.
inline constexpr const char* kSuffix = ".corvane";

/// Area files by area name.
using Sections = std::vector<std::pair<QString, QByteArray>>;
/// The text of an area among `sections`, or nullptr.
const QByteArray* sectionOf(const Sections& sections, const QString& area);

/// A whole-radio file: what the radio reported when it was read, then one section per area
/// holding that area's own file text, byte for byte (so a section cut out is an area file).
struct RadioFile {
    int format = kFormat;
    QString program;  ///< the version of the program that wrote it
    QString saved;    ///< date and time, ISO 8601
    link::Identification radio;
    QStringList notOffered;  ///< areas the radio's reply form does not offer
    Sections sections;  ///< area name, file text

    const QByteArray* section(const QString& area) const { return sectionOf(sections, area); }
};

/// The bands a radio reported, as "A 400-470 MHz, B 400-470 MHz".
QString bandsText(const link::Identification& radio);

/// The file's text.
QByteArray format(const RadioFile& file);
/// Parses a whole-radio file and checks every section as its editor would load it; refused
/// (naming the section and the line) for a missing, repeated or unknown section, a section
/// that does not load, or a newer format.
std::optional<RadioFile> parse(const QByteArray& content, number_file::Error* error);
/// True when the text starts as a whole-radio file does.
bool looksLikeRadioFile(const QByteArray& content);

/// The areas a reply form offers, in the order they are read and written: the short reply
/// channels, options, DTMF and FM; the long reply 2-tone and 5-tone; the factory reply
/// alignment (only when it is asked for).
QStringList areasOffered(link::IdentForm form, bool withAlignment);

/// What writing an area needs the user's word for, when it does: the factory alignment.
std::optional<Tr> consentNeeded(const QString& area);

/// What a backup or a restore reports as it goes: the area and how far the whole run is.
using Progress = std::function<void(const QString& area, int percent)>;

/// Reads every area the radio offers into a whole-radio file: one identification exchange
/// (any form) tells which, then each area's own read. Refused, with nothing read, only when
/// the radio offers nothing but the alignment and it was not asked for.
StepResult backup(RadioSession& session, bool withAlignment, RadioFile* file,
                  const Progress& progress = {});

/// What a restore is asked to do.
struct RestoreOptions {
    QStringList areas;   ///< only these (empty: every section of the file)
    bool verify = false; ///< read back every byte written
    bool force = false;  ///< write to a radio of other bands; write alignment
    /// Asked (English, Chinese) before either of those when not forced; nothing refuses them.
    std::function<bool(const QString& eng, const QString& chn)> confirm;
    /// Said (in English) after such a refusal: how the caller gives its word.
    QString consentHint;
};
/// Writes the file's areas to the radio in a fixed order. A radio whose bands differ from the
/// file's is refused (naming both) unless forced; an area the radio does not offer is
/// refused before anything is written; a failed area stops the run. `written` lists the
/// areas written.
StepResult restore(RadioSession& session, const RadioFile& file, const RestoreOptions& options,
                   QStringList* written, const Progress& progress = {});

/// The differences of two descriptions of an area, one line each in plain words
/// ("channel 5: RX 446.00625 -> 446.01250").
QStringList differences(const std::vector<AreaItem>& a, const std::vector<AreaItem>& b);

/// The description of an area's file (by the area's name), read with open limits.
std::optional<std::vector<AreaItem>> describeFile(const QString& area, const QByteArray& content,
                                                  bool langChn, number_file::Error* error);

/// The area a file of this suffix and content is, or nothing (".chann" is the FM editor's
/// when it loads as an FM file, else the channel editor's).
std::optional<QString> areaOfFile(const QString& path, const QByteArray& content);

}  // namespace corvane::whole_radio
