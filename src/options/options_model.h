#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "options/options_controls.h"
#include "core/memory_image.h"
#include "core/number_file.h"
#include "core/texts.h"

namespace corvane {
class AppState;
}

namespace corvane::options {

/// Radio memory of the settings editor.
inline constexpr quint16 kSettingsAddress = 0x0E20;
inline constexpr quint16 kVfoAAddress = 0x0F00;
inline constexpr quint16 kVfoBAddress = 0x0F20;
inline constexpr quint16 kZeroRecordAddress = 0x0EC0;
/// The settings image: 12 rows of 16 bytes (settings area, zeros, VFO A, VFO B, zeros).
inline constexpr int kImageRows = 12;
inline constexpr int kImageCols = 16;
inline constexpr int kFileNumbers = kImageRows * kImageCols;

/// The bytes the settings editor decodes: the 64 bytes from 0x0E20 and the two VFO records.
struct OptionBytes {
    std::array<quint8, 64> settings{};
    std::array<quint8, 32> vfoA{};
    std::array<quint8, 32> vfoB{};

    /// Takes them from a settings image: rows 0..3, 6..7 and 8..9.
    static OptionBytes fromImage(const MemoryImage& image);
};

/// What a check or a decode asks the window to show: a warning, and the box that gets the
/// focus back.
struct Outcome {
    const Tr* message = nullptr;
    bool capitalTitle = true;  ///< "Operate Prompt" rather than "Operate prompt"
    std::optional<TextBox> focus;

    bool hasMessage() const { return message != nullptr; }
    QString title(bool langChn) const {
        return (capitalTitle ? kOperatePromptCap : kOperatePrompt).in(langChn);
    }
};

/// The optional parameters as the settings window holds them: every list, check box, option
/// button and text box, with the window's rules (defaults, interlocks, the checks of its
/// boxes), the codec between them and the radio's bytes, and the .menu file. The window only
/// shows what this holds.
class OptionsModel {
public:
    explicit OptionsModel(AppState& state);

    AppState& state() const { return state_; }

    // Values.
    /// Selected entry of a list; -1 for a tone list showing a tone text that is no entry.
    int index(List list) const { return index_[size_t(list)]; }
    /// The text a list shows (its entry, or the decoded tone text).
    QString listText(List list, bool langChn) const;
    bool checked(Check check) const { return checks_[size_t(check)]; }
    bool channelMode() const { return channelMode_; }
    bool bandB() const { return bandB_; }
    QString text(TextBox box) const { return texts_[size_t(box)]; }
    /// The transmit band list is usable only under dual watch.
    bool enabled(List list) const { return list != List::TdrAb || checked(Check::Tdr); }

    // Changes. The interlocks act on every change, whoever makes it.
    /// Selects an entry; an index beyond the list selects its last entry.
    void setIndex(List list, int index);
    void setCheck(Check check, bool set);
    void setChannelMode(bool channel) { channelMode_ = channel; }
    void setBandB(bool b) { bandB_ = b; }
    /// Text typed into or put into a list's text part, when it is taken: an entry of that
    /// text is selected, anything else falls back to the first entry.
    void typeIntoList(List list, const QString& typed);
    /// Puts a text into a box. The channel total box checks its value on every change.
    Outcome setText(TextBox box, const QString& text);
    /// The checks that run when the user leaves a box.
    Outcome leave(TextBox box);

    /// Every control to its default, in the window's language-free terms.
    void setDefaults();
    /// Shows the radio's bytes.
    Outcome decode(const OptionBytes& bytes);
    /// What the last decode (a read or a file load) asked to show.
    const Outcome& lastDecode() const { return lastDecode_; }
    /// The settings image the controls stand for.
    MemoryImage encode() const;

    /// The .menu file of the controls.
    QByteArray fileBytes() const;
    /// Takes a .menu file: 192 numbers 0..255, checked before anything changes. On refusal
    /// the reason is in error and every control is as it was.
    bool loadFile(const QByteArray& content, number_file::Error* error, Outcome* outcome);

    /// Default texts of the frequency and limit boxes for the current band limits.
    QString defaultText(TextBox box) const;

private:
    void setTone(List list, quint8 low, quint8 high);
    void encodeBand(MemoryImage& image, int row, Band band) const;
    void decodeBand(const std::array<quint8, 32>& record, Band band);
    QString decodeFrequency(const std::array<quint8, 32>& record, Band band) const;
    QString decodeLimit(quint8 first, quint8 second, TextBox box) const;
    int toneCode(List list) const;
    Outcome leaveChannTotal();
    Outcome leaveFrequency(TextBox box);
    Outcome leavePassword();
    Outcome leaveLimit(TextBox box);
    void resetReceiveLimits();
    int low() const;
    int high() const;

    AppState& state_;
    std::array<int, kListCount> index_{};
    std::array<QString, kListCount> toneText_{};  // the tone lists' text that is no entry
    std::array<bool, kCheckCount> checks_{};
    std::array<QString, kTextCount> texts_{};
    bool channelMode_ = false;
    bool bandB_ = false;
    Outcome lastDecode_;
};

}  // namespace corvane::options
