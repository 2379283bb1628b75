/*
 * Converts between a channel table's text cells and the radio's fixed byte records. encodeRecord
 * and decodeRecord map one row to one record and back: frequencies as packed BCD digit pairs,
 * tones as two bytes, and options as bit fields. The helpers parse and format the cell texts those
 * two rely on. Name characters use two byte forms: nameCodes and nameFromCodes work with small
 * character codes, while nameRecord stores the characters themselves. choicesFor lists the texts a
 * column accepts.
 */
#include "channels/channel_codec.h"

#include "core/code_tables.h"

namespace corvane::channels {

namespace {

// The largest value the four BCD bytes can hold; frequencyBcd clamps to it.
constexpr qint64 kMaxBcd = 99999999;  // eight BCD digits

bool isOn(const QString& text) {
    return text == QLatin1String("ON");
}

QString onOff(bool on) {
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

/// A plain whole number of a cell ("12"); nullopt otherwise.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    // The first-character check refuses "-3", "+3" and " 3", which toInt would otherwise accept.
    // An empty text also fails.
    if (!ok || text.isEmpty() || !text.at(0).isDigit()) return std::nullopt;
    return v;
}

/// Tenths of a CTCSS text ("88.5" -> 885), rounded to the nearest tenth; nullopt when the
/// text is not a plain decimal number.
std::optional<int> toneTenths(const QString& text) {
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? text : text.left(dot);
    const QString frac = dot < 0 ? QString() : text.mid(dot + 1);
    if (whole.isEmpty() && frac.isEmpty()) return std::nullopt;
    // More than five whole digits could overflow the int arithmetic below.
    if (whole.size() > 5) return std::nullopt;
    for (QChar c : whole + frac)
        if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
    int tenths = whole.isEmpty() ? 0 : whole.toInt() * 10;
    if (!frac.isEmpty()) tenths += frac.at(0).digitValue();
    // Only the second fractional digit rounds: "88.56" gives 880 + 5 + 1 = 886, and further digits
    // are ignored.
    if (frac.size() > 1 && frac.at(1).digitValue() >= 5) ++tenths;
    return tenths;
}

}  // namespace

// Pads the fraction to five digits, so a fraction of 625 units prints as ".00625". A negative
// value prints as zero.
QString frequencyText(qint64 units) {
    if (units < 0) units = 0;
    return QStringLiteral("%1.%2")
        .arg(units / kUnitsPerMHz)
        .arg(units % kUnitsPerMHz, 5, 10, QLatin1Char('0'));
}

std::optional<qint64> parseFrequency(const QString& text) {
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? text : text.left(dot);
    const QString frac = dot < 0 ? QString() : text.mid(dot + 1);
    if (whole.isEmpty() && frac.isEmpty()) return std::nullopt;
    // At most five fractional digits, matching the five digits frequencyText writes.
    if (frac.size() > 5) return std::nullopt;
    for (QChar c : whole + frac)
        if (c.unicode() < '0' || c.unicode() > '9') return std::nullopt;
    // Leading zeros are harmless; more than six whole digits is never a radio frequency and
    // would not fit the arithmetic below.
    int first = 0;
    while (first < whole.size() - 1 && whole.at(first) == QLatin1Char('0')) ++first;
    if (whole.size() - first > 6) return std::nullopt;
    // Each fractional digit is weighted a tenth of the one before it, starting at a tenth of a
    // MHz.
    qint64 units = whole.isEmpty() ? 0 : whole.mid(first).toLongLong() * kUnitsPerMHz;
    qint64 scale = kUnitsPerMHz / 10;
    for (QChar c : frac) {
        units += c.digitValue() * scale;
        scale /= 10;
    }
    return units;
}

// Writes the lowest digit pair first: 44600625 gives bytes 25 06 60 44, each with the higher digit
// in the high nibble.
void frequencyBcd(qint64 units, quint8* out) {
    qint64 v = qBound<qint64>(0, units, kMaxBcd);
    for (int i = 0; i < 4; ++i) {
        const int low = int(v % 10);
        v /= 10;
        const int high = int(v % 10);
        v /= 10;
        out[i] = quint8(high * 16 + low);
    }
}

// The inverse of frequencyBcd. Any nibble above 9 makes the whole value invalid.
std::optional<qint64> bcdFrequency(const quint8* bytes) {
    qint64 units = 0;
    qint64 weight = 1;
    for (int i = 0; i < 4; ++i) {
        const int low = bytes[i] & 0x0F, high = bytes[i] >> 4;
        if (low > 9 || high > 9) return std::nullopt;
        units += (low + 10 * high) * weight;
        weight *= 100;
    }
    return units;
}

// Allows only ASCII digits and capital letters, up to kNameLength of them. An empty name passes.
bool isRadioName(const QString& name) {
    if (name.size() > kNameLength) return false;
    for (QChar c : name)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))) return false;
    return true;
}

QString Cov_Freq(quint8 b0, quint8 b1, quint8 b2, quint8 b3) {
    // Each nibble weighs its decimal place, as the radio's digits do; a nibble above 9 in
    // a damaged record simply counts ten or more of that place.
    const quint8 bytes[4] = {b0, b1, b2, b3};
    qint64 units = 0;
    qint64 weight = 1;
    for (quint8 b : bytes) {
        units += (b & 0x0F) * weight;
        weight *= 10;
        units += (b >> 4) * weight;
        weight *= 10;
    }
    return frequencyText(units);
}

// Two uppercase hex digits and a trailing space, from the low byte only: 427 gives "AB ".
QString Cov_i2b(int value) {
    return QStringLiteral("%1 ").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

QString toneText(quint8 low, quint8 high) {
    // Both bytes zero, or either byte 0xFF, mean no tone.
    if ((low == 0 && high == 0) || low == 0xFF || high == 0xFF) return QStringLiteral("OFF");
    // A nonzero high byte means a CTCSS tone in tenths: low 0x75 and high 0x03 make 885, shown as
    // "88.5".
    if (high != 0) {
        const int tenths = high * 256 + low;
        return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    }
    // A DCS byte beyond the table names no tone: shown as none rather than read past the end.
    const int index = low + 50;
    return index < kToneCount ? Tone_table().at(index) : QStringLiteral("OFF");
}

// The inverse of toneText. An index at or past kFirstDcs is stored as that index less 50 with a
// zero high byte. Any other text is taken as tenths: "88.5" gives {117, 3}. A text that does not
// parse counts as zero, which means no tone.
std::array<quint8, 2> toneBytes(const QString& typed) {
    const QString text = typed.trimmed();
    const int index = toneIndex(text);
    if (index >= kFirstDcs) return {quint8(index - 50), 0};
    if (text.isEmpty() || text == QLatin1String("OFF")) return {0, 0};
    const int tenths = qBound(0, toneTenths(text).value_or(0), 0xFFFF);
    return {quint8(tenths % 256), quint8(tenths / 256)};
}

Record encodeRecord(const RowTexts& row) {
    Record r;
    // An all-0xFF record is an empty channel; decodeRecord recognizes it by its first byte.
    r.fill(0xFF);
    const auto t = [&](int c) { return row[c].trimmed(); };
    if (t(ColRxFreq).isEmpty()) return r;

    // A cell holds a frequency text only through the entry rules and the decoder, which
    // both write the canonical form.
    frequencyBcd(parseFrequency(t(ColRxFreq)).value_or(0), &r[0]);
    // An empty TX cell leaves bytes 4 to 7 at 0xFF, which decodeRecord reads as no transmit
    // frequency or tone.
    if (!t(ColTxFreq).isEmpty()) frequencyBcd(parseFrequency(t(ColTxFreq)).value_or(0), &r[4]);

    const auto rx = toneBytes(t(ColRxTone));
    r[8] = rx[0];
    r[9] = rx[1];
    const auto tx = toneBytes(t(ColTxTone));
    r[10] = tx[0];
    r[11] = tx[1];

    const auto code = wholeNumber(t(ColSigCode));
    // Stored one less than the cell. Missing or out-of-range codes store 0xFF.
    r[12] = code && *code >= 1 && *code <= 255 ? quint8(*code - 1) : 0xFF;

    r[13] = quint8((t(ColOptSignal) == QLatin1String("DTMF") ? 1 : 0) +
                   (t(ColUnmute) == QLatin1String("AND") ? 0x10 : 0) +
                   (t(ColUnmute) == QLatin1String("OR") ? 0x20 : 0));

    const int scrambler = qBound(0, wholeNumber(t(ColScrambler)).value_or(0), 15);
    // Any power text other than HIGH sets bit 0 (low power). The scrambler sits in the high
    // nibble: LOW with scrambler 3 gives 0x31.
    r[14] = quint8((t(ColPower) == QLatin1String("HIGH") ? 0 : 1) + 16 * scrambler);

    const QString ptt = t(ColPttId);
    const int pttBits = ptt == QLatin1String("BOT")    ? 1
                        : ptt == QLatin1String("EOT")  ? 2
                        : ptt == QLatin1String("BOTH") ? 3
                                                       : 0;
    // Bits 0 and 1 hold the PTT ID. The bits above them are, in order, scan add, busy lock,
    // emphasis, compander and wide bandwidth.
    r[15] = quint8(pttBits + (isOn(t(ColScanAdd)) ? 4 : 0) + (isOn(t(ColBusyLock)) ? 8 : 0) +
                   (isOn(t(ColEmphasis)) ? 16 : 0) + (isOn(t(ColCompander)) ? 32 : 0) +
                   (t(ColBandwidth) == QLatin1String("W") ? 64 : 0));
    return r;
}

void decodeRecord(const Record& b, RowTexts& row) {
    if (b[0] == 0xFF) {
        // The whole row is cleared, the name column included.
        for (int c = ColRxFreq; c <= ColName; ++c) row[c].clear();
        return;
    }
    row[ColRxFreq] = Cov_Freq(b[0], b[1], b[2], b[3]);
    row[ColRxTone] = toneText(b[8], b[9]);
    if (b[4] == 0xFF) {
        row[ColTxFreq].clear();
        row[ColTxTone].clear();
    } else {
        row[ColTxFreq] = Cov_Freq(b[4], b[5], b[6], b[7]);
        row[ColTxTone] = toneText(b[10], b[11]);
    }
    row[ColSigCode] = b[12] <= 14 ? QString::number(b[12] + 1) : QString();

    switch (b[13] & 0x07) {
        case 0:
            row[ColOptSignal] = QStringLiteral("OFF");
            break;
        case 1:
            row[ColOptSignal] = QStringLiteral("DTMF");
            break;
        default:
            break;
    }
    switch ((b[13] >> 4) & 0x03) {
        case 0:
            row[ColUnmute] = QStringLiteral("QT");
            break;
        case 1:
            row[ColUnmute] = QStringLiteral("AND");
            break;
        case 2:
            row[ColUnmute] = QStringLiteral("OR");
            break;
        default:
            break;
    }

    row[ColPower] = (b[14] & 0x01) ? QStringLiteral("LOW") : QStringLiteral("HIGH");
    row[ColScrambler] = (b[14] >> 4) ? QString::number(b[14] >> 4) : QStringLiteral("OFF");

    static const char* const ptt[4] = {"OFF", "BOT", "EOT", "BOTH"};
    row[ColPttId] = QLatin1String(ptt[b[15] & 0x03]);
    row[ColScanAdd] = onOff(b[15] & 0x04);
    row[ColBusyLock] = onOff(b[15] & 0x08);
    row[ColEmphasis] = onOff(b[15] & 0x10);
    row[ColCompander] = onOff(b[15] & 0x20);
    row[ColBandwidth] = (b[15] & 0x40) ? QStringLiteral("W") : QStringLiteral("N");
}

// Digits map to 0 to 9, letters to 10 to 35, '?' to 36 and '+' to 37: "A1" gives 10, 1, then 0xFF.
// Any other character, and every unused position, stays 0xFF.
NameCodes nameCodes(const QString& name) {
    NameCodes codes;
    codes.fill(0xFF);
    for (int j = 0; j < name.size() && j < kNameLength; ++j) {
        const char16_t c = name.at(j).unicode();
        if (c >= u'0' && c <= u'9')
            codes[j] = quint8(c - u'0');
        else if (c >= u'A' && c <= u'Z')
            codes[j] = quint8(c - u'A' + 10);
        else if (c == u'?')
            codes[j] = 36;
        else if (c == u'+')
            codes[j] = 37;
    }
    return codes;
}

QString nameFromCodes(const NameCodes& codes) {
    QString name;
    for (quint8 code : codes) {
        // Skips 0xFF and any other code above 37, so the name ends up shorter rather than padded.
        if (code <= 37) name += Code_to_text(code, 1);  // 38 ("-") is no name character
    }
    return name;
}

// Stores each letter or digit as its own character code, at its own position. Any other character
// leaves 0xFF there and does not shift the characters after it.
Record nameRecord(const QString& typed) {
    Record r;
    r.fill(0xFF);
    const QString name = typed.trimmed();
    for (int j = 0; j < name.size() && j < kNameLength; ++j) {
        const char16_t c = name.at(j).unicode();
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) r[j] = quint8(c);
    }
    return r;
}

QString nameFromRecord(const quint8* six) {
    // A first byte of 0xFF means the record holds no name.
    if (six[0] == 0xFF) return {};
    QString name;
    for (int i = 0; i < kNameLength; ++i) name += Code_to_text(six[i], 2);
    return name;
}

// Each byte in decimal with a leading space, as in " 255 255".
QString recordLabel(const Record& record) {
    QString text;
    for (quint8 v : record) text += QLatin1Char(' ') + QString::number(v);
    return text;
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
            QStringList l{QStringLiteral("OFF")};
            for (int i = 1; i <= 8; ++i) l << QString::number(i);
            return l;
        }
        case ColSigCode: {
            QStringList l;
            for (int i = 1; i <= 15; ++i) l << QString::number(i);
            return l;
        }
        default:
            // Any other column gets an empty list.
            return {};
    }
}

}  // namespace corvane::channels
