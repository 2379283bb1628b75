#include "channels/channel_sheet.h"

#include "channels/channel_texts.h"
#include "core/app_state.h"

namespace corvane::channels {

namespace {

/// Reply image rows the editor resets (all replies of the largest read fit in them).
constexpr int kReplyRows = 66;
/// Numbers of one channel in the file: 16 record bytes and 6 name codes.
constexpr int kFileValues = 22;

number_file::Error fileError(const Tr& t) {
    return {t.in(true), t.in(false)};
}

}  // namespace

ChannelSheet::ChannelSheet(AppState& state) : state_(state) {
    setRows(state_.channTotal());
    reset();
}

void ChannelSheet::setRows(int n) {
    rows_ = qBound(1, n, kMaxChannels);
    for (int r = 1; r <= kMaxChannels; ++r) {
        if (r > rows_) {
            for (QString& t : grid_[r]) t.clear();
        } else {
            grid_[r][ColNumber] = QString::number(r - 1);
        }
    }
}

QString ChannelSheet::text(int r, int c) const {
    return inGrid(r) && c >= 0 && c < kColumns ? grid_[r][c] : QString();
}

const RowTexts& ChannelSheet::row(int r) const {
    static const RowTexts none{};
    return inGrid(r) ? grid_[r] : none;
}

QString& ChannelSheet::cell(int r, int c) {
    if (!inGrid(r) || c < 0 || c >= kColumns) {
        scratch_.clear();
        return scratch_;
    }
    return grid_[r][c];
}

void ChannelSheet::resetReplyImages() {
    for (int k = 0; k < kReplyRows; ++k) {
        read_.fillRow(k, 0xFF);
        name_.fillRow(k, 0xFF);
    }
}

void ChannelSheet::reset() {
    write_.fill(0);
    read_.fill(0);
    name_.fill(0);
    label_.clear();
    clear();
}

void ChannelSheet::clear() {
    resetReplyImages();
    for (int r = 1; r <= rows_; ++r) {
        cell(r, ColRxFreq).clear();
        cell(r, ColTxFreq).clear();
        Clear_row(r);
    }
}

void ChannelSheet::newChannelDefaults(RowTexts& row) {
    static const char* const defaults[] = {"OFF", "OFF", "HIGH", "W",  "OFF", "OFF", "QT",
                                           "OFF", "OFF", "OFF",  "ON", "OFF", "1",   ""};
    for (int c = ColRxTone; c <= ColName; ++c) row[c] = QLatin1String(defaults[c - ColRxTone]);
}

void ChannelSheet::Row_defaults(int r) {
    if (inGrid(r)) newChannelDefaults(grid_[r]);
}

void ChannelSheet::Clear_row(int r) {
    for (int c = ColRxTone; c <= ColName; ++c) cell(r, c).clear();
}

Overlay ChannelSheet::overlayFor(int r, int c) const {
    if (!inGrid(r)) return Overlay::None;
    if (c == ColRxFreq || c == ColTxFreq || c == ColName) return Overlay::Text;
    if (c < ColRxTone || c > ColSigCode || isEmptyChannel(r)) return Overlay::None;
    if (c == ColTxTone && text(r, ColTxFreq).isEmpty()) return Overlay::None;
    return Overlay::List;
}

std::optional<std::pair<int, int>> ChannelSheet::afterEnter(int r, int c) const {
    if (!inGrid(r)) return std::nullopt;
    if (c == ColRxFreq) return std::pair{r, int(ColTxFreq)};
    if (c == ColTxFreq) {
        if (text(r, ColRxFreq).isEmpty() && text(r, ColTxFreq).isEmpty())
            return std::pair{r < rows_ ? r + 1 : r, int(ColRxFreq)};
        return std::pair{r, int(ColRxTone)};
    }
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
    if (rec[0] == 0xFF) return std::nullopt;  // an empty channel
    const auto bytesText = [&](int first) {
        QString t;
        for (int i = first; i < first + 4; ++i) t += Cov_i2b(rec[i]);
        return t.trimmed();
    };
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
    const QString low = QString::number(state_.Freq_low);
    const QString high = QString::number(state_.Freq_high);
    const auto rx = bcdFrequency(&rec[0]);
    if (!rx) return fault(texts::kBadRxDigits, bytesText(0));
    if (!withinLimits(*rx)) return fault(texts::kRxOutside, frequencyText(*rx), low, high);
    if (rec[4] != 0xFF) {
        const auto tx = bcdFrequency(&rec[4]);
        if (!tx) return fault(texts::kBadTxDigits, bytesText(4));
        if (!withinLimits(*tx)) return fault(texts::kTxOutside, frequencyText(*tx), low, high);
    }
    return std::nullopt;
}

bool ChannelSheet::withinLimits(qint64 units) const {
    return units >= state_.Freq_low * kUnitsPerMHz && units <= state_.Freq_high * kUnitsPerMHz;
}

void ChannelSheet::setChannel(int r, const RowTexts& texts) {
    if (!inGrid(r)) return;
    for (int c = ColRxFreq; c <= ColName; ++c) cell(r, c) = texts[c];
}

QString ChannelSheet::lowerLimitText() const {
    return frequencyText(qint64(state_.Freq_low) * kUnitsPerMHz);
}

EntryOutcome ChannelSheet::enterReceive(int r, const QString& typed, bool enter) {
    EntryOutcome out;
    if (!inGrid(r)) return out;
    const QString t = typed.trimmed();
    if (t.isEmpty()) {
        // Deleting the receive frequency deletes the channel.
        cell(r, ColRxFreq).clear();
        cell(r, ColTxFreq).clear();
        Clear_row(r);
        return out;
    }
    const bool wasEmpty = isEmptyChannel(r);
    if (const auto f = typedFrequency(t)) {
        if (wasEmpty) {
            Row_defaults(r);
            if (enter) cell(r, ColTxTone).clear();
        }
        cell(r, ColRxFreq) = frequencyText(*f);
        if (text(r, ColTxFreq).isEmpty()) cell(r, ColTxFreq) = text(r, ColRxFreq);
        return out;
    }
    out.message = texts::kRxRange;
    if (!wasEmpty) {
        // A slip of the keyboard over a channel must not replace it: it stays as it was.
        out.editorText = text(r, ColRxFreq);
        return out;
    }
    cell(r, ColRxFreq) = lowerLimitText();
    out.editorText = lowerLimitText();
    Row_defaults(r);
    if (enter) cell(r, ColTxTone).clear();
    return out;
}

EntryOutcome ChannelSheet::enterTransmit(int r, const QString& typed) {
    EntryOutcome out;
    if (!inGrid(r)) return out;
    const QString t = typed.trimmed();
    if (isEmptyChannel(r) && !t.isEmpty()) {
        out.message = texts::kRxFirst;
        out.editorText = QString();
        return out;
    }
    if (t.isEmpty()) {
        cell(r, ColTxFreq).clear();
        cell(r, ColTxTone).clear();
        return out;
    }
    if (const auto f = typedFrequency(t)) {
        cell(r, ColTxFreq) = frequencyText(*f);
        return out;
    }
    // The channel keeps its transmit frequency (and tone) as they were.
    out.message = texts::kTxRange;
    out.editorText = text(r, ColTxFreq);
    return out;
}

EntryOutcome ChannelSheet::enterName(int r, const QString& typed) {
    EntryOutcome out;
    if (!inGrid(r)) return out;
    QString t = typed.trimmed();
    if (t.size() > kNameLength) {
        out.message = texts::kNameTooLong;
        out.capitalTitle = true;
    }
    if (isEmptyChannel(r)) t.clear();  // an empty channel carries no name
    const QString name = t.left(kNameLength).trimmed().toUpper();
    if (!isRadioName(name)) {
        // What the radio cannot store would come back from it as another name, or none.
        out.message = texts::kNameCharacters;
        out.capitalTitle = true;
        out.editorText = text(r, ColName);
        return out;
    }
    cell(r, ColName) = name;
    return out;
}

void ChannelSheet::enterChoice(int r, int c, const QString& text) {
    if (c < ColRxTone || c > ColSigCode || isEmptyChannel(r)) return;
    cell(r, c) = text;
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
            enterChoice(r, c, typed);
            return {};
    }
}

void ChannelSheet::encoded(const Record& record) {
    label_ = recordLabel(record);
    if (onEncoded) onEncoded(label_);
}

Record ChannelSheet::imageRecord(int r) const {
    Record rec;
    for (int i = 0; i < 16; ++i) rec[i] = write_.at(r, i);
    return rec;
}

void ChannelSheet::Encode_chann(int r) {
    if (!inGrid(r)) return;
    const Record rec = encodeRecord(grid_[r]);
    for (int i = 0; i < 16; ++i) write_.set(r, i, rec[i]);
    for (int i = 16; i < 32; ++i) write_.set(r, i, 0xFF);
    // Name codes only for a channel: an empty one must not keep the codes of what was
    // there before.
    if (!isEmptyChannel(r)) {
        const NameCodes codes = nameCodes(text(r, ColName).trimmed());
        for (int j = 0; j < kNameLength; ++j) write_.set(r, 16 + j, codes[j]);
    }
    encoded(rec);
}

void ChannelSheet::Encode_name(int r) {
    if (!inGrid(r)) return;
    Record rec;
    rec.fill(0xFF);
    if (!isEmptyChannel(r)) rec = nameRecord(text(r, ColName));
    for (int i = 0; i < 16; ++i) write_.set(r, i, rec[i]);
    encoded(rec);
}

void ChannelSheet::Decode_chann(int r) {
    if (!inGrid(r)) return;
    decodeRecord(imageRecord(r), grid_[r]);
}

void ChannelSheet::Decode_file_name(int r) {
    if (!inGrid(r)) return;
    Decode_chann(r);
    if (write_.at(r, 0) == 0xFF) {
        cell(r, ColName).clear();
        return;
    }
    NameCodes codes;
    for (int j = 0; j < kNameLength; ++j) codes[j] = write_.at(r, 16 + j);
    cell(r, ColName) = nameFromCodes(codes);
}

void ChannelSheet::Decode_name(int r, const quint8* six) {
    if (!inGrid(r)) return;
    cell(r, ColName) = isEmptyChannel(r) ? QString() : nameFromRecord(six);
}

QByteArray ChannelSheet::fileBytes() {
    std::vector<std::vector<int>> lines;
    lines.push_back({rows_});
    for (int r = 1; r <= rows_; ++r) {
        Encode_chann(r);
        std::vector<int> line;
        for (int i = 0; i < kFileValues; ++i) line.push_back(write_.at(r, i));
        lines.push_back(std::move(line));
    }
    return number_file::format(lines);
}

bool ChannelSheet::loadFile(const QByteArray& content, number_file::Error* error) {
    const auto numbers = number_file::parse(content, error);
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
