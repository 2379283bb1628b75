/*
 * Converts between the texts the FM grid and boxes show and the bytes of the radio's 16-byte
 * records. Decimal::parse turns typed text into exact 10 Hz units plus a flag for further non-zero
 * digits; compare, roundedMhz and inFmBand work from that. encodePreset and decodePreset map a
 * preset to eight frequency digits and a name placed by its length. The band limit helpers pack
 * each whole-MHz limit as three digits.
 */
#include "fm/fm_codec.h"

#include <algorithm>

namespace corvane::fm {

namespace {

// Whole MHz beyond this only ever mean "far out of any band"; capping keeps the arithmetic
// exact in 64 bits whatever length of digits is typed.
constexpr qint64 kWholeCap = 1000000000;

constexpr qint64 kFmLow = 8750000;    // 87.5 MHz
constexpr qint64 kFmHigh = 10800000;  // 108 MHz
constexpr qint64 kMaxUnits = 99999999;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

Decimal Decimal::parse(QStringView text) {
    Decimal d;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        d.negative = text[i] == u'-';
        ++i;
    }
    qint64 whole = 0;
    for (; i < n && isDigit(text[i]); ++i)
        whole = std::min(kWholeCap, whole * 10 + (text[i].unicode() - u'0'));
    qint64 fraction = 0;
    int places = 0;
    if (i < n && text[i] == u'.') {
        for (++i; i < n && isDigit(text[i]); ++i) {
            const int digit = text[i].unicode() - u'0';
            // Only five decimals (down to 10 Hz) are kept; a later non-zero digit only sets
            // beyond.
            if (places < 5) {
                fraction = fraction * 10 + digit;
                ++places;
            } else if (digit != 0) {
                d.beyond = true;
            }
        }
    }
    // Pads to five places: "91.5" gives fraction 5 over 1 place, so 50000, and units = 91·100000 +
    // 50000 = 9150000.
    for (; places < 5; ++places) fraction *= 10;
    d.units = whole * kUnitsPerMhz + fraction;
    return d;
}

int Decimal::compare(const Decimal& other) const {
    const qint64 a = negative ? -units : units;
    const qint64 b = other.negative ? -other.units : other.units;
    if (a != b) return a < b ? -1 : 1;
    // Equal to 10 Hz: the digits further on move a value away from zero.
    const int ea = beyond ? (negative ? -1 : 1) : 0;
    const int eb = other.beyond ? (other.negative ? -1 : 1) : 0;
    return ea == eb ? 0 : (ea < eb ? -1 : 1);
}

qint64 Decimal::roundedMhz() const {
    qint64 whole = units / kUnitsPerMhz;
    const qint64 rest = units % kUnitsPerMhz;
    const qint64 half = kUnitsPerMhz / 2;
    // Half to even: 136.5 stays 136, 137.5 becomes 138, and 136.500001 (beyond set) becomes 137.
    if (rest > half || (rest == half && (beyond || whole % 2 == 1))) ++whole;
    return negative ? -whole : whole;
}

QString wholeMhzText(qint64 mhz) { return QString::number(mhz) + QStringLiteral(".00000"); }

QString wholeMhzText(QStringView text) { return wholeMhzText(Decimal::parse(text).roundedMhz()); }

QString frequencyText(qint64 units) {
    units = std::clamp<qint64>(units, 0, kMaxUnits);
    return QStringLiteral("%1.%2")
        .arg(units / kUnitsPerMhz)
        .arg(units % kUnitsPerMhz, 5, 10, QLatin1Char('0'));
}

Digits frequencyDigits(qint64 units) {
    units = std::clamp<qint64>(units, 0, kMaxUnits);
    Digits d{};
    // The last digit is the 10 Hz one: 8750000 gives 0,8,7,5,0,0,0,0.
    for (int i = 7; i >= 0; --i) {
        d[i] = quint8(units % 10);
        units /= 10;
    }
    return d;
}

QString Cov_Freq(const Digits& digits) {
    qint64 units = 0;
    for (quint8 d : digits) units = units * 10 + d;
    return frequencyText(units);
}

bool inFmBand(const Decimal& v) {
    // A negative value is refused unless it is exactly zero, and zero then fails the lower bound
    // anyway.
    if (v.negative && (v.units > 0 || v.beyond)) return false;
    if (v.units < kFmLow) return false;
    // 108.00000 is accepted, but 108.000001 is refused through beyond.
    return v.units < kFmHigh || (v.units == kFmHigh && !v.beyond);
}

int nameStart(int length) {
    switch (length) {
        // Examples: "CITY" fills bytes 10..13, "FM" fills bytes 11..12, and a six-letter name
        // fills bytes 8..13.
        case 6: return 8;
        case 5: return 9;
        case 4:
        case 3: return 10;
        default: return 11;  // 2 and 1
    }
}

bool fitsNameByte(QChar c) {
    // What a read gives back: codes 33 to 127. A space or an accented letter would be
    // written, then dropped when the name is read back.
    return c.unicode() >= 33 && c.unicode() <= 127;
}

Record encodePreset(const Preset& preset) {
    Record r{};
    // Name bytes not used by the name stay 0xFF, which decodePreset skips because it is above 127.
    for (int i = 8; i < kRecordSize; ++i) r[i] = 0xFF;
    const QString freq = preset.freq.trimmed();
    // An empty frequency leaves eight zero digits, which decodePreset reads back as an empty
    // channel because they add up to 0.
    if (freq.isEmpty()) return r;
    const Decimal value = Decimal::parse(freq);
    const Digits digits = frequencyDigits(value.negative ? 0 : value.units);
    std::copy(digits.begin(), digits.end(), r.begin());
    const QString name = preset.name.trimmed().left(kNameMax);
    if (name.isEmpty()) return r;
    int at = nameStart(int(name.size()));
    // A character no name byte can hold is written as '?'.
    for (QChar c : name) r[at++] = fitsNameByte(c) ? quint8(c.unicode()) : quint8('?');
    return r;
}

Preset decodePreset(const quint8* record) {
    int sum = 0;
    Digits digits{};
    for (int i = 0; i < 8; ++i) {
        if (record[i] > 9) return {};
        sum += record[i];
        digits[i] = record[i];
    }
    if (sum == 0) return {};
    Preset p;
    p.freq = Cov_Freq(digits);
    for (int i = 8; i < kRecordSize; ++i)
        if (record[i] >= 33 && record[i] <= 127) p.name += QChar(record[i]);
    return p;
}

std::array<quint8, 12> encodeBandLimits(const std::array<QString, 4>& boxes) {
    std::array<quint8, 12> out{};
    for (int b = 0; b < 4; ++b) {
        // Three digits hold 0..999; a box only holds more before its own check has run.
        const qint64 mhz = std::clamp<qint64>(Decimal::parse(boxes[b]).roundedMhz(), 0, 999);
        // 470 MHz becomes the digits 4, 7, 0.
        out[b * 3] = quint8(mhz / 100);
        out[b * 3 + 1] = quint8(mhz / 10 % 10);
        out[b * 3 + 2] = quint8(mhz % 10);
    }
    return out;
}

std::optional<int> decodeLimit(const quint8* d) {
    if (d[0] > 9 || d[1] > 9 || d[2] > 9) return std::nullopt;
    return d[0] * 100 + d[1] * 10 + d[2];
}

}  // namespace corvane::fm
