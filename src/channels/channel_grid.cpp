/*
 * Converts between a typed Channel and the grid's column texts, in both directions. cellText and
 * rowTexts render a channel; applyCell reads one text into one field, and channelOf builds a whole
 * channel from any row whose receive cell is not empty. Reading is forgiving: a text that is no
 * word of its column takes the column's fallback value rather than being refused. encodeRecord and
 * decodeRecord join the row texts to the record codec, and decoding starts from the current row so
 * fields the record cannot express survive. The remaining helpers give byte and tone texts and the
 * drop-down choices of each column.
 */
#include "channels/channel_grid.h"

#include "core/code_tables.h"

namespace corvane::channels {

namespace {

// The text of the four on/off columns: busy lock, compander, emphasis and scan add.
QString onOff(bool on) {
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

/// A plain whole number of a cell ("12"); nullopt otherwise.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    // toInt alone would also take a sign ("+3", "-3"); requiring a leading digit leaves only plain
    // numbers, and a value too large for int fails toInt and gives nullopt.
    if (!ok || text.isEmpty() || !text.at(0).isDigit()) return std::nullopt;
    return v;
}

// Indexed by the enum's value, so the order must follow PttId (Off, Bot, Eot, Both) and Unmute
// (Qt, And, Or).
const char* const kPttTexts[4] = {"OFF", "BOT", "EOT", "BOTH"};
const char* const kUnmuteTexts[3] = {"QT", "AND", "OR"};

}  // namespace

QString cellText(const Channel& c, int column, bool txToneBlank) {
    switch (column) {
        case ColRxFreq: return frequencyText(c.rx);
        // A receive-only channel shows an empty transmit cell, which applyCell reads back as no
        // transmit frequency.
        case ColTxFreq: return c.tx ? frequencyText(*c.tx) : QString();
        case ColRxTone: return toneText(c.rxTone);
        case ColTxTone: return c.tx && !txToneBlank ? toneText(c.txTone) : QString();
        case ColPower: return c.power == Power::High ? QStringLiteral("HIGH") : QStringLiteral("LOW");
        case ColBandwidth: return c.bandwidth == Bandwidth::Wide ? QStringLiteral("W") : QStringLiteral("N");
        case ColPttId: return QLatin1String(kPttTexts[int(c.pttId)]);
        case ColOptSignal: return c.dtmf ? QStringLiteral("DTMF") : QStringLiteral("OFF");
        case ColUnmute: return QLatin1String(kUnmuteTexts[int(c.unmute)]);
        case ColBusyLock: return onOff(c.busyLock);
        case ColCompander: return onOff(c.compander);
        case ColEmphasis: return onOff(c.emphasis);
        case ColScanAdd: return onOff(c.scanAdd);
        // Scrambler 0 shows as "OFF" and signalling code 0 (none) as an empty cell; wholeNumber
        // gives nullopt for both texts, so both read back as 0.
        case ColScrambler: return c.scrambler ? QString::number(c.scrambler) : QStringLiteral("OFF");
        case ColSigCode: return c.sigCode ? QString::number(c.sigCode) : QString();
        case ColName: return c.name;
        default: return {};
    }
}

// Column 0 is never set here, so it stays empty.
RowTexts rowTexts(const std::optional<Channel>& channel, bool txToneBlank) {
    RowTexts row;
    if (!channel) return row;
    for (int c = ColRxFreq; c <= ColName; ++c) row[c] = cellText(*channel, c, txToneBlank);
    return row;
}

void applyCell(Channel& c, int column, const QString& typed) {
    // Trimmed first, so " HIGH " matches its word; the name is also stored trimmed.
    const QString t = typed.trimmed();
    const auto is = [&](const char* word) { return t == QLatin1String(word); };
    switch (column) {
        // An unreadable frequency becomes 0 rather than keeping the old value, so the row still
        // stands for a channel (channelOf only checks that the cell is not empty).
        case ColRxFreq: c.rx = parseFrequency(t).value_or(0); break;
        case ColTxFreq:
            if (t.isEmpty()) c.tx.reset();
            else c.tx = parseFrequency(t).value_or(0);
            break;
        case ColRxTone: c.rxTone = toneOf(t); break;
        case ColTxTone: c.txTone = toneOf(t); break;
        case ColPower: c.power = is("HIGH") ? Power::High : Power::Low; break;
        case ColBandwidth: c.bandwidth = is("W") ? Bandwidth::Wide : Bandwidth::Narrow; break;
        case ColPttId:
            c.pttId = is("BOT") ? PttId::Bot : is("EOT") ? PttId::Eot : is("BOTH") ? PttId::Both
                                                                                : PttId::Off;
            break;
        case ColOptSignal: c.dtmf = is("DTMF"); break;
        case ColUnmute: c.unmute = is("AND") ? Unmute::And : is("OR") ? Unmute::Or : Unmute::Qt; break;
        case ColBusyLock: c.busyLock = is("ON"); break;
        case ColCompander: c.compander = is("ON"); break;
        case ColEmphasis: c.emphasis = is("ON"); break;
        case ColScanAdd: c.scanAdd = is("ON"); break;
        // Out-of-range codes are clamped: "20" gives 15, while "OFF" or any non-number gives 0.
        case ColScrambler: c.scrambler = qBound(0, wholeNumber(t).value_or(0), 15); break;
        case ColSigCode: {
            const auto code = wholeNumber(t);
            // Codes outside 1..255 mean none (0), e.g. "0" or "300".
            c.sigCode = code && *code >= 1 && *code <= 255 ? *code : 0;
            break;
        }
        case ColName: c.name = t; break;
        default: break;
    }
}

std::optional<Channel> channelOf(const RowTexts& row) {
    // Only the receive cell decides whether a row holds a channel; a cell of blanks counts as
    // empty.
    if (row[ColRxFreq].trimmed().isEmpty()) return std::nullopt;
    Channel c;
    // Starts from the default Channel, not Channel::entered, so every field comes from its cell;
    // an empty transmit cell leaves the channel receive-only.
    for (int col = ColRxFreq; col <= ColName; ++col) applyCell(c, col, row[col]);
    return c;
}

Record encodeRecord(const RowTexts& row) {
    const auto channel = channelOf(row);
    // A row without a channel encodes as sixteen 0xFF, which isEmptyRecord recognizes by its first
    // byte.
    return channel ? packChannel(*channel) : emptyRecord();
}

void decodeRecord(const Record& record, RowTexts& row) {
    if (isEmptyRecord(record)) {
        for (int c = ColRxFreq; c <= ColName; ++c) row[c].clear();
        return;
    }
    // The current texts are the base because unpackChannel keeps fields it has no word for
    // (signalling 2..7, unmute 3) and never touches the name; decoding onto a default channel
    // would lose them.
    Channel channel = channelOf(row).value_or(Channel{});
    unpackChannel(record, channel);
    // Stops before ColName, so the name cell keeps its text; the name comes from a record of its
    // own.
    for (int c = ColRxFreq; c < ColName; ++c) row[c] = cellText(channel, c);
}

QString Cov_Freq(quint8 b0, quint8 b1, quint8 b2, quint8 b3) {
    const quint8 bytes[4] = {b0, b1, b2, b3};
    // E.g. bytes 0x25 0x06 0x60 0x44 give 44600625 units, shown as "446.00625".
    return frequencyText(bcdUnits(bytes));
}

QString Cov_i2b(int value) {
    // Only the low byte is kept: -1 gives "FF " and 256 gives "00 ".
    return QStringLiteral("%1 ").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

QString toneText(quint8 low, quint8 high) {
    return toneText(Tone{low, high});
}

std::array<quint8, 2> toneBytes(const QString& text) {
    const Tone t = toneOf(text);
    return {t.low, t.high};
}

QString recordLabel(const Record& record) {
    QString text;
    // Decimal, not hexadecimal: an empty record reads " 255" sixteen times.
    for (quint8 v : record) text += QLatin1Char(' ') + QString::number(v);
    return text;
}

bool scramblerBeyondList(int column, const QString& value) {
    bool ok = false;
    const int code = value.toInt(&ok);
    // The text must be the number's own spelling, so "09" or "+9" does not count, and every other
    // column gives false.
    return column == ColScrambler && ok && code >= 9 && code <= 15 && value == QString::number(code);
}

QStringList choicesFor(int column) {
    switch (column) {
        case ColRxTone:
        case ColTxTone:
            return Tone_table();
        case ColPower:
            return {QStringLiteral("HIGH"), QStringLiteral("LOW")};
        case ColBandwidth:
            return {QStringLiteral("W"), QStringLiteral("N")};
        case ColPttId:
            return {QStringLiteral("OFF"), QStringLiteral("BOT"), QStringLiteral("EOT"),
                    QStringLiteral("BOTH")};
        case ColOptSignal:
            return {QStringLiteral("OFF"), QStringLiteral("DTMF")};
        case ColUnmute:
            return {QStringLiteral("QT"), QStringLiteral("AND"), QStringLiteral("OR")};
        case ColBusyLock:
        case ColCompander:
        case ColEmphasis:
        case ColScanAdd:
            return {QStringLiteral("OFF"), QStringLiteral("ON")};
        case ColScrambler: {
            // Only OFF and 1..8 are offered; codes 9..15 are what scramblerBeyondList accepts.
            QStringList l{QStringLiteral("OFF")};
            for (int i = 1; i <= 8; ++i) l << QString::number(i);
            return l;
        }
        case ColSigCode: {
            QStringList l;
            // Offers 1..15, while applyCell accepts typed codes up to 255.
            for (int i = 1; i <= 15; ++i) l << QString::number(i);
            return l;
        }
        default:
            return {};
    }
}

}  // namespace corvane::channels
