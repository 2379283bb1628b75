/*
 * Builds the lookup tables the editors show: the tone table, the model/band rows, bilingual
 * signalling texts, and the mapping of character code bytes to text. The tone table is built once,
 * on first use, and is then looked up by index or by exact text. The signalling lists are rebuilt
 * on each call in the requested language.
 */
#include "core/code_tables.h"

#include "core/texts.h"

namespace corvane {

namespace {

// CTCSS tones in tenths of a hertz, in table order, so tone table index i is entry i - 1.
constexpr int kCtcss[50] = {670,  693,  719,  744,  770,  797,  825,  854,  885,  915,
                            948,  974,  1000, 1035, 1072, 1109, 1148, 1188, 1230, 1273,
                            1318, 1365, 1413, 1462, 1514, 1567, 1598, 1622, 1655, 1679,
                            1713, 1738, 1773, 1799, 1835, 1862, 1899, 1928, 1966, 1995,
                            2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541};

// DCS codes as three-digit strings. The list is appended twice, first as normal and then as
// inverted polarity.
constexpr const char* kDcs[105] = {
    "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065", "071",
    "072", "073", "074", "114", "115", "116", "122", "125", "131", "132", "134", "143", "145",
    "152", "155", "156", "162", "165", "172", "174", "205", "212", "223", "225", "226", "243",
    "244", "245", "246", "251", "252", "255", "261", "263", "265", "266", "271", "274", "306",
    "311", "315", "325", "331", "332", "343", "346", "351", "356", "364", "365", "371", "411",
    "412", "413", "423", "431", "432", "445", "446", "452", "454", "455", "462", "464", "465",
    "466", "503", "506", "516", "523", "526", "532", "546", "565", "606", "612", "624", "627",
    "631", "632", "645", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743",
    "754"};

QStringList buildToneTable() {
    QStringList t;
    // Filled in the order 1 + 50 + 105 + 105, which gives the 261 entries of kToneCount.
    t.reserve(kToneCount);
    t << QStringLiteral("OFF");
    // Splits tenths into whole and fractional parts, so 1035 gives "103.5".
    for (int tenths : kCtcss) t << QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    // "023" yields index 51 "D023N" here and index 156 "D023I" in the next loop.
    for (const char* code : kDcs) t << QStringLiteral("D%1N").arg(QLatin1String(code));
    for (const char* code : kDcs) t << QStringLiteral("D%1I").arg(QLatin1String(code));
    return t;
}

constexpr Tr kResp[4] = {{"0.无", "0.None"},
                         {"1.提醒", "1.Alert"},
                         {"2.回复", "2.Transpond"},
                         {"3.提醒并回", "3.Alert+Transpond"}};

constexpr Tr kFunc[9] = {{"0.通话", "0.Open Speak"},     {"1.主叫", "1.Primary Caller ID"},
                         {"2.被叫", "2.Secondary Caller ID"}, {"3.监听", "3.Monitor"},
                         {"4.巡查", "4.Inspection "},    {"5.报警", "5.Emergency"},
                         {"6.遥晕", "6.Stun"},           {"7.遥毙", "7.Kill"},
                         {"8.开机", "8.Revive"}};

}  // namespace

const QStringList& Tone_table() {
    // A function-local static, built on the first call and shared by every later one.
    static const QStringList table = buildToneTable();
    return table;
}

// Index 1 gives kCtcss[0] = 670. OFF, DCS indices and anything out of range give 0.
int ctcssTenths(int index) { return index >= 1 && index <= 50 ? kCtcss[index - 1] : 0; }

// Matches the whole text exactly, so "67" gives -1 while "67.0" gives 1.
int toneIndex(const QString& text) { return Tone_table().indexOf(text); }

const std::array<ModelRow, kModelCount>& Model_table() {
    static constexpr std::array<ModelRow, kModelCount> rows = {{{"ZT40-VHF1", 136, 175},
                                                                {"ZT40-UHF1", 244, 247},
                                                                {"ZT40-UHF2", 350, 391},
                                                                {"ZT40-UHF3", 400, 471},
                                                                {"ZT40-UHF4", 450, 521},
                                                                {"ZT40-FULL", 100, 701},
                                                                {"ZT40-7700", 66, 89}}};
    return rows;
}

QString Code_to_text(int code, int variant) {
    if (variant == 1) {
        if (code >= 0 && code <= 9) return QString(QChar('0' + code));
        // Codes 10..35 map to 'A'..'Z', since 10 + 55 = 65 is 'A'.
        if (code >= 10 && code <= 35) return QString(QChar(code + 55));
        if (code == 36) return QStringLiteral("?");
        if (code == 37) return QStringLiteral("+");
        if (code == 38) return QStringLiteral("-");
        return {};
    }
    if (variant == 2) {
        if (code >= 0 && code <= 9) return QString(QChar('0' + code));
        // Codes 17..37 map to 'A'..'U' (17 + 48 = 65). Codes 10..16 and 38..47 fall through to "".
        if (code >= 17 && code <= 37) return QString(QChar(code + 48));
        // Codes 48..250 are taken as the character itself, so 65 also gives 'A'.
        if (code >= 48 && code <= 250) return QString(QChar(code));
        if (code == 251) return QStringLiteral("+");
        if (code == 253) return QStringLiteral("-");
        // 252, 254 and anything above 254 or below 0 end here.
        return {};
    }
    return {};
}

QStringList Resp_list(bool langChn) {
    QStringList l;
    for (const Tr& t : kResp) l << t.in(langChn);
    return l;
}

QStringList Func_list(bool langChn) {
    QStringList l;
    for (const Tr& t : kFunc) l << t.in(langChn);
    return l;
}

QString companyName(bool langChn) {
    return Tr{"科凡通信", "Corvane Communications"}.in(langChn);
}

}  // namespace corvane
