#include "options/options_area.h"

#include "core/app_state.h"
#include "core/code_tables.h"

namespace corvane::options {

OptionsArea::OptionsArea(AppState& state) : model_(state), plan_(model_, state) {}

void OptionsArea::fillDemo(quint8* memory) const {
    // A radio of the demo's 400..470 MHz band, set up as a dealer might deliver it.
    AppState state;
    state.setFreqLimits(400, 471);
    OptionsModel m(state);
    m.setChannelMode(true);
    m.setText(TextBox::FreqA, QStringLiteral("435.02500"));
    m.setText(TextBox::FreqB, QStringLiteral("446.00625"));
    m.setIndex(List::RToneA, toneIndex(QStringLiteral("88.5")));
    m.setIndex(List::TToneA, toneIndex(QStringLiteral("88.5")));
    m.setIndex(List::RToneB, toneIndex(QStringLiteral("D023N")));
    m.setIndex(List::TToneB, toneIndex(QStringLiteral("D023N")));
    m.setIndex(List::SftA, 2);
    m.setIndex(List::OffsetA, 100);  // 5 MHz below, a common UHF repeater split
    m.setIndex(List::WnB, 1);
    m.setIndex(List::Sql, 3);
    m.setIndex(List::Voice, 1);
    m.setCheck(Check::Bcl, true);

    const MemoryImage image = m.encode();
    auto put = [&](int row, quint16 address) {
        for (int c = 0; c < kImageCols; ++c) memory[address + c] = image.at(row, c);
    };
    for (int k = 0; k < OptionsPlan::kWriteFrames; ++k) put(k, OptionsPlan::frameAddress(k));
}

}  // namespace corvane::options
