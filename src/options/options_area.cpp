/*
 * Ties the settings model and its transfer plan to the shared AppState. Without any window, it
 * builds two things for the tool and the demo. One is a demo memory image encoded from a model
 * filled as a radio might be delivered. The other is a flat list of every setting with its place,
 * caption and shown value in either language.
 */
#include "options/options_area.h"

#include "core/app_state.h"
#include "core/code_tables.h"

namespace corvane::options {

OptionsArea::OptionsArea(AppState& state) : model_(state), plan_(model_, state) {}

// Works on its own AppState, so the demo's limits never touch the shared ones.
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
    // In the shift list {OFF, +, -}, index 2 is "-"; index 100 of the offset list below reads
    // "05.000".
    m.setIndex(List::SftA, 2);
    m.setIndex(List::OffsetA, 100);  // 5 MHz below, a common UHF repeater split
    // Index 1 of the width list is "NARROR", and index 1 of the voice list is English.
    m.setIndex(List::WnB, 1);
    m.setIndex(List::Sql, 3);
    m.setIndex(List::Voice, 1);
    m.setCheck(Check::Bcl, true);

    const MemoryImage image = m.encode();
    // Row k of the encoded image goes to frame k's address, kImageCols bytes each, so memory must
    // reach that far past the last frame address.
    auto put = [&](int row, quint16 address) {
        for (int c = 0; c < kImageCols; ++c) memory[address + c] = image.at(row, c);
    };
    for (int k = 0; k < OptionsPlan::kWriteFrames; ++k) put(k, OptionsPlan::frameAddress(k));
}

}  // namespace corvane::options

namespace corvane::options {

std::vector<AreaItem> OptionsArea::describe(bool chn) {
    const QString place = chn ? QStringLiteral("可选参数") : QStringLiteral("options");
    std::vector<AreaItem> items;
    const auto value = itemValue;
    // The two VFO bands show the same captions; each is its own place.
    const QString bandA = chn ? QStringLiteral("可选参数 A 段") : QStringLiteral("options A band");
    const QString bandB = chn ? QStringLiteral("可选参数 B 段") : QStringLiteral("options B band");
    for (int l = 0; l < kListCount; ++l) {
        const ListInfo& info = listInfo(List(l));
        QString name = info.caption.in(chn).trimmed();
        // The offset lists carry no caption and no label control, so they get a fixed name here.
        if (l == int(List::OffsetA) || l == int(List::OffsetB)) name = chn ? QStringLiteral("频差") : QStringLiteral("Offset");
        // Any other blank caption falls back to the control's widget name.
        if (name.isEmpty()) name = QLatin1String(info.control);
        // Relies on the List order: general lists first, then band A from TxpA, then band B from
        // TxpB.
        const QString where = l >= int(List::TxpB) ? bandB : l >= int(List::TxpA) ? bandA : place;
        items.push_back({where, name, value(model_.listText(List(l), chn))});
    }
    for (int c = 0; c < kCheckCount; ++c) {
        const CheckInfo& info = checkInfo(Check(c));
        QString name = info.caption.in(chn).trimmed();
        if (name.isEmpty()) name = QLatin1String(info.control);
        items.push_back({place, name, model_.checked(Check(c)) ? QStringLiteral("ON") : QStringLiteral("OFF")});
    }
    // Indexed by TextBox, so its order follows the text-box table in options_controls.
    static const Tr kBoxes[kTextCount] = {{"信道总数", "Channel total"},   {"A 段频率", "Frequency A"},
                                          {"B 段频率", "Frequency B"},     {"菜单密码", "Menu password"},
                                          {"频率下限 1", "Lower limit 1"}, {"频率上限 1", "Upper limit 1"},
                                          {"频率下限 2", "Lower limit 2"}, {"频率上限 2", "Upper limit 2"}};
    for (int b = 0; b < kTextCount; ++b) items.push_back({place, kBoxes[b].in(chn), value(model_.text(TextBox(b)))});
    return items;
}

}  // namespace corvane::options
