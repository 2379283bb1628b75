/*
 * Builds the radio's fixed table of 5-tone frequencies for fifteen standards and moves the
 * Standard tab's per-standard settings into and out of the area image. kTenths holds each tone in
 * tenths of a hertz. buildTable derives from it, once, the display text and the two words the
 * radio plays each tone from, and Std_table hands out those entries. The digit helpers map
 * one-character texts to byte codes 0..15 or 255, and Code_text and Code_store apply them to
 * five-digit code cells. StandardSettings::encode writes the whole table and the settings, while
 * decode takes back only the settings.
 */
#include "signalling/five_tone_standards.h"

namespace corvane::five_tone {

namespace {

// Tones in tenths of a hertz, digits "0" to "F"; 0 where a standard has no tone for a digit.
// Kept as integers so that the words follow from exact arithmetic.
constexpr int kTenths[kStandards][kDigits] = {
    // CCIR1
    {19810, 11240, 11970, 12750, 13580, 14460, 15400, 16400, 17470, 18600, 24000, 9300, 22470, 9910,
     21100, 10550},
    // CCIR2
    {19810, 11240, 11970, 12750, 13580, 14460, 15400, 16400, 17470, 18600, 24000, 9300, 22470, 9910,
     21100, 10550},
    // PCCIR
    {19810, 11240, 11970, 12750, 13580, 14460, 15400, 16400, 17470, 18600, 10500, 9300, 24000, 9910,
     21100, 0},
    // ZVEI1
    {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300, 20000, 22000, 28000, 8100, 9700, 8850,
     26000, 6800},
    // ZVEI2
    {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300, 20000, 22000, 8850, 8100, 7400, 6800,
     9700, 26000},
    // ZVEI3
    {22000, 9700, 10600, 11600, 12700, 14000, 15300, 16700, 18300, 20000, 8850, 0, 0, 0, 24000, 0},
    // PZVEI
    {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300, 20000, 22000, 9700, 8100, 28000, 8850,
     26000, 6800},
    // DZVEI
    {22000, 9700, 10600, 11600, 12700, 14000, 15300, 16700, 18300, 20000, 8250, 7400, 26000, 8850,
     24000, 6800},
    // PDZVEI
    {22000, 9700, 10600, 11600, 12700, 14000, 15300, 16700, 18300, 20000, 8250, 8860, 26000, 8560,
     24000, 0},
    // EEA
    {19810, 11240, 11970, 12750, 13580, 14460, 15400, 16400, 17470, 18600, 10550, 9300, 24000, 9910,
     21100, 22470},
    // EIA
    {6000, 7410, 8820, 10230, 11640, 13050, 14460, 15870, 17280, 18690, 21510, 24330, 20100, 22920,
     4590, 10910},
    // EURO
    {9798, 9031, 8325, 7674, 7074, 6520, 6010, 5540, 5107, 4708, 0, 0, 0, 0, 10629, 0},
    // CCITT
    {4000, 6970, 7700, 8520, 9410, 12090, 13350, 14770, 16330, 18000, 19000, 20000, 21000, 22000,
     23000, 0},
    // NATEL
    {16330, 6310, 6970, 7700, 8520, 9410, 10400, 12090, 13360, 14770, 19950, 5710, 22050, 24370,
     18050, 26940},
    // MODAT
    {6575, 7875, 9375, 10875, 12375, 13875, 15375, 16875, 18375, 19875, 0, 0, 0, 0, 4875, 0},
};

// 2 304 000 ÷ f with f in tenths of a hertz.
constexpr qint64 kPeriodNumerator = 23040000;

using Table = std::array<std::array<StdEntry, kDigits>, kTableRows>;

// Only rows 0..14 are filled from kTenths. Example for CCIR1 digit "0", f = 19810: text "1981.0",
// freqWord 1981, periodWord 1163; a digit with f = 0 gets text "0.0" and both words 0.
Table buildTable() {
    Table t{};
    for (int s = 0; s < kStandards; ++s) {
        for (int d = 0; d < kDigits; ++d) {
            const int f = kTenths[s][d];
            StdEntry& e = t[s][d];
            e.tenths = f;
            e.text = QStringLiteral("%1.%2").arg(f / 10).arg(f % 10);
            e.freqWord = frequencyWord(f);
            e.periodWord = periodWord(f);
        }
    }
    return t;  // row 15 stays all zero with empty texts
}

}  // namespace

const QStringList& standardNames() {
    static const QStringList names{"CCIR1", "CCIR2", "PCCIR", "ZVEI1",  "ZVEI2",
                                   "ZVEI3", "PZVEI", "DZVEI", "PDZVEI", "EEA",
                                   "EIA",   "EURO",  "CCITT", "NATEL",  "MODAT"};
    return names;
}

// Whole hertz by truncating division: 9798 (EURO digit "0") gives 979, and zero or a negative
// value gives 0, the word of a digit without a tone.
quint16 frequencyWord(int tenths) {
    return tenths > 0 ? quint16(tenths / 10) : 0;
}

quint16 periodWord(int tenths) {
    if (tenths <= 0) return 0;
    // Rounded up, minus one: the largest whole number strictly below the quotient, so an
    // exact quotient (2400 Hz gives 960) loses one.
    const qint64 up = (kPeriodNumerator + tenths - 1) / tenths;
    return quint16(up - 1);
}

// The table is a function-local static, built on the first call and shared afterwards, so the
// returned reference stays valid; row 15 is in range and gives all-zero entries.
const StdEntry& Std_table(int s, int d) {
    static const Table table = buildTable();
    static const StdEntry empty{};
    if (s < 0 || s >= kTableRows || d < 0 || d >= kDigits) return empty;
    return table[s][d];
}

quint8 Std_index(const QString& text) {
    const int i = standardNames().indexOf(text.trimmed());
    return i < 0 ? kNone : quint8(i);
}

QString Std_name(int index) {
    return index >= 0 && index < kStandards ? standardNames().at(index) : QString();
}

quint8 Digit_code(const QString& text) {
    if (text.size() != 1) return kNone;
    const QChar c = text.at(0);
    if (c >= u'0' && c <= u'9') return quint8(c.unicode() - u'0');
    if (c >= u'A' && c <= u'F') return quint8(c.unicode() - u'A' + 10);
    return kNone;
}

// Inverse of Digit_code for 0..15, so a 255 byte shows as one space.
QString Digit_char(int code) {
    if (code >= 0 && code <= 9) return QString(QChar(u'0' + code));
    if (code >= 10 && code <= 15) return QString(QChar(u'A' + code - 10));
    return QStringLiteral(" ");
}

// A code of five 0xFF bytes reads back as five spaces, and "12A" stored by Code_store reads back
// as "12A  ".
QString Code_text(const MemoryImage& area, int row, int first) {
    QString text;
    for (int i = 0; i < 5; ++i) text += Digit_char(area.at(row, first + i));
    return text;
}

void Code_store(const QString& text, MemoryImage& area, int row, int first) {
    // leftJustified with truncation both pads and cuts: "12A" becomes "12A  " (codes 1, 2, 10,
    // 255, 255) and "1234567" becomes "12345"; a lower-case or other stray character stores 255
    // just like a space.
    const QString padded = text.trimmed().leftJustified(5, u' ', true);
    for (int i = 0; i < 5; ++i) area.set(row, first + i, Digit_code(padded.mid(i, 1)));
}

QStringList Std_show(int standard) {
    QStringList texts;
    // For standard 15, or any index outside 0..15, every text is empty.
    for (int d = 0; d < kDigits; ++d) texts << Std_table(standard, d).text.trimmed();
    return texts;
}

// Nineteen entries.
QStringList durationList() {
    QStringList l;
    for (int ms = 20; ms <= 200; ms += 10) l << QString::number(ms);
    return l;
}

QStringList digitList() {
    QStringList l;
    for (int c = 0; c < kDigits; ++c) l << Digit_char(c);
    return l;
}

// Durations follow index order, e.g. CCIR1 "100", EEA "40", EIA "30"; every standard gets group
// tone "A" and repeat tone "E".
void StandardSettings::setDefaults() {
    static constexpr const char* kDurations[kStandards] = {
        "100", "70", "70", "70", "70", "70", "70", "70", "70", "40", "30", "100", "70", "70", "40"};
    for (int s = 0; s < kStandards; ++s) {
        cells[s][kDuration] = QString::fromLatin1(kDurations[s]);
        cells[s][kGroup] = QStringLiteral("A");
        cells[s][kRepeat] = QStringLiteral("E");
    }
}

void StandardSettings::encode(MemoryImage& area) const {
    // The table is written on every write, whatever the grid shows; the radio plays its
    // tones from these words.
    for (int s = 0; s < kTableRows; ++s) {
        for (int d = 0; d < kDigits; ++d) {
            const StdEntry& e = Std_table(s, d);
            // Four 256-byte sections: frequency-word low bytes at 0x2000, high bytes at 0x2100,
            // period-word low bytes at 0x2200, high bytes at 0x2300; digit d of standard s sits at
            // section + 16 × s + d, and row 15 of each section gets zeros.
            area.set(areaRow(0x2000) + s, d, e.freqWord & 0xFF);
            area.set(areaRow(0x2100) + s, d, e.freqWord >> 8);
            area.set(areaRow(0x2200) + s, d, e.periodWord & 0xFF);
            area.set(areaRow(0x2300) + s, d, e.periodWord >> 8);
        }
    }
    for (int s = 0; s < kStandards; ++s) {
        // Standard s uses row 64 + s (address 0x2400 + 16 × s), bytes 0 to 2 only; the other bytes
        // of those rows keep what the image held.
        const int row = areaRow(0x2400) + s;
        bool numeric = false;
        const int ms = cells[s][kDuration].trimmed().toInt(&numeric);
        // Stored in tens of milliseconds, cut down and clamped to a byte: "70" stores 7, "105"
        // stores 10, and a text that is not a number stores 0.
        area.set(row, 0, numeric ? qBound(0, ms / 10, 255) : 0);
        area.set(row, 1, Digit_code(cells[s][kGroup].trimmed()));
        area.set(row, 2, Digit_code(cells[s][kRepeat].trimmed()));
    }
}

void StandardSettings::decode(const MemoryImage& area) {
    for (int s = 0; s < kStandards; ++s) {
        const int row = areaRow(0x2400) + s;
        // Scales back by ten, so 7 shows "70", but an unwritten 0xFF byte shows "2550", which
        // durationList does not offer; a group or repeat byte above 15 shows as one space.
        cells[s][kDuration] = QString::number(area.at(row, 0) * 10);
        cells[s][kGroup] = Digit_char(area.at(row, 1));
        cells[s][kRepeat] = Digit_char(area.at(row, 2));
    }
}

}  // namespace corvane::five_tone
