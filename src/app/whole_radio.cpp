/*
 * Saves a whole radio as one text file and writes such a file back. The file is a header of "key:
 * value" lines behind a magic first line that carries the format number, then one "[name]" section
 * per area holding that area's own file bytes. backup identifies the radio, reads each area its
 * reply form offers and collects the saved bytes; format and parse convert between RadioFile and
 * bytes. restore chooses sections, asks for consent, checks bands and offered areas, then writes
 * area by area. differences, describeFile and areaOfFile compare, list and recognise single area
 * files.
 */
#include "app/whole_radio.h"

#include <QDateTime>
#include <QRegularExpression>
#include <map>
#include <set>
#include <tuple>

#include "app/area_registry.h"
#include "core/app_state.h"

namespace corvane::whole_radio {

namespace {

// The first line is this text followed directly by the format number.
constexpr const char* kMagic = "CORVANE RADIO FILE ";

/// A header value on one line: control characters the radio sent become "?".
QString oneLine(const QString& text) {
    QString out;
    // A CR or LF from the radio would split the value over two lines, while parse reads exactly
    // one key per line.
    for (QChar c : text) out += c.unicode() < 0x20 || c.unicode() == 0x7F ? QLatin1Char('?') : c;
    return out;
}

QString bandText(int low, int high) {
    return QStringLiteral("%1-%2").arg(low).arg(high);
}

// Needs exactly one '-': "136-174" gives 136 and 174, while "-5-10" splits in three and fails.
// Each side is trimmed before conversion.
bool parseBand(const QString& text, int* low, int* high) {
    const QStringList parts = text.split(QLatin1Char('-'));
    bool okLow = false, okHigh = false;
    if (parts.size() != 2) return false;
    *low = parts[0].trimmed().toInt(&okLow);
    *high = parts[1].trimmed().toInt(&okHigh);
    return okLow && okHigh;
}

/// The line (from 1) at a byte offset.
int lineAt(const QByteArray& content, qsizetype offset) {
    return int(content.left(offset).count('\n')) + 1;
}

}  // namespace

// A linear search by name; the pointer refers into `sections` and stays valid only while that
// container is unchanged.
const QByteArray* sectionOf(const Sections& sections, const QString& area) {
    for (const auto& [name, text] : sections)
        if (name == area) return &text;
    return nullptr;
}

QString bandsText(const link::Identification& x) {
    return QStringLiteral("A %1 MHz, B %2 MHz").arg(bandText(x.aLow, x.aHigh), bandText(x.bLow, x.bHigh));
}

// Header lines are joined with CRLF. "channels" appears only when a total is known, the three
// panel lines only for replies other than the short one, and "not offered" always, even when
// empty.
QByteArray format(const RadioFile& f) {
    QStringList header;
    header << QLatin1String(kMagic) + QString::number(f.format);
    header << QStringLiteral("program: ") + f.program;
    header << QStringLiteral("saved: ") + f.saved;
    header << QStringLiteral("reply: ") + formName(f.radio.form);
    header << QStringLiteral("band A: ") + bandText(f.radio.aLow, f.radio.aHigh);
    header << QStringLiteral("band B: ") + bandText(f.radio.bLow, f.radio.bHigh);
    if (f.radio.channelTotal) header << QStringLiteral("channels: %1").arg(*f.radio.channelTotal);
    if (f.radio.form != link::IdentForm::Short) {
        header << QStringLiteral("panel 2: ") + oneLine(f.radio.panel2);
        header << QStringLiteral("panel 4: ") + oneLine(f.radio.panel4);
        header << QStringLiteral("panel 6: ") + oneLine(f.radio.panel6);
    }
    QStringList names;
    for (const auto& [name, text] : f.sections) names << name;
    header << QStringLiteral("areas: ") + names.join(QStringLiteral(", "));
    header << QStringLiteral("not offered: ") + f.notOffered.join(QStringLiteral(", "));
    QByteArray out = header.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    // Each section gets a blank line and its name line before the area's bytes, which go in
    // unchanged; parse takes that blank line back off.
    for (const auto& [name, text] : f.sections) out += "\r\n[" + name.toUtf8() + "]\r\n" + text;
    return out;
}

bool looksLikeRadioFile(const QByteArray& content) {
    return content.startsWith(kMagic);
}

std::optional<RadioFile> parse(const QByteArray& content, number_file::Error* error) {
    // Error takes the Chinese text first, then the English.
    const auto refuse = [error](const QString& chn, const QString& eng) -> std::optional<RadioFile> {
        if (error) *error = {chn, eng};
        return std::nullopt;
    };
    if (!looksLikeRadioFile(content))
        return refuse(QStringLiteral("第 1 行：不是整机文件。"),
                      QStringLiteral("line 1: not a whole-radio file."));
    RadioFile f;
    // The header: "key: value" lines up to the first section.
    static const QRegularExpression marker(QStringLiteral("^\\[([^\\]]*)\\]\\r?$"));
    qsizetype at = 0;
    int line = 0;
    QStringList listed;
    bool areasGiven = false;
    // Stops at the first section line with `at` still on it, so the section loop below begins with
    // that line.
    while (at < content.size()) {
        const qsizetype end = content.indexOf('\n', at);
        const qsizetype next = end < 0 ? content.size() : end + 1;
        // Trimming also drops the CR of a CRLF line end.
        const QString text = QString::fromUtf8(content.mid(at, next - at)).trimmed();
        ++line;
        if (marker.match(text).hasMatch()) break;
        at = next;
        if (line == 1) {
            bool ok = false;
            f.format = text.mid(int(qstrlen(kMagic))).toInt(&ok);
            if (!ok) return refuse(QStringLiteral("第 1 行：格式版本无法识别。"), QStringLiteral("line 1: the format version cannot be read."));
            if (f.format > kFormat)
                return refuse(QStringLiteral("第 1 行：文件格式 %1 比本程序能读的格式 %2 新。").arg(f.format).arg(kFormat),
                              QStringLiteral("line 1: format %1 is newer than this program reads (%2).").arg(f.format).arg(kFormat));
            continue;
        }
        // Split at the first colon only, so a value may carry colons, as the ISO time in "saved"
        // does.
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        // Blank lines and lines without a colon are skipped, and unknown keys fall through without
        // effect.
        if (text.isEmpty() || colon < 0) continue;
        const QString key = text.left(colon).trimmed(), value = text.mid(colon + 1).trimmed();
        bool bad = false;
        if (key == QLatin1String("program")) f.program = value;
        else if (key == QLatin1String("saved")) f.saved = value;
        else if (key == QLatin1String("reply")) {
            const auto form = formByName(value);
            // "any" names no single reply form and is refused like an unknown name.
            bad = !form || *form == link::IdentForm::Any;
            if (!bad) f.radio.form = *form;
        } else if (key == QLatin1String("band A")) bad = !parseBand(value, &f.radio.aLow, &f.radio.aHigh);
        else if (key == QLatin1String("band B")) bad = !parseBand(value, &f.radio.bLow, &f.radio.bHigh);
        else if (key == QLatin1String("channels")) f.radio.channelTotal = value.toInt();
        else if (key == QLatin1String("panel 2")) f.radio.panel2 = value;
        else if (key == QLatin1String("panel 4")) f.radio.panel4 = value;
        else if (key == QLatin1String("panel 6")) f.radio.panel6 = value;
        else if (key == QLatin1String("areas")) {
            areasGiven = true;
            // Empty entries are dropped and each name trimmed.
            listed = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (QString& a : listed) a = a.trimmed();
        } else if (key == QLatin1String("not offered")) {
            f.notOffered = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (QString& a : f.notOffered) a = a.trimmed();
        }
        if (bad)
            return refuse(QStringLiteral("第 %1 行：“%2”无法识别。").arg(line).arg(text),
                          QStringLiteral("line %1: \"%2\" cannot be read.").arg(line).arg(text));
    }
    // The sections: each runs from the line after its name to the next section's name.
    const QStringList known = areaNames();
    std::set<QString> seen;
    while (at < content.size()) {
        const qsizetype end = content.indexOf('\n', at);
        const qsizetype next = end < 0 ? content.size() : end + 1;
        const QString head = QString::fromUtf8(content.mid(at, next - at)).trimmed();
        // Counted from the offset, since the header's line counter stopped at the break.
        const int headLine = lineAt(content, at);
        const QString name = marker.match(head).captured(1);
        if (!known.contains(name))
            return refuse(QStringLiteral("第 %1 行：未知的区段 [%2]。").arg(headLine).arg(name),
                          QStringLiteral("line %1: unknown section [%2].").arg(headLine).arg(name));
        // A second section of one name is refused, not merged.
        if (!seen.insert(name).second)
            return refuse(QStringLiteral("第 %1 行：区段 [%2] 重复。").arg(headLine).arg(name),
                          QStringLiteral("line %1: section [%2] appears twice.").arg(headLine).arg(name));
        // The next section name at the start of a line ends this one.
        qsizetype stop = next;
        // Any line that trims to a bracketed name ends the section, whatever area text it sits in.
        while (stop < content.size()) {
            const qsizetype lineEnd = content.indexOf('\n', stop);
            const qsizetype after = lineEnd < 0 ? content.size() : lineEnd + 1;
            if (marker.match(QString::fromUtf8(content.mid(stop, after - stop)).trimmed()).hasMatch()) break;
            stop = after;
        }
        QByteArray text = content.mid(next, stop - next);
        // The blank line before the next section belongs to the file, not to the area.
        if (stop < content.size() && text.endsWith("\r\n\r\n")) text.chop(2);
        else if (stop < content.size() && text.endsWith("\n\n")) text.chop(1);
        // Each section must pass its own area's file check before it is kept.
        if (const auto why = checkAreaFile(name, text))
            return refuse(QStringLiteral("第 %1 行，区段 [%2]：%3").arg(headLine).arg(name, why->chn),
                          QStringLiteral("line %1, section [%2]: %3").arg(headLine).arg(name, why->eng));
        f.sections.emplace_back(name, text);
        at = stop;
    }
    // Without an "areas" line there is no cross-check; with one, listed names and found sections
    // must match both ways, in any order.
    if (areasGiven) {
        for (const QString& a : listed)
            if (!seen.count(a))
                return refuse(QStringLiteral("区段 [%1] 缺失（文件头列出了它）。").arg(a),
                              QStringLiteral("section [%1] is missing (the header lists it).").arg(a));
        for (const auto& [name, text] : f.sections)
            if (!listed.contains(name))
                return refuse(QStringLiteral("区段 [%1] 不在文件头的区域列表中。").arg(name),
                              QStringLiteral("section [%1] is not among the header's areas.").arg(name));
    }
    return f;
}

QStringList areasOffered(link::IdentForm form, bool withAlignment) {
    // The factory reply offers nothing unless the alignment was asked for. Otherwise the result is
    // each area whose profile waits for exactly this form, in areaNames order; the scratch state
    // exists only to build the areas.
    if (form == link::IdentForm::Factory && !withAlignment) return {};
    AppState scratch;
    QStringList offered;
    for (const QString& name : areaNames())
        if (makeArea(name, scratch)->profile().ident == form) offered << name;
    return offered;
}

std::optional<Tr> consentNeeded(const QString& area) {
    // Only the alignment area needs the user's consent.
    if (area != QLatin1String("alignment")) return std::nullopt;
    return Tr{"写入调整参数将替换对讲机的出厂调整参数。", "Writing alignment replaces the radio's factory alignment."};
}

namespace {

/// Maps one area's progress into the run's.
Progress stepProgress(const Progress& progress, int index, int count, const QString& area) {
    // Each area gets an equal share: with three areas, 50 % of the second (index 1) reports (100 +
    // 50) / 3 = 50. The name the session passes is replaced by the area's, and a count of zero
    // acts as one.
    return [=](const QString&, int percent) { progress(area, (index * 100 + percent) / std::max(1, count)); };
}

}  // namespace

StepResult backup(RadioSession& session, bool withAlignment, RadioFile* file,
                  const Progress& progress) {
    link::Identification id;
    // Any accepts whichever reply the radio gives; id.form then decides which areas are read.
    StepResult r = session.identify(link::IdentForm::Any, &id);
    if (!r.ok()) return r;
    RadioFile f;
    f.program = QStringLiteral(CORVANE_VERSION);
    f.saved = QDateTime::currentDateTime().toString(Qt::ISODate);
    f.radio = id;
    const QStringList offered = areasOffered(id.form, withAlignment);
    // Empty, for example, for a factory reply when the alignment was not asked for.
    if (offered.isEmpty())
        return StepResult::fail(Status::Refused,
                                QStringLiteral("The radio answers the factory reply, which offers only the "
                                               "alignment, and the alignment was not asked for."),
                                QStringLiteral("对讲机以工厂方式应答，只提供调整参数；请选择同时读取出厂调整参数。"));
    // Every known area that is not read goes into the file as not offered.
    for (const QString& name : areaNames())
        if (!offered.contains(name)) f.notOffered << name;
    // The session's own callback is put back after each area, also when that area's read fails.
    const auto ownProgress = session.onProgress;
    for (int i = 0; i < offered.size(); ++i) {
        auto area = makeArea(offered[i], session.state);
        if (progress) session.onProgress = stepProgress(progress, i, int(offered.size()), offered[i]);
        r = session.readArea(*area);
        session.onProgress = ownProgress;
        if (!r.ok()) return r;
        f.sections.emplace_back(offered[i], area->saveBytes());
    }
    if (progress) progress(QString(), 100);
    // *file is set only when every area was read.
    if (file) *file = std::move(f);
    return {};
}

StepResult restore(RadioSession& session, const RadioFile& file, const RestoreOptions& options,
                   QStringList* written, const Progress& progress) {
    QStringList chosen;
    // Every named area must be in the file, checked before anything is exchanged.
    for (const QString& name : options.areas) {
        if (!file.section(name))
            return StepResult::fail(Status::Refused, QStringLiteral("the file holds no %1 area").arg(name),
                                    QStringLiteral("文件中没有 %1 区域").arg(name));
    }
    // In a fixed order, whatever the file's.
    for (const QString& name : areaNames())
        if (file.section(name) && (options.areas.isEmpty() || options.areas.contains(name))) chosen << name;
    // What needs the user's word: asked when the caller can ask, else refused.
    const auto allowed = [&](const QString& eng, const QString& chn) -> std::optional<StepResult> {
        // force skips asking; otherwise confirm must exist and return true. The consent hint is
        // added to the English text only.
        if (options.force || (options.confirm && options.confirm(eng, chn))) return std::nullopt;
        QString text = eng + QStringLiteral(" Nothing was written.");
        if (!options.consentHint.isEmpty()) text += QLatin1Char(' ') + options.consentHint;
        return StepResult::fail(Status::Refused, text, chn + QStringLiteral("未写入任何数据。"));
    };
    // Area consent is settled before the radio is contacted, so a refusal leaves it untouched.
    for (const QString& name : chosen)
        if (const auto why = consentNeeded(name))
            if (auto refused = allowed(why->in(false), why->in(true))) return *refused;

    link::Identification id;
    StepResult r = session.identify(link::IdentForm::Any, &id);
    if (!r.ok()) return r;
    // Bands that differ from the file's radio also need the user's word.
    const bool sameBands = id.aLow == file.radio.aLow && id.aHigh == file.radio.aHigh &&
                           id.bLow == file.radio.bLow && id.bHigh == file.radio.bHigh;
    if (!sameBands)
        if (auto refused = allowed(QStringLiteral("The radio reports %1 but the file was read from a radio of %2.")
                                       .arg(bandsText(id), bandsText(file.radio)),
                                   QStringLiteral("对讲机报告的频段为 %1，而文件读自频段为 %2 的对讲机。")
                                       .arg(bandsText(id), bandsText(file.radio))))
            return *refused;
    // Alignment included here, so the factory reply offers it; a chosen area the reply doesn't
    // offer refuses the whole restore before any write.
    const QStringList offered = areasOffered(id.form, true);
    for (const QString& name : chosen)
        if (!offered.contains(name))
            return StepResult::fail(Status::Refused,
                                    QStringLiteral("The radio answers the %1 reply, which offers no %2 area; "
                                                   "nothing was written.")
                                        .arg(formName(id.form), name),
                                    QStringLiteral("对讲机以 %1 方式应答，不提供 %2 区域；未写入任何数据。")
                                        .arg(formName(id.form), name));
    const auto ownProgress = session.onProgress;
    QStringList done;
    // Areas go in the fixed order chosen above; the first failure stops the run and the rest are
    // not attempted.
    for (int i = 0; i < chosen.size(); ++i) {
        auto area = makeArea(chosen[i], session.state);
        if (progress) session.onProgress = stepProgress(progress, i, int(chosen.size()), chosen[i]);
        r = session.writeArea(*area, *file.section(chosen[i]), options.verify);
        session.onProgress = ownProgress;
        if (!r.ok()) {
            const QString list = done.join(QStringLiteral(", "));
            r.message += QStringLiteral("\nalready written: %1").arg(done.isEmpty() ? QStringLiteral("none") : list);
            // text(true) gives the Chinese when the failure had one and the English otherwise, so
            // the list always gets appended.
            r.chn = r.text(true) + QStringLiteral("\n已写入：%1").arg(done.isEmpty() ? QStringLiteral("无") : list);
            break;
        }
        done << chosen[i];
    }
    // Set also on failure, to the areas completed before it.
    if (written) *written = done;
    if (!r.ok()) return r;
    if (progress) progress(QString(), 100);
    return {};
}

QStringList differences(const std::vector<AreaItem>& a, const std::vector<AreaItem>& b) {
    // Items are matched by place and name; a name that comes twice in one place is matched
    // with its twin of the same turn.
    using Key = std::tuple<QString, QString, int>;
    // The turn counts earlier items of the same place and name: two "freq" items in place "CH1"
    // get turns 0 and 1.
    const auto keyed = [](const std::vector<AreaItem>& items) {
        std::vector<std::pair<Key, const AreaItem*>> out;
        std::map<std::pair<QString, QString>, int> turns;
        for (const AreaItem& x : items) out.push_back({{x.place, x.name, turns[{x.place, x.name}]++}, &x});
        return out;
    };
    const auto ka = keyed(a), kb = keyed(b);
    std::map<Key, QString> inB;
    std::map<QString, std::vector<std::pair<Key, const AreaItem*>>> placesA, placesB;
    // A place found only in b is appended after all of a's places.
    QStringList order;  // places in the order they come, from a then from b
    for (const auto& x : ka) {
        if (!placesA.count(x.second->place) && !placesB.count(x.second->place)) order << x.second->place;
        placesA[x.second->place].push_back(x);
    }
    for (const auto& x : kb) {
        if (!placesA.count(x.second->place) && !placesB.count(x.second->place)) order << x.second->place;
        placesB[x.second->place].push_back(x);
        // The key includes the place, so one map serves every place.
        inB[x.first] = x.second->value;
    }
    // The first value, then the last when there are several and it isn't the empty value; a place
    // in the maps always has at least one item.
    const auto summary = [](const std::vector<std::pair<Key, const AreaItem*>>& items) {
        QString s = items.front().second->value;
        const QString& last = items.back().second->value;
        if (items.size() > 1 && last != emptyValue()) s += QLatin1Char(' ') + last;
        return s;
    };
    const auto what = [](const AreaItem* x) { return x->name.isEmpty() ? QString() : x->name + QLatin1Char(' '); };
    QStringList out;
    for (const QString& place : order) {
        const auto pa = placesA.find(place), pb = placesB.find(place);
        if (pb == placesB.end()) {
            out << QStringLiteral("%1: %2 -> %3").arg(place, summary(pa->second), emptyValue());
            continue;
        }
        if (pa == placesA.end()) {
            out << QStringLiteral("%1: %2 -> %3").arg(place, emptyValue(), summary(pb->second));
            continue;
        }
        std::set<Key> seen;
        for (const auto& [key, x] : pa->second) {
            seen.insert(key);
            const auto it = inB.find(key);
            const QString other = it == inB.end() ? emptyValue() : it->second;
            // A changed item, or one missing from b, shown with the empty value on the right.
            if (other != x->value) out << QStringLiteral("%1: %2%3 -> %4").arg(place, what(x), x->value, other);
        }
        for (const auto& [key, x] : pb->second)
            if (!seen.count(key)) out << QStringLiteral("%1: %2%3 -> %4").arg(place, what(x), emptyValue(), x->value);
    }
    return out;
}

std::optional<std::vector<AreaItem>> describeFile(const QString& area, const QByteArray& content,
                                                  bool langChn, number_file::Error* error) {
    // The scratch state keeps loading the file from touching any session's state.
    AppState scratch;
    const auto a = loadAreaFile(area, content, scratch, error);
    if (!a) return std::nullopt;
    return a->describe(langChn);
}

std::optional<QString> areaOfFile(const QString& path, const QByteArray& content) {
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".chann")))
        // Both editors save ".chann" files. An FM file holds 16 presets whose first eight numbers
        // are digits; a channel's first eight are BCD bytes, which a channel in use never keeps
        // below ten.
        return checkAreaFile(QStringLiteral("fm"), content) ? QStringLiteral("channels") : QStringLiteral("fm");
    AppState scratch;
    // Otherwise the first area, in areaNames order, whose suffix ends the lower-cased path; no
    // match gives nullopt.
    for (const QString& name : areaNames()) {
        const auto area = makeArea(name, scratch);
        if (lower.endsWith(area->fileSuffix())) return name;
    }
    return std::nullopt;
}

}  // namespace corvane::whole_radio
