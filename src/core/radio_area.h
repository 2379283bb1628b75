#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/number_file.h"

namespace corvane {

class AppState;

// The transfer an area plans runs on the engine above this layer; an area only names it.
namespace link {
class TransferPlan;
struct TransferProfile;
}  // namespace link

/// One setting of an area in words, as the command-line tool shows and compares areas.
struct AreaItem {
    QString place;  ///< where it is: "channel 5", "options", "5-tone code 2"
    QString name;   ///< what it is there: "RX", "Squelch Level" (empty: the place says it)
    QString value;  ///< in the editor's words; "EMPTY" for nothing
};

/// The value of an item that holds nothing.
inline QString emptyValue() { return QStringLiteral("EMPTY"); }
/// An item's value: the text, or "EMPTY" for nothing.
inline QString itemValue(const QString& text) { return text.isEmpty() ? emptyValue() : text; }

/// One editor's area of the radio memory as the command-line tool, the tests and the
/// benchmarks drive it: the editor's own model, transfer plan and file format, without a
/// window. An area behaves as its editor freshly opened.
class RadioArea {
public:
    virtual ~RadioArea() = default;

    /// Name on the command line: channels, options, dtmf, 2tone, 5tone, fm, alignment.
    virtual QString name() const = 0;
    /// The suffix of the area's file, with the dot (".chann").
    virtual QString fileSuffix() const = 0;
    /// The editor window's transfer profile (pace, retry delay, identification form).
    virtual link::TransferProfile profile() const = 0;

    /// Sets the model up as the editor does when its window loads (after an identification,
    /// so the shared limits and channel total are those of the radio).
    virtual void prepare() = 0;
    /// The editor's transfer plan; runs on the model.
    virtual link::TransferPlan& plan() = 0;
    /// False (with the reason, both languages) when the editor would refuse to write now.
    virtual bool canWrite(number_file::Error* why) const {
        (void)why;
        return true;
    }

    /// False (with the reason, both languages) when the editor would refuse to save now.
    virtual bool canSave(number_file::Error* why) const {
        (void)why;
        return true;
    }

    /// What the editor holds, as bytes that change with every edit and only with one: the
    /// file it would save, unless the area says otherwise. Unsaved edits are found with it.
    virtual QByteArray contentKey() { return saveBytes(); }

    /// The file the editor would save now.
    virtual QByteArray saveBytes() = 0;
    /// Loads a file as the editor's Open does: checks the whole content first and changes
    /// nothing when it is refused.
    virtual bool loadBytes(const QByteArray& content, number_file::Error* error) = 0;

    /// Every setting the area holds, in words (captions in the language given), in the order
    /// its editor shows them.
    virtual std::vector<AreaItem> describe(bool langChn) = 0;

    /// Writes a plausible content of this area into a 16 KiB radio image, for the demo radio.
    virtual void fillDemo(quint8* memory) const { (void)memory; }
};


}  // namespace corvane
