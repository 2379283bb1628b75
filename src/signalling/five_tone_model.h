#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/memory_image.h"
#include "core/texts.h"
#include "signalling/five_tone_standards.h"

namespace corvane::five_tone {

/// Message code rows of the encode and decode tables (grid rows 1 to 15).
inline constexpr int kRows = 15;
/// Columns of the encode table: 0 row number, 1 to 3 frame codes, 4 transpond code, 5 standard.
inline constexpr int kEncodeCols = 6;
/// Columns of the decode table: 0 row number, 1 standard, 2/4/6 frame codes, 3/5/7 their
/// functions, 8 reply code.
inline constexpr int kDecodeCols = 9;
/// Option check boxes of one frame: display, LED, control output, alert tone, then the
/// group-call digit positions 1 to 5.
inline constexpr int kOptionBoxes = 9;
enum OptionBox { Disp, Led, Kz, Ts, Zh0, Zh1, Zh2, Zh3, Zh4 };
/// The 27 option check boxes, [frame 0..2][box].
using OptionBoxes = std::array<std::array<bool, kOptionBoxes>, 3>;

/// Which in-place editor a click on a table cell opens.
enum class CellEditor { None, Text, List };

/// What leaving a cell led to: the messages to show, in order, and whether the editor was
/// refused (it then keeps its text and the focus, and the cell keeps its old text).
struct EditOutcome {
    std::vector<Tr> messages;
    bool keepEditing = false;
};

/// The 5-tone editor without its window: the Standard tab's settings, the encode and decode
/// tables, the delay and reset lists, the decode actions (`Dec_options`) and the hidden reply
/// settings, with the editing rules, the defaults and the codec of the area 0x2000..0x28FF.
///
/// Bytes of the area that no field names are carried: they are written as they were last read
/// from the radio or loaded from a file (0xFF before either), so a read followed by a write
/// gives the radio back what it held.
class FiveToneModel {
  public:
    explicit FiveToneModel(bool langChn);

    /// The language the function texts of the decode table are in.
    bool langChn() const { return chn_; }

    // Lists offered by the window, and the stored value of each entry (the list index).
    static QStringList delayList();      ///< "0" to "1000" in steps of 10
    static QStringList resetTimeList();  ///< "100" to "8000" in steps of 100
    static QStringList backTimeList();   ///< "500" to "2500" in steps of 100
    /// The nine function texts (`Func_list`) in the model's language.
    QStringList functionTexts() const;
    /// Index of the entry to preselect when a list editor opens over a cell: the cell's own
    /// text when it is one of the entries, else the first entry.
    static int listChoiceFor(const QStringList& entries, const QString& cell);

    // The Standard tab. Rows 1..15 are the standards in index order; columns 1..3.
    QString stdCell(int row, int col) const;
    void setStdCell(int row, int col, const QString& text);
    /// The standard chosen in `Combo_stxh` (0..14).
    int selectedStandard() const { return stdSelected_; }
    void selectStandard(int index);
    const StandardSettings& standards() const { return std_; }

    // The encode table, rows 1..15, columns 0..5 (column 0 is the row number).
    QString encodeCell(int row, int col) const;
    void setEncodeCell(int row, int col, const QString& text);
    /// The editor a click on (row, col) opens. Columns past the first open only once the
    /// row's frame 1 code exists.
    CellEditor encodeEditorFor(int row, int col) const;
    /// The messages a change of the code editor's text shows (the text is never changed).
    static std::vector<Tr> encodeTextChanged(const QString& text);
    /// Leaving cell (row, col); editorText is the text of the editor open over it, if any.
    EditOutcome leaveEncodeCell(int row, int col, const std::optional<QString>& editorText);
    /// Double click on the row number: empties the message code.
    void clearEncodeRow(int row);
    /// Delay lists `Combo_Enc_ys1`, `Combo_Enc_ys2`, `Combo_enc_ys3`, `Combo_Enc_ys4` (i 0..3).
    int delay(int i) const;
    void setDelay(int i, int index);

    // The decode table, rows 1..15, columns 0..8.
    QString decodeCell(int row, int col) const;
    void setDecodeCell(int row, int col, const QString& text);
    /// A click on (row, col): selects the row's actions and says which editor opens.
    CellEditor clickDecodeCell(int row, int col);
    static std::vector<Tr> decodeTextChanged(const QString& text);
    EditOutcome leaveDecodeCell(int row, int col, const std::optional<QString>& editorText);
    /// Double click on the row number: empties the row and its actions and selects it.
    void clearDecodeRow(int row);
    /// `Sel_dec_row`: the decode row (0..14) whose actions the check boxes show.
    int selectedDecodeRow() const { return selDecRow_; }
    void setSelectedDecodeRow(int index);

    /// The check boxes of decode row index `row` (0..14).
    OptionBoxes Options_show(int row) const;
    /// Rebuilds bytes 0..5 of the row's actions from the 27 check boxes.
    void Options_store(int row, const OptionBoxes& boxes);
    /// Byte `byte` (0..7) of `Dec_options` row `row` (0..14).
    quint8 decOption(int row, int byte) const;

    int resetTime() const { return resetTime_; }
    void setResetTime(int index);
    /// The reply settings the window keeps but does not show.
    int backTime() const { return backTime_; }
    void setBackTime(int index);
    bool replyAfterAll() const { return decBack_; }
    void setReplyAfterAll(bool on) { decBack_ = on; }
    bool replyWhenFree() const { return decBcl_; }
    void setReplyWhenFree(bool on) { decBcl_ = on; }

    /// `Five_tone_default`: the values of a freshly opened window. Cells and actions it does
    /// not name keep their contents.
    void Five_tone_default();
    /// `Five_tone_encode`: the whole area as a write sends it.
    MemoryImage Five_tone_encode() const;
    /// `Five_tone_decode`: fills the tables from 0x2400..0x28FF of the area image.
    void Five_tone_decode(const MemoryImage& area);

    /// A read of 0x2400..0x28FF arrived complete: keep its bytes and decode them.
    void takeRead(const MemoryImage& area);
    /// A file of the whole area was accepted: keep its bytes and decode them as a read would.
    void takeFile(const MemoryImage& area);
    /// The bytes carried from the last read or load.
    const MemoryImage& carried() const { return carried_; }

  private:
    bool chn_;
    StandardSettings std_;
    int stdSelected_ = 0;
    std::array<std::array<QString, kEncodeCols>, kRows> enc_;
    std::array<std::array<QString, kDecodeCols>, kRows> dec_;
    std::array<int, 4> delays_{};
    std::array<std::array<quint8, 8>, kRows> decOptions_{};
    int selDecRow_ = 0;
    int resetTime_ = 0;
    int backTime_ = 0;
    bool decBack_ = false;
    bool decBcl_ = false;
    MemoryImage carried_ = makeAreaImage();
};

}  // namespace corvane::five_tone
