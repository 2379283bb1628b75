/*
 * Encodes a Channel into the radio's 16-byte record and back, and converts frequencies, tones and
 * names between text, integers and bytes. Frequencies stay in whole 10 Hz units: parseFrequency
 * reads decimal digits straight into integers, frequencyBcd and bcdUnits map them to four BCD
 * bytes, and frequencyText prints them back with five decimals. Tones travel as a two-byte word
 * whose high byte tells CTCSS tenths from a DCS table index; unpackChannel passes each tone word
 * through its text and back, so a word naming no tone becomes off. Names have three forms here:
 * the compact codes, the radio's ASCII name record and plain text.
 */
#include "channels/channel_record.h"

#include "core/code_tables.h"

namespace corvane::channels {

namespace {

// frequencyBcd clamps to this, the largest value four BCD bytes hold (999.99999 MHz).
constexpr qint64 kMaxBcd = 99999999;  // eight BCD digits

struct DecimalParts {
    QString whole;
    QString frac;
};

/// The digits before and after the point of a plain decimal number ("446.00625", "12", ".5");
/// nullopt for anything else.
std::optional<DecimalParts> decimalParts(const QString& text) {
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    DecimalParts p{dot < 0 ? text : text.left(dot), dot < 0 ? QString() : text.mid(dot + 1)};
    // Both parts are empty only for "" or "."; "1.2.3" fails below because its fraction "2.3"
    // holds a point, and signs or spaces fail too.
    if (p.whole.isEmpty() && p.frac.isEmpty()) return std::nullopt;
    for (QChar c : p.whole + p.frac)
        if (c.unicode() < '0' || c.unicode() > '9') return std::nullopt;
    return p;
}

/// Tenths of a CTCSS text ("88.5" -> 885), rounded to the nearest tenth; nullopt when the
/// text is not a plain decimal number.
std::optional<int> toneTenths(const QString& text) {
    const auto parts = decimalParts(text);
    // More than five whole digits is refused so that whole.toInt() * 10 stays within int.
    if (!parts || parts->whole.size() > 5) return std::nullopt;
    const QString& whole = parts->whole;
    const QString& frac = parts->frac;
    int tenths = whole.isEmpty() ? 0 : whole.toInt() * 10;
    if (!frac.isEmpty()) tenths += frac.at(0).digitValue();
    // Only the second decimal rounds: "88.46" gives 884 + 1 = 885, while "88.449" gives 884.
    if (frac.size() > 1 && frac.at(1).digitValue() >= 5) ++tenths;
    return tenths;
}

// Values are cut to a byte; callers pass 0..255.
Tone toneWord(int low, int high) { return {quint8(low), quint8(high)}; }

}  // namespace

Channel Channel::entered(qint64 rx) {
    Channel c;
    c.rx = rx;
    // Transmit is set to the receive frequency; every other field keeps the Channel defaults.
    c.tx = rx;
    return c;
}

Record emptyRecord() {
    Record r;
    r.fill(0xFF);
    return r;
}

Record packChannel(const Channel& c) {
    using namespace offsets;
    // Starting from all 0xFF leaves the transmit bytes 0xFF for a receive-only channel, the mark
    // unpackChannel reads as no transmit frequency.
    Record r = emptyRecord();
    frequencyBcd(c.rx, &r[kRx]);
    if (c.tx) frequencyBcd(*c.tx, &r[kTx]);
    r[kRxTone] = c.rxTone.low;
    r[kRxTone + 1] = c.rxTone.high;
    r[kTxTone] = c.txTone.low;
    r[kTxTone + 1] = c.txTone.high;
    // Stored as code - 1: code 1 gives 0 and code 255 gives 254; 0 (none) gives 0xFF.
    r[kSigCode] = c.sigCode >= 1 && c.sigCode <= 255 ? quint8(c.sigCode - 1) : 0xFF;
    r[kSignal] = quint8((c.dtmf ? bits::kDtmf : 0) +
                        (c.unmute == Unmute::And ? bits::kUnmuteAnd : 0) +
                        (c.unmute == Unmute::Or ? bits::kUnmuteOr : 0));
    // The low-power bit plus the scrambler in the high nibble: low power with scrambler 3 gives
    // 0x31.
    r[kPower] = quint8((c.power == Power::Low ? bits::kLowPower : 0) +
                       16 * qBound(0, c.scrambler, 15));
    // PTT-ID's enum value fills bits 0..1: Both (3) with scan add and wide band gives 3 + 0x04 +
    // 0x40 = 0x47.
    r[kFlags] = quint8(int(c.pttId) + (c.scanAdd ? bits::kScanAdd : 0) +
                       (c.busyLock ? bits::kBusyLock : 0) + (c.emphasis ? bits::kEmphasis : 0) +
                       (c.compander ? bits::kCompander : 0) +
                       (c.bandwidth == Bandwidth::Wide ? bits::kWide : 0));
    return r;
}

void unpackChannel(const Record& b, Channel& c) {
    using namespace offsets;
    // bcdUnits, not bcdFrequency, so a damaged receive field still yields a number instead of
    // failing.
    c.rx = bcdUnits(&b[kRx]);
    // What the grid shows is what goes back: a tone word that names no tone is none.
    c.rxTone = toneOf(toneText(toneWord(b[kRxTone], b[kRxTone + 1])));
    // Only the first transmit byte marks receive-only, and a receive-only channel also gets no
    // transmit tone.
    if (b[kTx] == 0xFF) {
        c.tx.reset();
        c.txTone = {};
    } else {
        c.tx = bcdUnits(&b[kTx]);
        c.txTone = toneOf(toneText(toneWord(b[kTxTone], b[kTxTone + 1])));
    }
    // Bytes 0..14 give codes 1..15; every other byte, 0xFF included, reads as none.
    c.sigCode = b[kSigCode] <= 14 ? b[kSigCode] + 1 : 0;
    switch (b[kSignal] & 0x07) {
        case 0: c.dtmf = false; break;
        case 1: c.dtmf = true; break;
        default: break;  // no word for it: as it was
    }
    switch ((b[kSignal] >> 4) & 0x03) {
        case 0: c.unmute = Unmute::Qt; break;
        case 1: c.unmute = Unmute::And; break;
        case 2: c.unmute = Unmute::Or; break;
        default: break;
    }
    c.power = (b[kPower] & bits::kLowPower) ? Power::Low : Power::High;
    // The high nibble gives 0..15, the same range applyCell's clamp allows.
    c.scrambler = b[kPower] >> 4;
    // Only bits 0..1 are taken, so the value is always one of the four PttId values.
    c.pttId = PttId(b[kFlags] & 0x03);
    c.scanAdd = b[kFlags] & bits::kScanAdd;
    c.busyLock = b[kFlags] & bits::kBusyLock;
    c.emphasis = b[kFlags] & bits::kEmphasis;
    c.compander = b[kFlags] & bits::kCompander;
    c.bandwidth = (b[kFlags] & bits::kWide) ? Bandwidth::Wide : Bandwidth::Narrow;
}

QString frequencyText(qint64 units) {
    // Negative values print as "0.00000" rather than with a sign.
    if (units < 0) units = 0;
    return QStringLiteral("%1.%2")
        .arg(units / kUnitsPerMHz)
        .arg(units % kUnitsPerMHz, 5, 10, QLatin1Char('0'));
}

std::optional<qint64> parseFrequency(const QString& text) {
    const auto parts = decimalParts(text);
    // More than five decimals would be finer than 10 Hz and is refused.
    if (!parts || parts->frac.size() > 5) return std::nullopt;
    const QString& whole = parts->whole;
    const QString& frac = parts->frac;
    // Leading zeros are harmless; more than six whole digits is never a radio frequency and
    // would not fit the arithmetic below.
    int first = 0;
    while (first < whole.size() - 1 && whole.at(first) == QLatin1Char('0')) ++first;
    // The loop keeps at least one digit, so "000.5" counts one whole digit; at most six
    // significant whole digits pass.
    if (whole.size() - first > 6) return std::nullopt;
    qint64 units = whole.isEmpty() ? 0 : whole.mid(first).toLongLong() * kUnitsPerMHz;
    qint64 scale = kUnitsPerMHz / 10;
    for (QChar c : frac) {
        // E.g. "446.00625": 446 * 100000 = 44600000, then the decimals weigh 10000, 1000, 100, 10
        // and 1, adding 600 + 20 + 5 for 44600625.
        units += c.digitValue() * scale;
        scale /= 10;
    }
    return units;
}

void frequencyBcd(qint64 units, quint8* out) {
    // Out-of-range values are clamped rather than wrapped, so 1000 MHz and above is written as
    // 999.99999.
    qint64 v = qBound<qint64>(0, units, kMaxBcd);
    for (int i = 0; i < 4; ++i) {
        const int low = int(v % 10);
        v /= 10;
        const int high = int(v % 10);
        v /= 10;
        // Each byte holds two decimal digits, the lower digit in the low nibble: 44600625 gives
        // 0x25 0x06 0x60 0x44.
        out[i] = quint8(high * 16 + low);
    }
}

std::optional<qint64> bcdFrequency(const quint8* bytes) {
    for (int i = 0; i < 4; ++i)
        if ((bytes[i] & 0x0F) > 9 || (bytes[i] >> 4) > 9) return std::nullopt;
    return bcdUnits(bytes);
}

qint64 bcdUnits(const quint8* bytes) {
    qint64 units = 0;
    qint64 weight = 1;
    for (int i = 0; i < 4; ++i) {
        // Weights go 1, 10, 100 and so on per nibble, low nibble first; nibbles above 9 are not
        // rejected.
        units += (bytes[i] & 0x0F) * weight;
        weight *= 10;
        units += (bytes[i] >> 4) * weight;
        weight *= 10;
    }
    return units;
}

QString toneText(const Tone& t) {
    // An erased byte (0xFF) in either half shows as off, as does the all-zero word.
    if (t.isOff() || t.low == 0xFF || t.high == 0xFF) return QStringLiteral("OFF");
    if (t.high != 0) {
        // E.g. low 117 and high 3: 3 * 256 + 117 = 885 tenths, shown as "88.5".
        const int tenths = t.high * 256 + t.low;
        return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    }
    // A DCS byte beyond the table names no tone: shown as none rather than read past the end.
    const int index = t.low + 50;
    return index < kToneCount ? Tone_table().at(index) : QStringLiteral("OFF");
}

Tone toneOf(const QString& typed) {
    const QString text = typed.trimmed();
    const int index = toneIndex(text);
    // A text the tone table places at or past kFirstDcs is a DCS code, stored as its index less 50
    // with high byte 0.
    if (index >= kFirstDcs) return toneWord(index - 50, 0);
    if (text.isEmpty() || text == QLatin1String("OFF")) return {};
    // Anything else is read as a CTCSS number, clamped to 16 bits; a text that is no number gives
    // 0 tenths, which is the off word.
    const int tenths = qBound(0, toneTenths(text).value_or(0), 0xFFFF);
    // 885 tenths gives low 117 and high 3.
    return toneWord(tenths % 256, tenths / 256);
}

NameCodes nameCodes(const QString& name) {
    NameCodes codes;
    codes.fill(0xFF);
    // At most six characters are read; positions past the name stay 0xFF, as do lower-case letters
    // and other characters: "AB?" gives 10 11 36 255 255 255.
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
    // Codes above 37, 255 included, add nothing, so gaps close up rather than leaving spaces.
    for (quint8 code : codes) {
        if (code <= 37) name += Code_to_text(code, 1);  // 38 ("-") is no name character
    }
    return name;
}

Record nameRecord(const QString& typed) {
    // Bytes 6..15 always stay 0xFF.
    Record r = emptyRecord();
    const QString name = typed.trimmed();
    for (int j = 0; j < name.size() && j < kNameLength; ++j) {
        const char16_t c = name.at(j).unicode();
        // Unlike nameCodes, '?' and '+' are not stored; a refused character leaves 0xFF at its own
        // position.
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) r[j] = quint8(c);
    }
    return r;
}

QString nameFromRecord(const quint8* six) {
    // Only byte 0 decides emptiness; otherwise all six bytes go to Code_to_text, 0xFF ones
    // included.
    if (six[0] == 0xFF) return {};
    QString name;
    for (int i = 0; i < kNameLength; ++i) name += Code_to_text(six[i], 2);
    return name;
}

bool isRadioName(const QString& name) {
    // An empty name passes.
    if (name.size() > kNameLength) return false;
    for (QChar c : name)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))) return false;
    return true;
}

}  // namespace corvane::channels
