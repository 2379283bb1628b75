/*
 * Connects the FM model and its transfer plan to the generic radio area. describe lists each
 * preset's frequency and name under the grid's column titles. fillDemo builds a separate model on
 * its own state, fills some presets and band limits, encodes it, and copies the write image
 * records into the demo radio's memory.
 */
#include "fm/fm_area.h"

#include "core/app_state.h"

namespace corvane::fm {

// The band limit boxes are not described: the FM file does not hold them (the editor takes
// them from the radio's own bands).
std::vector<AreaItem> FmArea::describe(bool chn) {
    const auto value = [](const QString& v) { return itemValue(v.trimmed()); };
    // Entries 1 and 2 of the grid titles label the frequency and name columns; QStringList::value
    // gives an empty text if the list is shorter.
    const QStringList titles = plainTitles(texts::kGridFormat.in(chn));
    std::vector<AreaItem> items;
    const QString preset = chn ? QStringLiteral("FM 频道 %1") : QStringLiteral("FM preset %1");
    for (int row = 1; row <= kPresetCount; ++row) {
        const Preset& p = model_.preset(row);
        items.push_back({preset.arg(row), titles.value(1), value(p.freq)});
        items.push_back({preset.arg(row), titles.value(2), value(p.name)});
    }
    return items;
}

void FmArea::fillDemo(quint8* memory) const {
    // The demo radio reports 400 to 470 MHz on both bands.
    AppState state;
    // The upper limits are passed as 471 because bandHigh subtracts 1, so this model sees 400..470
    // MHz.
    state.setBands(400, 471, 400, 471);
    FmModel demo(state);
    demo.clear();
    demo.setPreset(1, {QStringLiteral("88.10000"), QStringLiteral("NEWS")});
    demo.setPreset(2, {QStringLiteral("91.50000"), QStringLiteral("CLASIC")});
    demo.setPreset(3, {QStringLiteral("94.30000"), QStringLiteral("JAZZ")});
    demo.setPreset(5, {QStringLiteral("99.90000"), QStringLiteral("CITY")});
    demo.setPreset(8, {QStringLiteral("102.75000"), QStringLiteral("ROCK1")});
    demo.setPreset(11, {QStringLiteral("107.20000"), QStringLiteral("TRAFIC")});
    for (BandBox b : {BandBox::ALow, BandBox::BLow}) demo.setBandBox(b, wholeMhzText(400));
    for (BandBox b : {BandBox::AHigh, BandBox::BHigh}) demo.setBandBox(b, wholeMhzText(470));
    demo.encodeAll();
    for (int i = 0; i <= FmModel::kBandRow; ++i) {
        const Record r = demo.writeRecord(i);
        // Rows 0..15 are presets at 0x3000 + 16·i (row 3 goes to 0x3030); row 16 is the band limit
        // record at 0x3F80.
        const int at = i < kPresetCount ? kPresetBase + i * kRecordSize : kBandLimitAddress;
        std::copy(r.begin(), r.end(), memory + at);
    }
}

}  // namespace corvane::fm
