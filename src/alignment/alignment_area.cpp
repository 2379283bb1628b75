#include "alignment/alignment_area.h"

#include <algorithm>

namespace corvane::alignment {

void AlignmentArea::prepare() {
    model_ = AlignmentModel();
    model_.setDefaults(alignmentPoints(state_));
}

bool AlignmentArea::canWrite(number_file::Error* why) const {
    const auto refusal = model_.writeRefusal();
    if (refusal && why) *why = *refusal;
    return !refusal;
}

bool AlignmentArea::canSave(number_file::Error* why) const {
    const auto refusal = model_.saveRefusal();
    if (refusal && why) *why = *refusal;
    return !refusal;
}

QByteArray AlignmentArea::saveBytes() {
    return model_.saveBytes(nullptr).value_or(QByteArray());
}

bool AlignmentArea::loadBytes(const QByteArray& content, number_file::Error* error) {
    return model_.loadBytes(content, alignmentPoints(state_), error);
}

std::vector<AreaItem> AlignmentArea::describe(bool chn) {
    const auto value = [](const QString& v) { return itemValue(v.trimmed()); };
    std::vector<AreaItem> items;
    const QString item = chn ? QStringLiteral("调整项目 %1（%2）") : QStringLiteral("alignment item %1 (%2)");
    for (int k = 1; k <= kItems; ++k) {
        const QString place = item.arg(k).arg(QString::fromUtf8(itemInfo(k).name).trimmed());
        // Points by their number: which frequency a point stands for comes from the radio's
        // A band, which the file does not hold.
        for (int c = 1; c <= kMaxPoints; ++c)
            items.push_back({place, (chn ? QStringLiteral("调整点 %1") : QStringLiteral("point %1")).arg(c),
                             value(model_.cell(k, c))});
    }
    const auto& lists = listInfos();
    for (int i = 0; i < kLists; ++i)
        items.push_back({chn ? QStringLiteral("调整参数") : QStringLiteral("alignment"),
                         QString::fromUtf8(lists[size_t(i)].label).trimmed(), QString::number(model_.list(i))});
    return items;
}

void AlignmentArea::fillDemo(quint8* memory) const {
    // A UHF radio of 400..470 MHz: 15 points, the 16th byte repeating the 15th, as the
    // editor writes them. Power rises a little towards the band edges, tuning falls.
    const std::vector<int> points = alignmentPoints(400, 471);
    const int n = int(points.size());
    for (int k = 1; k <= kItems; ++k) {
        const ItemInfo& info = itemInfo(k);
        quint8* rec = memory + kBase + 16 * (k - 1);
        for (int j = 0; j < kMaxPoints; ++j) {
            const int p = std::min(j, n - 1);
            int v = info.defaultValue;
            if (info.max == 255 && k <= 10)
                v += (p - n / 2) * (p - n / 2) / 8;
            else if (info.max == 255 && k >= 21)
                v -= p * 3;
            else if (info.max == 255)
                v += (p % 3) - 1;
            rec[j] = quint8(std::clamp(v, 0, info.max));
        }
    }
    // Records 23..32: factory data the editor never shows but must keep.
    for (int r = kFirstHidden; r < kFirstHidden + kHiddenRecords; ++r)
        for (int b = 0; b < 16; ++b)
            memory[kBase + 16 * (r - 1) + b] = quint8((r * 37 + b * 11) & 0xFF);
    // Records 33..36 and 38..48 unused (erased); record 37 the settings.
    for (int r = kFirstHidden + kHiddenRecords; r <= kAreaRecords; ++r)
        for (int b = 0; b < 16; ++b) memory[kBase + 16 * (r - 1) + b] = 0xFF;
    quint8* settings = memory + kSettingsAddress;
    for (int b = 0; b < 9; ++b) settings[b] = 0;
    for (int i = 0; i < kLists; ++i) settings[9 + i] = quint8(listInfos()[i].defaultValue);
    settings[11] = 132;  // wideband receive gain fine, trimmed at the factory
}

}  // namespace corvane::alignment
