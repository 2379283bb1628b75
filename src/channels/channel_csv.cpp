#include "channels/channel_csv.h"

#include <QHash>
#include <QStringList>
#include <QRegularExpression>
#include <map>
#include <variant>

#include "channels/channel_grid.h"
#include "channels/channel_sheet.h"
#include "core/code_tables.h"

namespace corvane::channels {

const char* const kCsvHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

namespace {

/// Comment keys of the settings without a column of their own, with their grid columns.
struct CommentKey {
    const char* key;
    int column;
};
constexpr CommentKey kCommentKeys[] = {
    {"pttid", ColPttId},         {"busylock", ColBusyLock}, {"compander", ColCompander},
    {"emphasis", ColEmphasis},   {"scrambler", ColScrambler}, {"sigcode", ColSigCode},
    {"optsignal", ColOptSignal}, {"unmute", ColUnmute},
};

/// The "channels=N" comment that keeps a channel total past the last channel in use.
constexpr const char* kTotalComment = "# channels=";

/// Values the common tools write in the tone columns a channel does not use.
constexpr const char* kIdleCtcss = "88.5";
constexpr const char* kIdleDcs = "023";

// --- Tones ------------------------------------------------------------------------------

/// One side of a channel's tone: none, a CTCSS tone or a DCS code with its polarity.
struct CsvTone {
    enum Kind { None, Ctcss, Dcs } kind = None;
    QString value;      ///< "88.5" or "023"
    QChar polarity = 'N';  ///< 'N' normal or 'R' reversed, for DCS

    static CsvTone fromCell(const QString& cell) {
        const QString t = cell.trimmed();
        if (t.isEmpty() || t == QLatin1String("OFF")) return {};
        if (t.size() == 5 && t.startsWith(QLatin1Char('D')))
            return {Dcs, t.mid(1, 3), t.at(4) == QLatin1Char('I') ? QChar('R') : QChar('N')};
        return {Ctcss, t};
    }
    QString cell() const {
        switch (kind) {
            case Ctcss:
                return value;
            case Dcs:
                return QStringLiteral("D%1%2").arg(value, polarity == QLatin1Char('R') ? "I" : "N");
            default:
                return QStringLiteral("OFF");
        }
    }
    bool operator==(const CsvTone& o) const {
        return kind == o.kind && value == o.value && polarity == o.polarity;
    }
};

/// A CTCSS text of a CSV in the grid's form ("88.50" -> "88.5"); nullopt when it is none of
/// the tones the grid offers.
std::optional<QString> ctcssCell(const QString& text) {
    bool ok = false;
    const double hz = text.trimmed().toDouble(&ok);
    if (!ok || hz < 25.6 || hz > 6553.5) return std::nullopt;
    const int tenths = int(hz * 10 + 0.5);
    const QString cell = QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    const int index = toneIndex(cell);
    if (index < 1 || index >= kFirstDcs) return std::nullopt;
    return cell;
}

/// A DCS code of a CSV as its three digits ("23" -> "023"); nullopt when the radio's table
/// has no such code.
std::optional<QString> dcsCode(const QString& text) {
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    if (!ok || code < 0) return std::nullopt;
    const QString digits = QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
    if (toneIndex(QStringLiteral("D%1N").arg(digits)) < 0) return std::nullopt;
    return digits;
}

// --- Frequencies ------------------------------------------------------------------------

/// MHz with six decimals, from 10 Hz units.
QString mhz(qint64 units) {
    return QStringLiteral("%1.%2")
        .arg(units / kUnitsPerMHz)
        .arg((units % kUnitsPerMHz) * 10, 6, 10, QLatin1Char('0'));
}

/// A frequency or offset in MHz in 10 Hz units. Decimals past the radio's 10 Hz step must
/// be zeros.
std::optional<qint64> csvMHz(const QString& text) {
    QString t = text.trimmed();
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        while (t.size() - dot - 1 > 5 && t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    if (t.isEmpty()) return std::nullopt;
    return parseFrequency(t);
}

// --- CSV text ---------------------------------------------------------------------------

QString quoted(const QString& field) {
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    QString q = field;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

/// One record of a CSV with the line it starts on.
struct CsvRecord {
    int line = 0;
    QStringList fields;
    bool unterminated = false;  ///< a quoted field runs to the end of the file
};

/// Splits CSV text into records: quoted fields may hold commas, quotes ("") and line ends;
/// blank lines and lines starting with "#" are left out.
QList<CsvRecord> splitRecords(const QString& text, QStringList* comments) {
    QList<CsvRecord> records;
    CsvRecord current;
    QString field;
    bool inQuotes = false, atFieldStart = true, recordStarted = false;
    int line = 1;
    const auto endRecord = [&] {
        if (recordStarted) {
            current.fields << field;
            const bool blank = current.fields.size() == 1 && current.fields[0].trimmed().isEmpty();
            if (!blank) records << current;
        }
        current = CsvRecord{};
        field.clear();
        atFieldStart = true;
        recordStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!recordStarted) {
            recordStarted = true;
            current.line = line;
            if (c == QLatin1Char('#')) {  // a comment runs to the end of its line
                const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
                const qsizetype stop = end < 0 ? text.size() : end;
                if (comments) comments->append(text.mid(i, stop - i).trimmed());
                i = stop;
                ++line;
                recordStarted = false;
                continue;
            }
        }
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == QLatin1Char('\n')) ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && atFieldStart) {
            inQuotes = true;
            atFieldStart = false;
        } else if (c == QLatin1Char(',')) {
            current.fields << field;
            field.clear();
            atFieldStart = true;
        } else if (c == QLatin1Char('\n')) {
            endRecord();
            ++line;
        } else if (c == QLatin1Char('\r')) {
            // line ends of either kind
        } else {
            field += c;
            atFieldStart = false;
        }
    }
    current.unterminated = inQuotes;
    endRecord();
    return records;
}

// --- Import of one row ------------------------------------------------------------------

/// Why a row cannot be used, in both languages.
struct RowError {
    QString chn;
    QString eng;
};

/// The columns of the header that this program reads, by name.
class Columns {
public:
    explicit Columns(const QStringList& header) {
        for (qsizetype i = 0; i < header.size(); ++i) index_.insert(header[i].trimmed(), i);
    }
    bool has(const char* name) const { return index_.contains(QLatin1String(name)); }
    /// The field of the record under that column, trimmed; `fallback` when the file has no
    /// such column.
    QString get(const CsvRecord& r, const char* name, const QString& fallback = {}) const {
        const auto it = index_.constFind(QLatin1String(name));
        if (it == index_.constEnd()) return fallback;
        return r.fields.value(*it).trimmed();
    }

private:
    QHash<QString, qsizetype> index_;
};

/// A name as the channel file can hold it: upper case, letters, digits, "?" and "+", six at
/// most.
QString radioName(const QString& text) {
    QString out;
    for (QChar c : text.toUpper()) {
        const char16_t u = c.unicode();
        const bool fits = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || u == '?' || u == '+';
        if (fits && out.size() < kNameLength) out += c;
    }
    return out;
}

/// Power of a CSV in the grid's words: watts ("5.0W", "4"), or the words High and Low.
std::optional<QString> powerCell(const QString& text) {
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty() || t == QLatin1String("HIGH")) return QStringLiteral("HIGH");
    if (t == QLatin1String("LOW")) return QStringLiteral("LOW");
    QString number = t;
    if (number.endsWith(QLatin1Char('W'))) number.chop(1);
    bool ok = false;
    const double watts = number.trimmed().toDouble(&ok);
    if (!ok || watts < 0) return std::nullopt;
    return watts >= 2.5 ? QStringLiteral("HIGH") : QStringLiteral("LOW");
}

RowError rowError(const char* chn, const char* eng) {
    return {QString::fromUtf8(chn), QString::fromUtf8(eng)};
}

/// A reason that quotes the cell it is about; an empty cell shows as "".
RowError rowError(const char* chn, const char* eng, const QString& value) {
    const QString shown = value.isEmpty() ? QStringLiteral("\"\"") : value;
    return {QString::fromUtf8(chn).arg(shown), QString::fromUtf8(eng).arg(shown)};
}

/// The transmit and receive tones of a row; or why they cannot be used.
std::variant<std::pair<CsvTone, CsvTone>, RowError> rowTones(const Columns& cols, const CsvRecord& r) {
    const QString mode = cols.get(r, "Tone");
    // A file with only one of the two tone columns uses it for both, as the common tool's
    // reader does.
    const QString rTone = cols.get(r, "rToneFreq", cols.get(r, "cToneFreq", kIdleCtcss));
    const QString cTone = cols.get(r, "cToneFreq", rTone);
    const QString dtcs = cols.get(r, "DtcsCode", kIdleDcs);
    const QString rxDtcs = cols.get(r, "RxDtcsCode", dtcs);
    QString polarity = cols.get(r, "DtcsPolarity", QStringLiteral("NN")).toUpper();
    if (polarity.isEmpty()) polarity = QStringLiteral("NN");

    const auto ctcss = [](const QString& v) -> std::optional<CsvTone> {
        if (auto cell = ctcssCell(v)) return CsvTone{CsvTone::Ctcss, *cell};
        return std::nullopt;
    };
    const auto dcs = [](const QString& v, QChar pol) -> std::optional<CsvTone> {
        if (auto code = dcsCode(v)) return CsvTone{CsvTone::Dcs, *code, pol};
        return std::nullopt;
    };
    const auto badCtcss = [](const QString& v) {
        return rowError("CTCSS 频率 %1 无法使用", "CTCSS tone %1 cannot be used", v);
    };
    const auto badDcs = [](const QString& v) {
        return rowError("DCS 码 %1 无法使用", "DCS code %1 cannot be used", v);
    };
    if (polarity.size() != 2 || !QStringLiteral("NR").contains(polarity.at(0)) ||
        !QStringLiteral("NR").contains(polarity.at(1)))
        return rowError("DCS 极性 %1 无法使用", "DCS polarity %1 cannot be used", polarity);

    if (mode.isEmpty()) return std::pair{CsvTone{}, CsvTone{}};
    if (mode == QLatin1String("Tone")) {
        if (auto t = ctcss(rTone)) return std::pair{*t, CsvTone{}};
        return badCtcss(rTone);
    }
    // Reverse squelch (TSQL-R, DTCS-R: muted while the tone is heard) is no setting of this
    // radio: read as plain or inverted squelch it would do the opposite of what it says.
    if (mode == QLatin1String("TSQL-R") || mode == QLatin1String("DTCS-R"))
        return rowError("不支持反向静噪方式 %1", "reverse squelch mode %1 is not supported", mode);
    if (mode == QLatin1String("TSQL")) {
        if (auto t = ctcss(cTone)) return std::pair{*t, *t};
        return badCtcss(cTone);
    }
    if (mode == QLatin1String("DTCS")) {
        const auto tx = dcs(dtcs, polarity.at(0));
        const auto rx = dcs(dtcs, polarity.at(1));
        if (tx && rx) return std::pair{*tx, *rx};
        return badDcs(dtcs);
    }
    if (mode != QLatin1String("Cross"))
        return rowError("不认识的亚音方式 %1", "unknown tone mode %1", mode);

    const QString cross = cols.get(r, "CrossMode", QStringLiteral("Tone->Tone"));
    const qsizetype arrow = cross.indexOf(QLatin1String("->"));
    const QString txKind = arrow < 0 ? QString() : cross.left(arrow);
    const QString rxKind = arrow < 0 ? QString() : cross.mid(arrow + 2);
    const auto side = [&](const QString& kind, const QString& toneValue, const QString& dcsValue,
                          QChar pol) -> std::variant<CsvTone, RowError> {
        if (kind.isEmpty()) return CsvTone{};
        if (kind == QLatin1String("Tone")) {
            if (auto t = ctcss(toneValue)) return *t;
            return badCtcss(toneValue);
        }
        if (auto t = dcs(dcsValue, pol)) return *t;
        return badDcs(dcsValue);
    };
    const bool known = arrow >= 0 && (txKind.isEmpty() || txKind == QLatin1String("Tone") ||
                                      txKind == QLatin1String("DTCS")) &&
                       (rxKind.isEmpty() || rxKind == QLatin1String("Tone") ||
                        rxKind == QLatin1String("DTCS")) &&
                       !(txKind.isEmpty() && rxKind.isEmpty());
    if (!known) return rowError("不认识的交叉方式 %1", "unknown cross mode %1", cross);
    const auto tx = side(txKind, rTone, dtcs, polarity.at(0));
    if (const auto* e = std::get_if<RowError>(&tx)) return *e;
    const auto rx = side(rxKind, cTone, rxDtcs, polarity.at(1));
    if (const auto* e = std::get_if<RowError>(&rx)) return *e;
    return std::pair{std::get<CsvTone>(tx), std::get<CsvTone>(rx)};
}

/// A CSV tone in the record's word.
Tone toneWord(const CsvTone& t) {
    return toneOf(t.cell());
}

/// The channel of a CSV row; or why it cannot be used.
std::variant<Channel, RowError> importRow(const Columns& cols, const CsvRecord& r,
                                          const ChannelSheet& sheet) {
    const QString freqText = cols.get(r, "Frequency");
    const auto rx = csvMHz(freqText);
    if (!rx) return rowError("频率 %1 无法使用", "frequency %1 cannot be used", freqText);
    if (!sheet.withinLimits(*rx))
        return rowError("接收频率 %1 超出范围", "receive frequency %1 is out of range", freqText);

    const QString duplex = cols.get(r, "Duplex").toLower();
    const QString offsetText = cols.get(r, "Offset", QStringLiteral("0"));
    const bool hasTx = duplex != QLatin1String("off");
    qint64 tx = *rx;
    if (hasTx && !duplex.isEmpty()) {
        const auto offset = csvMHz(offsetText);
        if (!offset)
            return rowError("频差 %1 无法使用", "offset %1 cannot be used", offsetText);
        if (duplex == QLatin1String("+")) tx = *rx + *offset;
        else if (duplex == QLatin1String("-")) tx = *rx - *offset;
        else if (duplex == QLatin1String("split")) tx = *offset;
        else return rowError("不认识的收发方式 %1", "unknown duplex %1", duplex);
        if (tx < 0 || !sheet.withinLimits(tx))
            return rowError("发射频率超出范围", "transmit frequency is out of range");
    }

    const QString mode = cols.get(r, "Mode", QStringLiteral("FM"));
    if (mode != QLatin1String("FM") && mode != QLatin1String("NFM") && !mode.isEmpty())
        return rowError("不支持的调制方式 %1", "mode %1 is not supported", mode);
    const QString powerText = cols.get(r, "Power");
    const auto power = powerCell(powerText);
    if (!power) return rowError("功率 %1 无法使用", "power %1 cannot be used", powerText);

    const auto tones = rowTones(cols, r);
    if (const auto* e = std::get_if<RowError>(&tones)) return *e;
    const auto& [txTone, rxTone] = std::get<std::pair<CsvTone, CsvTone>>(tones);

    // New-channel defaults first; then what the file says.
    Channel ch = Channel::entered(*rx);
    if (hasTx) ch.tx = tx;
    else ch.tx.reset();
    ch.rxTone = toneWord(rxTone);
    if (hasTx) ch.txTone = toneWord(txTone);
    ch.power = *power == QLatin1String("LOW") ? Power::Low : Power::High;
    ch.bandwidth = mode == QLatin1String("NFM") ? Bandwidth::Narrow : Bandwidth::Wide;
    ch.scanAdd = cols.get(r, "Skip").toUpper() != QLatin1String("S");
    ch.name = radioName(cols.get(r, "Name"));

    // Settings kept in the comment, in the grid's words: a key with an empty value reads as
    // an empty cell does; a value the list does not hold is ignored.
    const QString comment = cols.get(r, "Comment");
    static const QRegularExpression separators(QStringLiteral("[\\s;,]+"));
    for (const QString& token : comment.split(separators, Qt::SkipEmptyParts)) {
        const qsizetype eq = token.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString key = token.left(eq).toLower();
        const QString value = token.mid(eq + 1);
        for (const CommentKey& k : kCommentKeys) {
            if (key != QLatin1String(k.key)) continue;
            if (value.isEmpty() || choicesFor(k.column).contains(value) ||
                scramblerBeyondList(k.column, value))
                applyCell(ch, k.column, value);
        }
    }
    return ch;
}

// --- Export of one row ------------------------------------------------------------------

/// Duplex and Offset of a channel: same frequency, a repeater shift, the transmit frequency
/// itself for cross-band pairs, or no transmit frequency at all.
std::pair<QString, QString> duplexColumns(qint64 rx, std::optional<qint64> tx) {
    if (!tx) return {QStringLiteral("off"), mhz(0)};
    const qint64 diff = *tx - rx;
    if (diff == 0) return {QString(), mhz(0)};
    if (qAbs(diff) >= 70 * kUnitsPerMHz) return {QStringLiteral("split"), mhz(*tx)};
    return {diff > 0 ? QStringLiteral("+") : QStringLiteral("-"), mhz(qAbs(diff))};
}

/// The tone columns of a transmit and a receive tone, in the tone modes of the common tools;
/// columns a mode does not use keep the values those tools write there.
struct ToneColumns {
    ToneColumns(const CsvTone& tx, const CsvTone& rx) : polarity(QString(tx.polarity) + rx.polarity) {
        if (tx.kind == CsvTone::None && rx.kind == CsvTone::None) return;
        if (tx.kind == CsvTone::Ctcss && rx.kind == CsvTone::None) {
            mode = QStringLiteral("Tone");
            rTone = tx.value;
        } else if (tx.kind == CsvTone::Ctcss && tx == rx) {
            mode = QStringLiteral("TSQL");
            cTone = rTone = tx.value;
        } else if (tx.kind == CsvTone::Dcs && rx.kind == CsvTone::Dcs && tx.value == rx.value) {
            mode = QStringLiteral("DTCS");
            dtcs = rxDtcs = tx.value;
        } else {
            mode = QStringLiteral("Cross");
            const auto kind = [](const CsvTone& t) {
                return t.kind == CsvTone::Ctcss ? QStringLiteral("Tone")
                       : t.kind == CsvTone::Dcs ? QStringLiteral("DTCS")
                                             : QString();
            };
            cross = kind(tx) + QStringLiteral("->") + kind(rx);
            if (tx.kind == CsvTone::Ctcss) rTone = tx.value;
            if (tx.kind == CsvTone::Dcs) dtcs = tx.value;
            if (rx.kind == CsvTone::Ctcss) cTone = rx.value;
            if (rx.kind == CsvTone::Dcs) rxDtcs = rx.value;
        }
    }

    QString mode;
    QString rTone = kIdleCtcss, cTone = kIdleCtcss, dtcs = kIdleDcs, rxDtcs = kIdleDcs;
    QString cross = QStringLiteral("Tone->Tone");
    QString polarity;
};

}  // namespace

QString CsvSkip::in(bool langChn) const {
    return langChn ? QStringLiteral("第 %1 行：%2").arg(line).arg(chn)
                   : QStringLiteral("row %1: %2").arg(line).arg(eng);
}

QByteArray exportCsv(const ChannelSheet& sheet) {
    QString out = QLatin1String(kCsvHeader) + QLatin1Char('\n');
    int last = 0;
    for (int r = 1; r <= sheet.rows(); ++r) {
        if (sheet.isEmptyChannel(r)) continue;
        last = r;
        const Channel& ch = *sheet.channel(r);
        const auto [duplex, offset] = duplexColumns(ch.rx, ch.tx);
        const CsvTone txTone = ch.tx ? CsvTone::fromCell(toneText(ch.txTone)) : CsvTone{};
        const ToneColumns tones(txTone, CsvTone::fromCell(toneText(ch.rxTone)));

        QStringList comment;
        for (const CommentKey& k : kCommentKeys)
            comment << QStringLiteral("%1=%2").arg(QLatin1String(k.key), cellText(ch, k.column));

        const QStringList fields = {
            QString::number(r - 1),
            ch.name,
            mhz(ch.rx),
            duplex,
            offset,
            tones.mode,
            tones.rTone,
            tones.cTone,
            tones.dtcs,
            tones.polarity,
            tones.rxDtcs,
            tones.cross,
            ch.bandwidth == Bandwidth::Narrow ? QStringLiteral("NFM") : QStringLiteral("FM"),
            QStringLiteral("12.50"),
            ch.scanAdd ? QString() : QStringLiteral("S"),
            ch.power == Power::Low ? QStringLiteral("1.0W") : QStringLiteral("5.0W"),
            comment.join(QLatin1Char(' ')),
            {}, {}, {}, {}};
        QStringList line;
        for (const QString& f : fields) line << quoted(f);
        out += line.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    if (last < sheet.rows()) out += QLatin1String(kTotalComment) + QString::number(sheet.rows()) + '\n';
    return out.toUtf8();
}

std::optional<CsvImport> importCsv(ChannelSheet& sheet, const QByteArray& content,
                                   std::optional<int> total, number_file::Error* error) {
    const auto refuse = [&](const char* chn, const char* eng) -> std::optional<CsvImport> {
        if (error) *error = {QString::fromUtf8(chn), QString::fromUtf8(eng)};
        return std::nullopt;
    };
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QStringList comments;
    const QList<CsvRecord> records = splitRecords(text, &comments);
    if (records.isEmpty())
        return refuse("文件中没有任何信道。", "The file holds no channels.");
    const Columns cols(records.front().fields);
    if (!cols.has("Frequency"))
        return refuse("文件没有 Frequency 列：不是信道 CSV 文件。",
                      "The file has no Frequency column: it is not a channel CSV file.");

    int fileTotal = 0;
    for (const QString& c : comments)
        if (c.startsWith(QLatin1String(kTotalComment)))
            fileTotal = qBound(0, c.mid(int(qstrlen(kTotalComment))).trimmed().toInt(), kMaxChannels);
    const int limit = total.value_or(kMaxChannels);

    CsvImport result;
    std::map<int, Channel> taken;  // by grid row
    int nextLocation = 0;
    for (qsizetype i = 1; i < records.size(); ++i) {
        const CsvRecord& r = records[i];
        const auto skip = [&](const RowError& e) { result.skipped << CsvSkip{r.line, e.chn, e.eng}; };
        if (r.unterminated) {
            skip(rowError("引号没有结束", "a quoted field is never closed"));
            continue;
        }
        int location = nextLocation;
        if (cols.has("Location")) {
            bool ok = false;
            const QString text = cols.get(r, "Location");
            location = text.toInt(&ok);
            if (!ok) {
                skip(rowError("信道号 %1 无法使用", "location %1 cannot be used", text));
                continue;
            }
        }
        nextLocation = location + 1;
        if (location < 0 || location >= limit) {
            skip({QStringLiteral("信道号 %1 超出 0 到 %2").arg(location).arg(limit - 1),
                  QStringLiteral("location %1 is outside 0 to %2").arg(location).arg(limit - 1)});
            continue;
        }
        if (taken.count(location + 1)) {
            skip(rowError("信道号 %1 重复", "location %1 appears twice", QString::number(location)));
            continue;
        }
        const auto row = importRow(cols, r, sheet);
        if (const auto* e = std::get_if<RowError>(&row)) {
            skip(*e);
            continue;
        }
        taken[location + 1] = std::get<Channel>(row);
    }
    if (taken.empty()) {
        if (error) {
            QString chn = QStringLiteral("文件中没有可用的信道，没有调入。");
            QString eng = QStringLiteral("The file holds no channel that can be used; nothing was taken.");
            for (const CsvSkip& s : result.skipped) {
                chn += QLatin1Char('\n') + s.in(true);
                eng += QLatin1Char('\n') + s.in(false);
            }
            *error = {chn, eng};
        }
        return std::nullopt;
    }

    // Everything read: from here on the file is taken.
    const int rows = total ? *total : std::max(taken.rbegin()->first, fileTotal);
    sheet.setRows(rows);
    for (int r = 1; r <= rows; ++r) {
        const auto it = taken.find(r);
        sheet.setChannel(r, it == taken.end() ? std::optional<Channel>() : std::optional<Channel>(it->second));
    }
    result.channels = int(taken.size());
    return result;
}

}  // namespace corvane::channels
