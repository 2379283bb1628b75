/*
 * Keeps the channel grid as a Snapshot (a row count plus, per row, an optional Channel and a flag
 * that blanks the transmit tone cell), applies each column's entry rule and answers the window
 * with an EntryOutcome. Frequencies are checked against the low and high limits held in AppState,
 * in 10 Hz units. Encode_* and Decode_* move rows between the grid and the write_ records image,
 * whose row r holds 16 record bytes followed by name codes. fileBytes encodes every row before
 * writing it out. loadFile checks the whole file first and only then sets the channel total, fills
 * write_ and decodes each row.
 */
#include "channels/channel_sheet.h"

#include "channels/channel_texts.h"
#include "core/app_state.h"

namespace corvane::channels {

namespace {

/// Reply image rows the editor resets (all replies of the largest read fit in them).
constexpr int kReplyRows = 66;
/// Numbers of one channel in the file: 16 record bytes and 6 name codes.
constexpr int kFileValues = 22;

// Builds a file error from both language texts of t, Chinese (in(true)) first, then English.
number_file::Error fileError(const Tr& t) {
    return {t.in(true), t.in(false)};
}

}  // namespace

// setRows comes first because reset() ends in clear(), which empties only the rows counted in
// shown_.rows.
ChannelSheet::ChannelSheet(AppState& state) : state_(state) {
    setRows(state_.channTotal());
    reset();
}

void ChannelSheet::setRows(int n) {
    // Out-of-range counts are clamped: 0 becomes 1, and 200 becomes kMaxChannels.
    shown_.rows = qBound(1, n, kMaxChannels);
    // Rows past the new count are emptied, so a grid that grows again shows them empty instead of
    // the channels it dropped.
    for (int r = shown_.rows + 1; r <= kMaxChannels; ++r) shown_.row[r] = {};
}

const std::optional<Channel>& ChannelSheet::channel(int r) const {
    // A reference is returned, so rows outside the grid need a stored empty value that lives on
    // after the call.
    static const std::optional<Channel> none;
    return inGrid(r) ? shown_.row[r].channel : none;
}

QString ChannelSheet::text(int r, int c) const {
    if (!inGrid(r) || c < 0 || c >= kColumns) return {};
    // Column 0 counts from 0, so grid row 1 shows channel 0.
    if (c == ColNumber) return QString::number(r - 1);
    // An empty row shows nothing in any column but the number.
    return shown_.row[r].channel ? cellText(*shown_.row[r].channel, c, shown_.row[r].txToneBlank) : QString();
}

RowTexts ChannelSheet::row(int r) const {
    RowTexts texts;
    if (!inGrid(r)) return texts;
    texts = rowTexts(shown_.row[r].channel, shown_.row[r].txToneBlank);
    // Overwritten after rowTexts so the number shows even for an empty row.
    texts[ColNumber] = QString::number(r - 1);
    return texts;
}

void ChannelSheet::setChannel(int r, const std::optional<Channel>& channel) {
    if (!inGrid(r)) return;
    shown_.row[r].channel = channel;
    shown_.row[r].txToneBlank = false;
}

void ChannelSheet::setChannel(int r, const RowTexts& texts) {
    if (!inGrid(r)) return;
    shown_.row[r].channel = channelOf(texts);
    // The tone cell is blanked only when the pasted channel transmits and its transmit tone text
    // is empty.
    shown_.row[r].txToneBlank = shown_.row[r].channel && shown_.row[r].channel->tx && texts[ColTxTone].trimmed().isEmpty();
}

void ChannelSheet::restore(const Snapshot& s) {
    shown_ = s;
    // setRows clamps the count and empties any rows beyond it, even if the snapshot still holds
    // channels there.
    setRows(s.rows);
}

std::optional<Tr> ChannelSheet::cellFault(int r, int c) const {
    const std::optional<Channel>& ch = channel(r);
    if (!ch) return std::nullopt;
    // Only the frequency and name columns can carry a fault, and the transmit column only when
    // there is a transmit frequency.
    if (c == ColRxFreq && !withinLimits(ch->rx)) return texts::kCellOutsideLimits;
    if (c == ColTxFreq && ch->tx && !withinLimits(*ch->tx)) return texts::kCellOutsideLimits;
    if (c == ColName && !isRadioName(ch->name)) return texts::kCellNameNotStored;
    return std::nullopt;
}

void ChannelSheet::resetReplyImages() {
    for (int k = 0; k < kReplyRows; ++k) {
        // Only the first kReplyRows rows of both reply images are set to 0xFF.
        read_.fillRow(k, 0xFF);
        name_.fillRow(k, 0xFF);
    }
}

void ChannelSheet::reset() {
    // The images are zeroed before clear(), because clear() then sets the reply rows to 0xFF and
    // would otherwise be undone.
    write_.fill(0);
    read_.fill(0);
    name_.fill(0);
    label_.clear();
    clear();
}

void ChannelSheet::clear() {
    resetReplyImages();
    for (int r = 1; r <= shown_.rows; ++r) setChannel(r, std::optional<Channel>());
}

Overlay ChannelSheet::overlayFor(int r, int c) const {
    if (!inGrid(r)) return Overlay::None;
    // Text cells open even on an empty row, because typing a receive frequency there creates the
    // channel.
    if (c == ColRxFreq || c == ColTxFreq || c == ColName) return Overlay::Text;
    if (c < ColRxTone || c > ColSigCode || isEmptyChannel(r)) return Overlay::None;
    // The row holds a channel here, since the previous line returned for empty rows; a tone cell
    // without a transmit frequency opens nothing.
    if (c == ColTxTone && !shown_.row[r].channel->tx) return Overlay::None;
    return Overlay::List;
}

std::optional<std::pair<int, int>> ChannelSheet::afterEnter(int r, int c) const {
    if (!inGrid(r)) return std::nullopt;
    if (c == ColRxFreq) return std::pair{r, int(ColTxFreq)};
    if (c == ColTxFreq) {
        // On an empty row Enter goes to the next row's receive cell, and on the last row it stays
        // on the same row.
        if (isEmptyChannel(r)) return std::pair{r < shown_.rows ? r + 1 : r, int(ColRxFreq)};
        return std::pair{r, int(ColRxTone)};
    }
    // Each list column moves one step right, so the last list column hands over to the column
    // after it.
    if (c >= ColRxTone && c <= ColSigCode) return std::pair{r, c + 1};
    return std::nullopt;
}

std::optional<qint64> ChannelSheet::typedFrequency(const QString& t) const {
    const auto f = parseFrequency(t);
    if (!f) return std::nullopt;
    // An entry longer than its padded form cannot be padded into a frequency text.
    const int padded = *f >= 100 * kUnitsPerMHz ? 9 : 8;
    if (t.size() > padded) return std::nullopt;
    if (!withinLimits(*f)) return std::nullopt;
    return f;
}

std::optional<number_file::Error> ChannelSheet::channelFault(const Record& rec) const {
    // A first byte of 0xFF marks an empty channel, which is always taken.
    if (rec[0] == 0xFF) return std::nullopt;  // an empty channel
    // Gathers the four frequency bytes through Cov_i2b, as text for the message.
    const auto bytesText = [&](int first) {
        QString t;
        for (int i = first; i < first + 4; ++i) t += Cov_i2b(rec[i]);
        return t.trimmed();
    };
    // Fills %1 with a, then %2 and %3 with b and c when b is given, in both languages.
    const auto fault = [](const Tr& t, const QString& a, const QString& b = {},
                          const QString& c = {}) {
        number_file::Error e;
        for (bool chn : {true, false}) {
            QString text = t.in(chn).arg(a);
            if (!b.isEmpty()) text = text.arg(b, c);
            (chn ? e.chn : e.eng) = text;
        }
        return e;
    };
    // The limits are given as whole MHz numbers, as in "outside 400 to 470 MHz".
    const QString low = QString::number(state_.Freq_low());
    const QString high = QString::number(state_.Freq_high());
    const auto rx = bcdFrequency(&rec[0]);
    // bcdFrequency yields nothing when the bytes are not decimal digits; only the first problem
    // found is reported.
    if (!rx) return fault(texts::kBadRxDigits, bytesText(0));
    if (!withinLimits(*rx)) return fault(texts::kRxOutside, frequencyText(*rx), low, high);
    // A transmit first byte of 0xFF means no transmit frequency, so nothing is checked.
    if (rec[4] != 0xFF) {
        const auto tx = bcdFrequency(&rec[4]);
        if (!tx) return fault(texts::kBadTxDigits, bytesText(4));
        if (!withinLimits(*tx)) return fault(texts::kTxOutside, frequencyText(*tx), low, high);
    }
    return std::nullopt;
}

bool ChannelSheet::withinLimits(qint64 units) const {
    return units >= state_.Freq_low() * kUnitsPerMHz && units <= state_.Freq_high() * kUnitsPerMHz;
}

qint64 ChannelSheet::lowerLimit() const {
    return qint64(state_.Freq_low()) * kUnitsPerMHz;
}

EntryOutcome ChannelSheet::enterReceive(int r, const QString& typed, bool enter) {
    EntryOutcome out;
    if (!inGrid(r)) return out;
    const QString t = typed.trimmed();
    // An empty entry deletes the whole channel, including its tones and name.
    if (t.isEmpty()) {
        // Deleting the receive frequency deletes the channel.
        setChannel(r, std::optional<Channel>());
        return out;
    }
    std::optional<Channel>& ch = shown_.row[r].channel;
    const auto f = typedFrequency(t);
    if (!f) {
        out.message = texts::kRxRange;
        if (ch) {
            // A slip of the keyboard over a channel must not replace it: it stays as it was.
            out.editorText = frequencyText(ch->rx);
            return out;
        }
        // On an empty row a refused entry still creates a channel at the lower limit, and the text
        // box shows that frequency.
        out.editorText = frequencyText(lowerLimit());
    }
    const qint64 rx = f.value_or(lowerLimit());
    if (!ch) {
        // A new channel: the defaults, and with Enter an empty transmit tone cell. One
        // refused takes the lower limit, without a transmit frequency.
        ch = Channel::entered(rx);
        if (!f) ch->tx.reset();
        // Only an entry made with Enter blanks the new channel's transmit tone cell.
        shown_.row[r].txToneBlank = enter;
        return out;
    }
    ch->rx = rx;
    // A channel without a transmit frequency gets the new receive frequency as its transmit
    // frequency.
    if (!ch->tx) ch->tx = rx;
    return out;
}

EntryOutcome ChannelSheet::enterTransmit(int r, const QString& typed) {
    EntryOutcome out;
    if (!inGrid(r)) return out;
    const QString t = typed.trimmed();
    std::optional<Channel>& ch = shown_.row[r].channel;
    // With no channel, only a non-empty entry is refused; an empty one changes nothing.
    if (!ch) {
        if (!t.isEmpty()) {
            out.message = texts::kRxFirst;
            out.editorText = QString();
        }
        return out;
    }
    if (t.isEmpty()) {
        // Removing the transmit frequency also removes the transmit tone.
        ch->tx.reset();
        ch->txTone = {};
        shown_.row[r].txToneBlank = true;  // shown empty also when a transmit frequency comes back
        return out;
    }
    if (const auto f = typedFrequency(t)) {
        ch->tx = *f;
        return out;
    }
    // The channel keeps its transmit frequency (and tone) as they were.
    out.message = texts::kTxRange;
    // The text box is set back to the cell's current text.
    out.editorText = text(r, ColTxFreq);
    return out;
}

EntryOutcome ChannelSheet::enterName(int r, const QString& typed) {
    EntryOutcome out;
    if (!inGrid(r)) return out;
    QString t = typed.trimmed();
    // Too long is only a warning: the name is cut to kNameLength below, so "ABCDEFGH" is stored as
    // "ABCDEF".
    if (t.size() > kNameLength) {
        out.message = texts::kNameTooLong;
        out.capitalTitle = true;
    }
    // An empty row still gets the too-long message, but nothing is stored.
    if (isEmptyChannel(r)) return out;  // an empty channel carries no name
    const QString name = t.left(kNameLength).trimmed().toUpper();
    // This message replaces any too-long message, and the old name stays.
    if (!isRadioName(name)) {
        // What the radio cannot store would come back from it as another name, or none.
        out.message = texts::kNameCharacters;
        out.capitalTitle = true;
        out.editorText = shown_.row[r].channel->name;
        return out;
    }
    shown_.row[r].channel->name = name;
    return out;
}

void ChannelSheet::enterChoice(int r, int c, const QString& text) {
    // Only list columns on a channel row take a choice; everything else is ignored.
    if (c < ColRxTone || c > ColSigCode || isEmptyChannel(r)) return;
    applyCell(*shown_.row[r].channel, c, text);
    // The blank flag follows the chosen text, so choosing an empty entry blanks the tone cell.
    if (c == ColTxTone) shown_.row[r].txToneBlank = text.trimmed().isEmpty();
}

EntryOutcome ChannelSheet::enter(int r, int c, const QString& typed, bool enterKey) {
    switch (c) {
        case ColRxFreq:
            return enterReceive(r, typed, enterKey);
        case ColTxFreq:
            return enterTransmit(r, typed);
        case ColName:
            return enterName(r, typed);
        default:
            // Columns with no rule of their own go to enterChoice, which ignores any that are not
            // list columns.
            enterChoice(r, c, typed);
            return {};
    }
}

void ChannelSheet::encoded(const Record& record) {
    label_ = recordLabel(record);
    // The label is updated before the callback, so onEncoded and Label_chann agree.
    if (onEncoded) onEncoded(label_);
}

Record ChannelSheet::imageRecord(int r) const {
    Record rec;
    // Only the first 16 bytes are taken; the name codes after them are not part of the record.
    for (int i = 0; i < 16; ++i) rec[i] = write_.at(r, i);
    return rec;
}

void ChannelSheet::Encode_chann(int r) {
    if (!inGrid(r)) return;
    const std::optional<Channel>& ch = shown_.row[r].channel;
    const Record rec = ch ? packChannel(*ch) : emptyRecord();
    for (int i = 0; i < 16; ++i) write_.set(r, i, rec[i]);
    // Bytes 16 to 31 are set to 0xFF first, so an empty channel carries no name codes.
    for (int i = 16; i < 32; ++i) write_.set(r, i, 0xFF);
    // Name codes only for a channel: an empty one must not keep the codes of what was
    // there before.
    if (ch) {
        const NameCodes codes = nameCodes(ch->name);
        // Name codes take bytes 16 to 16+kNameLength-1, which fileBytes writes out as values 16 to
        // 21.
        for (int j = 0; j < kNameLength; ++j) write_.set(r, 16 + j, codes[j]);
    }
    encoded(rec);
}

void ChannelSheet::Encode_name(int r) {
    if (!inGrid(r)) return;
    const Record rec = shown_.row[r].channel ? nameRecord(shown_.row[r].channel->name) : emptyRecord();
    // Only the first 16 bytes are overwritten; the name codes from Encode_chann stay as they were.
    for (int i = 0; i < 16; ++i) write_.set(r, i, rec[i]);
    encoded(rec);
}

void ChannelSheet::Decode_chann(int r) {
    if (!inGrid(r)) return;
    const Record rec = imageRecord(r);
    std::optional<Channel>& ch = shown_.row[r].channel;
    // An empty record removes the channel; otherwise it is unpacked into the existing channel, or
    // into a default Channel if the row had none.
    if (isEmptyRecord(rec)) {
        ch.reset();
    } else {
        if (!ch) ch = Channel{};
        unpackChannel(rec, *ch);
    }
    // Decoded rows always show their transmit tone normally.
    shown_.row[r].txToneBlank = false;
}

void ChannelSheet::Decode_file_name(int r) {
    if (!inGrid(r)) return;
    Decode_chann(r);
    // An empty record has no name to decode.
    if (!shown_.row[r].channel) return;
    NameCodes codes;
    for (int j = 0; j < kNameLength; ++j) codes[j] = write_.at(r, 16 + j);
    shown_.row[r].channel->name = nameFromCodes(codes);
}

void ChannelSheet::Decode_name(int r, const quint8* six) {
    // Ignored for an empty row, so a name record never creates a channel.
    if (!inGrid(r) || !shown_.row[r].channel) return;
    shown_.row[r].channel->name = nameFromRecord(six);
}

QByteArray ChannelSheet::fileBytes() {
    std::vector<std::vector<int>> lines;
    // The first line holds only the channel total.
    lines.push_back({shown_.rows});
    for (int r = 1; r <= shown_.rows; ++r) {
        // Encoding each row rewrites write_ and fires onEncoded once per row, leaving the label on
        // the last row.
        Encode_chann(r);
        std::vector<int> line;
        for (int i = 0; i < kFileValues; ++i) line.push_back(write_.at(r, i));
        lines.push_back(std::move(line));
    }
    return number_file::format(lines);
}

bool ChannelSheet::loadFile(const QByteArray& content, number_file::Error* error) {
    const auto numbers = number_file::parse(content, error);
    // A parse failure leaves the error text to number_file::parse.
    if (!numbers) return false;
    if (numbers->empty()) {
        if (error) *error = fileError(texts::kEmptyFile);
        return false;
    }
    const int total = numbers->front();
    if (total < 1 || total > kMaxChannels) {
        if (error)
            *error = {QString::fromUtf8(texts::kBadTotal.chn).arg(total),
                      QString::fromUtf8(texts::kBadTotal.eng).arg(total)};
        return false;
    }
    // Example: 2 channels need 1 + 2 × 22 = 45 numbers.
    const int expected = 1 + total * kFileValues;
    if (int(numbers->size()) != expected) {
        if (error)
            *error = {QString::fromUtf8(texts::kBadCount.chn)
                          .arg(total)
                          .arg(expected)
                          .arg(numbers->size()),
                      QString::fromUtf8(texts::kBadCount.eng)
                          .arg(total)
                          .arg(expected)
                          .arg(numbers->size())};
        return false;
    }

    // Every channel as typed entry would take it: its frequencies as decimal digits within
    // the limits in effect. A file of another kind (an FM preset file has the same suffix)
    // or for another band is refused whole.
    for (int r = 1; r <= total; ++r) {
        Record rec;
        // Record bytes of file row r start right after the total, at 1 + (r-1)×22.
        for (int i = 0; i < 16; ++i) rec[i] = quint8((*numbers)[size_t(1 + (r - 1) * kFileValues + i)]);
        if (const auto why = channelFault(rec)) {
            if (error)
                for (bool chn : {true, false}) {
                    QString& text = chn ? error->chn : error->eng;
                    text = texts::kBadChannel.in(chn).arg(r - 1).arg(r + 1).arg(why->in(chn));
                }
            return false;
        }
    }

    // Everything checked: from here on the file is taken.
    state_.setChannTotal(total);
    setRows(total);
    for (int r = 1; r <= total; ++r)
        for (int i = 0; i < kFileValues; ++i)
            write_.set(r, i, (*numbers)[size_t(1 + (r - 1) * kFileValues + i)]);
    for (int r = 1; r <= total; ++r) Decode_file_name(r);
    return true;
}

}  // namespace corvane::channels
