/*
 * Translates between the radio's settings memory and the state of the settings window.
 * OptionBytes::fromImage cuts a MemoryImage into a 64-byte settings block and two 32-byte VFO
 * records; decode turns them into list indices, check states and box texts, and encode packs that
 * state back into a fresh image. All changes go through setIndex, setCheck and setText, so their
 * clamping and interlocks hold whether a value comes from the file, the radio or the user. The
 * leave methods check a text box when the user leaves it, rewrite bad text, and return an Outcome
 * naming a warning and the box to focus. fileBytes and loadFile carry the same image as a
 * number_file text.
 */
#include "options/options_model.h"

#include <algorithm>
#include <vector>

#include "options/leading_number.h"
#include "options/options_texts.h"
#include "core/app_state.h"
#include "core/code_tables.h"

namespace corvane::options {

namespace {

// Where each list and check box of the settings area is stored (offset from 0x0E20).
struct ListSlot {
    List list;
    int offset;
};
// Lists stored as one byte in the settings block, that byte being the list index; the per-band
// lists live in the VFO records instead.
constexpr ListSlot kListSlots[] = {
    {List::Sql, 2},    {List::Tot, 6},       {List::Vox, 7},     {List::Abr, 9},
    {List::Voice, 14}, {List::Ring, 18},     {List::DtmfSt, 19}, {List::ScanRev, 20},
    {List::PttId, 24}, {List::PttDelay, 25}, {List::TdrAb, 26},  {List::MdfA, 27},
    {List::MdfB, 28},  {List::Pf1, 29},      {List::Pf2, 30},    {List::WtLed, 34},
    {List::RxLed, 35}, {List::TxLed, 36},
};
struct CheckSlot {
    Check check;
    int offset;
};
// Checks stored as a whole byte: decode treats any nonzero byte as set, and encode writes 1 or 0.
constexpr CheckSlot kCheckSlots[] = {
    {Check::Tdr, 0},  {Check::Save, 3},  {Check::Beep, 15},   {Check::Ani, 16},
    {Check::Bcl, 31}, {Check::Comp, 32}, {Check::Autolk, 33}, {Check::Lock, 45},
};
// The flag byte at offset 42. Bit 2 is always written clear; bit 7 is the work band.
constexpr int kFlagOffset = 42;
struct FlagBit {
    Check check;
    quint8 mask;
};
// Checks that share the flag byte, one bit each.
constexpr FlagBit kFlagBits[] = {
    {Check::ChannMenu, 0x01}, {Check::ChannInit, 0x02}, {Check::AlarmSound, 0x08},
    {Check::Radio, 0x10},     {Check::ChannSyn, 0x20},  {Check::AlarmVantorOld, 0x40},
};
constexpr quint8 kBandBBit = 0x80;
constexpr int kModeOffset = 44;
constexpr int kChannTotalOffset = 46;
constexpr int kPasswordOffset = 47;
// The four limit boxes thus fill offsets 53 to 60, in the order of kLimitBoxes.
constexpr int kLimitOffset = 53;  // d0, d1, t0, t1: two bytes each
constexpr TextBox kLimitBoxes[] = {TextBox::PvfoD0, TextBox::PvfoD1, TextBox::PvfoT0,
                                   TextBox::PvfoT1};

int offsetOf(List list) {
    for (const auto& s : kListSlots)
        if (s.list == list) return s.offset;
    return -1;
}
int offsetOf(Check check) {
    for (const auto& s : kCheckSlots)
        if (s.check == check) return s.offset;
    return -1;
}
// Returns 0 for a check with no flag bit, so a flag test on it reads as clear and encode adds no
// bit.
quint8 maskOf(Check check) {
    for (const auto& f : kFlagBits)
        if (f.check == check) return f.mask;
    return 0;
}

/// The offset list entry for a stored number of kHz: kHz / 50, clamped to the last entry,
/// then rounded with a half to the even neighbour (75 kHz is entry 2, 25 kHz entry 0).
int offsetIndex(qint64 khz, int last) {
    // Example with last = 10: 130 kHz gives q 2, r 30, so entry 3; 125 kHz gives q 2, r 25, q
    // even, so entry 2; 600 kHz returns 10.
    if (khz >= qint64(last) * 50) return last;
    const qint64 q = khz / 50, r = khz % 50;
    if (r > 25 || (r == 25 && q % 2 == 1)) return int(q + 1);
    return int(q);
}

// The Outcome keeps only the message's address, so the Tr passed must outlive it; callers pass the
// texts constants.
Outcome warning(const Tr& message, std::optional<TextBox> focus, bool capitalTitle = true) {
    Outcome o;
    o.message = &message;
    o.capitalTitle = capitalTitle;
    o.focus = focus;
    return o;
}

}  // namespace

// Settings come from rows 0 to 3, VFO A from rows 6 and 7, VFO B from rows 8 and 9, sixteen bytes
// a row; these are the rows encode writes.
OptionBytes OptionBytes::fromImage(const MemoryImage& image) {
    OptionBytes b;
    for (int k = 0; k < 64; ++k) b.settings[size_t(k)] = image.at(k / 16, k % 16);
    for (int k = 0; k < 32; ++k) {
        b.vfoA[size_t(k)] = image.at(6 + k / 16, k % 16);
        b.vfoB[size_t(k)] = image.at(8 + k / 16, k % 16);
    }
    return b;
}

OptionsModel::OptionsModel(AppState& state) : state_(state) {
    setDefaults();
}

int OptionsModel::low() const {
    return state_.Freq_low();
}
int OptionsModel::high() const {
    return state_.Freq_high();
}

// An index of -1 marks a tone kept as text by setTone, and that text is shown instead of a list
// entry.
QString OptionsModel::listText(List list, bool langChn) const {
    const int i = index(list);
    if (i < 0) return toneText_[size_t(list)];
    return listEntries(list, langChn).value(i);
}

// Clamping maps any stored byte to a real entry: byte 9 into a list of 5 entries becomes entry 4.
// Choosing an entry also drops any kept tone text.
void OptionsModel::setIndex(List list, int i) {
    i = std::clamp(i, 0, listSize(list) - 1);
    index_[size_t(list)] = i;
    toneText_[size_t(list)].clear();
    // A scrambler cannot run with the compander.
    if ((list == List::ScrA || list == List::ScrB) && i != 0) checks_[size_t(Check::Comp)] = false;
}

// Interlocks act only on a change from clear to set, which is why decode clears a check before
// setting it. Comp resets both scramblers by writing index_ directly, not through setIndex, so the
// two rules cannot call each other.
void OptionsModel::setCheck(Check check, bool set) {
    const bool was = checks_[size_t(check)];
    checks_[size_t(check)] = set;
    if (set && !was) {
        if (check == Check::Comp) {
            index_[size_t(List::ScrA)] = 0;
            index_[size_t(List::ScrB)] = 0;
        } else if (check == Check::ChannSyn) {
            checks_[size_t(Check::Tdr)] = false;
        }
    }
}

// English entries are tried before Chinese, the first trimmed case-insensitive match wins, and
// text matching nothing selects entry 0.
void OptionsModel::typeIntoList(List list, const QString& typed) {
    const QString t = typed.trimmed();
    for (bool chn : {false, true}) {
        const QStringList entries = listEntries(list, chn);
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i].trimmed().compare(t, Qt::CaseInsensitive) == 0) {
                setIndex(list, i);
                return;
            }
        }
    }
    setIndex(list, 0);
}

// Only the channel total is checked while typing: "0" or "300" becomes "128" with a warning. The
// total reaches state_ only in leaveChannTotal or decode.
Outcome OptionsModel::setText(TextBox box, const QString& text) {
    texts_[size_t(box)] = text;
    if (box != TextBox::ChannTotal) return {};
    const LeadingNumber v = LeadingNumber::parse(text);
    if (v.compare(1) < 0 || v.compare(128) > 0) {
        texts_[size_t(box)] = QStringLiteral("128");
        return warning(texts::kChannTotalRange, TextBox::ChannTotal);
    }
    return {};
}

Outcome OptionsModel::leave(TextBox box) {
    switch (box) {
        case TextBox::ChannTotal:
            return leaveChannTotal();
        case TextBox::FreqA:
        case TextBox::FreqB:
            return leaveFrequency(box);
        case TextBox::MenuPwd:
            return leavePassword();
        // The four limit boxes.
        default:
            return leaveLimit(box);
    }
}

Outcome OptionsModel::leaveChannTotal() {
    const LeadingNumber v = LeadingNumber::parse(text(TextBox::ChannTotal));
    if (v.compare(1) < 0 || v.compare(128) > 0) {
        texts_[size_t(TextBox::ChannTotal)] = QStringLiteral("128");
        return warning(texts::kChannTotalRange, TextBox::ChannTotal);
    }
    // The only place outside decode where a typed total is passed on to state_.
    state_.setChannTotal(int(v.rounded()));
    return {};
}

Outcome OptionsModel::leaveFrequency(TextBox box) {
    const LeadingNumber f = LeadingNumber::parse(text(box));
    if (f.compare(low()) < 0) {
        // Below the band: the lowest whole MHz plus 25 kHz.
        texts_[size_t(box)] = QStringLiteral("%1.02500").arg(low());
        return warning(texts::kFreqRange, box, false);
    }
    if (f.compare(high()) > 0) {
        // Above the band: one MHz below the upper bound plus 625 kHz.
        texts_[size_t(box)] = QStringLiteral("%1.62500").arg(high() - 1);
        return warning(texts::kFreqRange, box, false);
    }
    // The radio steps in 2.5 kHz: the last two digits are the quarter of 100 Hz below.
    const qint64 h = f.scaled(5);
    const qint64 q = h % 100;
    const char* quarter = q < 25 ? "00" : q < 50 ? "25" : q < 75 ? "50" : "75";
    texts_[size_t(box)] = QStringLiteral("%1.%2%3")
                              .arg(h / 100000)
                              .arg((h / 100) % 1000, 3, 10, QChar('0'))
                              .arg(QLatin1String(quarter));
    return {};
}

Outcome OptionsModel::leavePassword() {
    const QString t = text(TextBox::MenuPwd).trimmed();
    // An empty password is accepted.
    if (t.isEmpty()) return {};
    if (t.size() != 6) return warning(texts::kPasswordLength, TextBox::MenuPwd);
    // Compared as texts, as the radio's own menu does: a digit first lets the rest through.
    if (t < QStringLiteral("000000") || t > QStringLiteral("999999"))
        return warning(texts::kPasswordRange, TextBox::MenuPwd);
    return {};
}

void OptionsModel::resetReceiveLimits() {
    // Only the receive limits are reset; the transmit limits keep their text.
    texts_[size_t(TextBox::PvfoD0)] = QString::number(low());
    texts_[size_t(TextBox::PvfoD1)] = QString::number(high() - 1);
}

// Keeps the four limits ordered as low <= D0 <= T0 <= T1 <= D1 <= high - 1 where it can: a bad
// receive limit resets both receive limits, an accepted one pulls the transmit limits along, and a
// bad transmit limit is copied from its bound. T0 below D0 only warns and keeps the text.
Outcome OptionsModel::leaveLimit(TextBox box) {
    // Each call reparses the current text, so a copy made earlier in the same case is seen by the
    // comparisons after it: once T0 is raised to D0, T1 is compared with the new T0.
    auto num = [this](TextBox b) { return LeadingNumber::parse(text(b)).value(); };
    auto copy = [this](TextBox to, TextBox from) { texts_[size_t(to)] = text(from); };
    const double lo = low(), top = high() - 1;
    switch (box) {
        case TextBox::PvfoD0:
            if (num(TextBox::PvfoD0) < lo) {
                resetReceiveLimits();
                return warning(texts::kRxLowBelowWork, box);
            }
            if (num(TextBox::PvfoD1) < num(TextBox::PvfoD0)) {
                resetReceiveLimits();
                return warning(texts::kRxLowAboveHigh, box);
            }
            if (num(TextBox::PvfoT0) < num(TextBox::PvfoD0)) copy(TextBox::PvfoT0, TextBox::PvfoD0);
            if (num(TextBox::PvfoT1) < num(TextBox::PvfoT0)) copy(TextBox::PvfoT1, TextBox::PvfoT0);
            return {};
        case TextBox::PvfoD1:
            if (num(TextBox::PvfoD1) > top) {
                resetReceiveLimits();
                return warning(texts::kRxHighAboveWork, box);
            }
            if (num(TextBox::PvfoD1) < num(TextBox::PvfoD0)) {
                resetReceiveLimits();
                return warning(texts::kRxHighBelowLow, box);
            }
            if (num(TextBox::PvfoT1) > num(TextBox::PvfoD1)) copy(TextBox::PvfoT1, TextBox::PvfoD1);
            if (num(TextBox::PvfoT1) < num(TextBox::PvfoT0)) copy(TextBox::PvfoT1, TextBox::PvfoT0);
            return {};
        case TextBox::PvfoT0:
            if (num(TextBox::PvfoT0) > num(TextBox::PvfoT1)) {
                copy(TextBox::PvfoT0, TextBox::PvfoT1);
                return warning(texts::kTxLowAboveHigh, box);
            }
            if (num(TextBox::PvfoT0) < num(TextBox::PvfoD0))
                return warning(texts::kTxLowBelowRxLow, box);
            return {};
        case TextBox::PvfoT1:
            if (num(TextBox::PvfoT1) > num(TextBox::PvfoD1)) {
                copy(TextBox::PvfoT1, TextBox::PvfoD1);
                return warning(texts::kTxHighAboveRxHigh, box);
            }
            if (num(TextBox::PvfoT1) < num(TextBox::PvfoT0)) {
                copy(TextBox::PvfoT1, TextBox::PvfoT0);
                return warning(texts::kTxHighBelowTxLow, box);
            }
            return {};
        default:
            return {};
    }
}

// Also the fallback for any field decode cannot read.
QString OptionsModel::defaultText(TextBox box) const {
    switch (box) {
        case TextBox::ChannTotal:
            return QString::number(state_.channTotal());
        case TextBox::FreqA:
            return QStringLiteral("%1.02500").arg(low());
        case TextBox::FreqB:
            return QStringLiteral("%1.62500").arg(high() - 1);
        case TextBox::MenuPwd:
            return QStringLiteral("271946");
        case TextBox::PvfoD0:
        case TextBox::PvfoT0:
            return QString::number(low());
        case TextBox::PvfoD1:
        case TextBox::PvfoT1:
            return QString::number(high() - 1);
    }
    return {};
}

// The order counts because setCheck interlocks act on the sequence of calls: Comp is defaulted
// after the scramblers, so a set Comp default resets them, and ChannSyn after Tdr, so a set
// ChannSyn default clears Tdr. A channel total from state_ outside 1 to 128 becomes "128" and its
// warning is dropped.
void OptionsModel::setDefaults() {
    auto dflt = [this](List l) { setIndex(l, listInfo(l).defaultIndex); };
    auto dfltCheck = [this](Check c) { setCheck(c, checkInfo(c).defaultSet); };
    for (Band band : {Band::A, Band::B}) {
        setText(band == Band::A ? TextBox::FreqA : TextBox::FreqB,
                defaultText(band == Band::A ? TextBox::FreqA : TextBox::FreqB));
        for (BandField f : {BandField::Txp, BandField::RTone, BandField::TTone, BandField::Wn,
                            BandField::Sft, BandField::Offset, BandField::Scr, BandField::Step,
                            BandField::OptSig, BandField::SpMute, BandField::SInfo})
            dflt(bandList(band, f));
    }
    dflt(List::Tot);
    dflt(List::Sql);
    dflt(List::Voice);
    for (Check c : {Check::Radio, Check::Ani, Check::AlarmSound, Check::AlarmVantorOld})
        dfltCheck(c);
    setChannelMode(false);
    setText(TextBox::ChannTotal, defaultText(TextBox::ChannTotal));
    setBandB(false);
    for (Check c : {Check::Tdr, Check::ChannMenu, Check::ChannInit, Check::ChannSyn}) dfltCheck(c);
    for (List l : {List::MdfA, List::MdfB, List::DtmfSt, List::Vox, List::Abr, List::Ring,
                   List::ScanRev, List::PttId, List::PttDelay})
        dflt(l);
    for (Check c : {Check::Lock, Check::Autolk, Check::Bcl, Check::Beep, Check::Save, Check::Comp})
        dfltCheck(c);
    for (List l : {List::TdrAb, List::Pf1, List::Pf2, List::WtLed, List::RxLed, List::TxLed})
        dflt(l);
    setText(TextBox::MenuPwd, defaultText(TextBox::MenuPwd));
    for (TextBox b : kLimitBoxes) setText(b, defaultText(b));
}

// ---------------------------------------------------------------------------------------------
// Decode

void OptionsModel::setTone(List list, quint8 low, quint8 high) {
    // Both bytes zero, or either byte 0xFF, means no tone.
    if ((low == 0 && high == 0) || low == 0xFF || high == 0xFF) {
        setIndex(list, 0);
    } else if (high == 0) {
        // A DCS number beyond the table names no code: shown and written back as no tone
        // rather than as a code the radio never held.
        const int entry = low + 50;
        setIndex(list, entry < kToneCount ? entry : 0);
    } else {
        // CTCSS in tenths of Hz, low byte first: low 110 and high 3 give 878, that is the text
        // "87.8", which is then looked up in the tone table.
        const int tenths = high * 256 + low;
        const QString text = QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
        const int entry = Tone_table().indexOf(text);
        if (entry >= 1 && entry < kFirstDcs) {
            setIndex(list, entry);
        } else {
            // A tone the list lacks is kept as its text, so it survives a read and a write.
            setIndex(list, 0);
            // Set after setIndex, because setIndex clears the kept text.
            index_[size_t(list)] = -1;
            toneText_[size_t(list)] = text;
        }
    }
}

// Bytes 8 to 15 are single digits, three for MHz and five decimals. A leading zero is dropped:
// 0,4,4,6,2,5,0,0 gives "44.62500" and 1,4,5,1,2,5,0,0 gives "145.12500".
QString OptionsModel::decodeFrequency(const std::array<quint8, 32>& r, Band band) const {
    // A record with a byte that is no decimal digit holds no frequency (an erased radio
    // holds 0xFF): show the band's default, so a write sends a frequency the radio can use.
    for (int k = 8; k < 16; ++k)
        if (r[size_t(k)] > 9) return defaultText(band == Band::A ? TextBox::FreqA : TextBox::FreqB);
    QString t;
    if (r[8] >= 1) t += QString::number(r[8]);
    t += QString::number(r[9]);
    t += QString::number(r[10]);
    t += QLatin1Char('.');
    for (int k = 11; k < 16; ++k) t += QString::number(r[size_t(k)]);
    return t;
}

// Hundreds in the low nibble of the first byte, tens and units as the two nibbles of the second:
// 0x01 and 0x36 give "136", the inverse of encode's packing.
QString OptionsModel::decodeLimit(quint8 first, quint8 second, TextBox box) const {
    const int digits[3] = {first & 0x0F, second >> 4, second & 0x0F};
    // A nibble above 9 is no decimal digit: the band's own limit stands in for it.
    for (int d : digits)
        if (d > 9) return defaultText(box);
    return QString::number(digits[0]) + QString::number(digits[1]) + QString::number(digits[2]);
}

// Bytes 16 to 21 hold the offset in kHz as decimal digits, 22 to 25 the two tones, 28 to 30 two
// indices a byte (high nibble first), and bits 7 and 6 of byte 31 the power and width lists. Bytes
// 0 to 7, 26 and 27 are not read.
void OptionsModel::decodeBand(const std::array<quint8, 32>& r, Band band) {
    auto list = [band](BandField f) { return bandList(band, f); };
    setText(band == Band::A ? TextBox::FreqA : TextBox::FreqB, decodeFrequency(r, band));

    bool digitsOk = true;
    // The digits are summed even when one is bad, but the sum is used only when all are digits.
    qint64 khz = 0;
    for (int k = 16; k < 22; ++k) {
        digitsOk = digitsOk && r[size_t(k)] <= 9;
        khz = khz * 10 + r[size_t(k)];
    }
    const List offset = list(BandField::Offset);
    setIndex(offset,
             digitsOk ? offsetIndex(khz, listSize(offset) - 1) : listInfo(offset).defaultIndex);

    setTone(list(BandField::RTone), r[22], r[23]);
    setTone(list(BandField::TTone), r[24], r[25]);

    setIndex(list(BandField::Sft), r[28] >> 4);
    setIndex(list(BandField::SInfo), r[28] & 0x0F);
    setIndex(list(BandField::SpMute), r[29] >> 4);
    setIndex(list(BandField::OptSig), r[29] & 0x0F);
    setIndex(list(BandField::Step), r[30] >> 4);
    setIndex(list(BandField::Scr), r[30] & 0x0F);

    setIndex(list(BandField::Txp), (r[31] & 0x80) ? 1 : 0);
    setIndex(list(BandField::Wn), (r[31] & 0x40) ? 1 : 0);
}

// Works in the same order as setDefaults, so interlocks resolve the same way. The outcome returned
// and kept in lastDecode_ comes only from the channel total; every other field is clamped or
// replaced without a warning.
Outcome OptionsModel::decode(const OptionBytes& bytes) {
    const auto& s = bytes.settings;
    auto byte = [&s](int offset) { return s[size_t(offset)]; };
    auto list = [&](List l) { setIndex(l, byte(offsetOf(l))); };
    // Cleared first, so that an interlock acts whatever the box showed before.
    auto check = [&](Check c, bool set) {
        setCheck(c, false);
        setCheck(c, set);
    };
    // Any nonzero byte reads as set.
    auto stored = [&](Check c) { check(c, byte(offsetOf(c)) != 0); };
    auto flag = [&](Check c) { check(c, (byte(kFlagOffset) & maskOf(c)) != 0); };

    list(List::Tot);
    list(List::Sql);
    list(List::Voice);
    setChannelMode(byte(kModeOffset) != 0);

    // Capped before display: byte 255 shows as "200", which setText then turns into "128" with a
    // warning, and state_ keeps its old total.
    const int total = std::min<int>(byte(kChannTotalOffset), 200);
    const Outcome outcome = setText(TextBox::ChannTotal, QString::number(total));
    if (total >= 1 && total <= 128) state_.setChannTotal(total);

    setBandB((byte(kFlagOffset) & kBandBBit) != 0);
    stored(Check::Tdr);
    flag(Check::ChannMenu);
    flag(Check::ChannInit);
    flag(Check::ChannSyn);
    flag(Check::AlarmVantorOld);

    for (List l : {List::MdfA, List::MdfB, List::DtmfSt, List::Vox, List::Abr, List::Ring,
                   List::ScanRev, List::PttId, List::PttDelay})
        list(l);
    for (Check c : {Check::Lock, Check::Autolk, Check::Bcl, Check::Beep, Check::Save, Check::Comp})
        stored(c);
    flag(Check::AlarmSound);
    flag(Check::Radio);
    stored(Check::Ani);
    for (List l : {List::TdrAb, List::Pf1, List::Pf2, List::WtLed, List::RxLed, List::TxLed})
        list(l);

    QString password;
    // Each byte is written as its decimal number, so a byte above 9 adds more than one character.
    for (int k = 0; k < 6; ++k) password += QString::number(byte(kPasswordOffset + k));
    setText(TextBox::MenuPwd, password);

    for (int i = 0; i < 4; ++i) {
        const int at = kLimitOffset + 2 * i;
        setText(kLimitBoxes[i], decodeLimit(byte(at), byte(at + 1), kLimitBoxes[i]));
    }

    decodeBand(bytes.vfoA, Band::A);
    decodeBand(bytes.vfoB, Band::B);
    lastDecode_ = outcome;
    return outcome;
}

// ---------------------------------------------------------------------------------------------
// Encode

int OptionsModel::toneCode(List list) const {
    const int i = index(list);
    if (i < 0)
        return int(
            std::clamp<qint64>(LeadingNumber::parse(toneText_[size_t(list)]).scaled(1), 0, 0xFFFF));
    if (i == 0) return 0;
    if (i < kFirstDcs) return ctcssTenths(i);
    return i - 50;
}

void OptionsModel::encodeBand(MemoryImage& image, int row, Band band) const {
    // Zero-filled, so the bytes decodeBand ignores go out as 0.
    std::array<quint8, 32> r{};
    auto list = [band](BandField f) { return bandList(band, f); };

    const LeadingNumber f =
        LeadingNumber::parse(text(band == Band::A ? TextBox::FreqA : TextBox::FreqB));
    // A negative frequency leaves all eight digits 0.
    if (!f.negative()) {
        const int mhz = int(std::min<qint64>(f.whole(), 999));
        r[8] = quint8(mhz / 100);
        r[9] = quint8(mhz / 10 % 10);
        r[10] = quint8(mhz % 10);
        for (int k = 0; k < 5; ++k)
            r[size_t(11 + k)] =
                quint8(k < f.decimals().size() ? f.decimals().at(k).digitValue() : 0);
    }

    // Entry 3 gives 150 kHz, written least significant digit last as 0,0,0,1,5,0.
    int khz = 50 * index(list(BandField::Offset));
    for (int k = 21; k >= 16; --k, khz /= 10) r[size_t(k)] = quint8(khz % 10);

    const int rx = toneCode(list(BandField::RTone)), tx = toneCode(list(BandField::TTone));
    r[22] = quint8(rx & 0xFF);
    r[23] = quint8(rx >> 8);
    r[24] = quint8(tx & 0xFF);
    r[25] = quint8(tx >> 8);

    // Two indices share a byte as high and low nibble, as decodeBand reads them back.
    auto pair = [&](BandField hi, BandField lo) {
        return quint8(index(list(hi)) * 16 + index(list(lo)));
    };
    r[28] = pair(BandField::Sft, BandField::SInfo);
    r[29] = pair(BandField::SpMute, BandField::OptSig);
    r[30] = pair(BandField::Step, BandField::Scr);
    r[31] = quint8((index(list(BandField::Txp)) == 1 ? 0x80 : 0) |
                   (index(list(BandField::Wn)) == 1 ? 0x40 : 0));

    for (int k = 0; k < 32; ++k) image.set(row + k / 16, k % 16, r[size_t(k)]);
}

// The settings block starts zeroed, so offsets without a slot, and bit 2 of the flag byte, go out
// as 0.
MemoryImage OptionsModel::encode() const {
    std::array<quint8, 64> s{};
    for (const auto& slot : kListSlots) s[size_t(slot.offset)] = quint8(index(slot.list));
    for (const auto& slot : kCheckSlots) s[size_t(slot.offset)] = checked(slot.check) ? 1 : 0;
    quint8 flags = bandB() ? kBandBBit : 0;
    for (const auto& f : kFlagBits)
        if (checked(f.check)) flags |= f.mask;
    s[kFlagOffset] = flags;
    s[kModeOffset] = channelMode() ? 1 : 0;
    s[kChannTotalOffset] = quint8(
        std::clamp<qint64>(LeadingNumber::parse(text(TextBox::ChannTotal)).rounded(), 0, 255));

    const QString password = text(TextBox::MenuPwd).trimmed();
    for (int k = 0; k < 6; ++k) {
        // Missing characters and characters that are not digits are written as 0.
        const QChar c = k < password.size() ? password.at(k) : QChar();
        s[size_t(kPasswordOffset + k)] =
            quint8(c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0);
    }

    for (int i = 0; i < 4; ++i) {
        const int mhz =
            int(std::clamp<qint64>(LeadingNumber::parse(text(kLimitBoxes[i])).rounded(), 0, 999));
        s[size_t(kLimitOffset + 2 * i)] = quint8(mhz / 100);
        s[size_t(kLimitOffset + 2 * i + 1)] = quint8((mhz / 10 % 10) * 16 + mhz % 10);
    }

    // Only rows 0 to 3 and 6 to 9 are filled here; the rest stay as the MemoryImage constructor
    // leaves them.
    MemoryImage image(kImageRows, kImageCols);
    for (int k = 0; k < 64; ++k) image.set(k / 16, k % 16, s[size_t(k)]);
    encodeBand(image, 6, Band::A);
    encodeBand(image, 8, Band::B);
    return image;
}

// ---------------------------------------------------------------------------------------------
// File

QByteArray OptionsModel::fileBytes() const {
    // Each cell goes out as one number, row by row.
    const MemoryImage image = encode();
    std::vector<std::vector<int>> rows(kImageRows, std::vector<int>(kImageCols));
    for (int r = 0; r < kImageRows; ++r)
        for (int c = 0; c < kImageCols; ++c) rows[size_t(r)][size_t(c)] = image.at(r, c);
    return number_file::format(rows);
}

bool OptionsModel::loadFile(const QByteArray& content, number_file::Error* error,
                            Outcome* outcome) {
    // Anything other than exactly kFileNumbers numbers fails here, with the reason written through
    // error and the model left unchanged.
    const auto numbers = number_file::parseExactly(content, kFileNumbers, error);
    if (!numbers) return false;
    MemoryImage image(kImageRows, kImageCols);
    // Numbers fill the image row by row, kImageCols to a row.
    for (int k = 0; k < kFileNumbers; ++k)
        image.set(k / kImageCols, k % kImageCols, (*numbers)[size_t(k)]);
    const Outcome o = decode(OptionBytes::fromImage(image));
    if (outcome) *outcome = o;
    // True even when decode warned; that warning reaches the caller only through outcome, which
    // may be null.
    return true;
}

}  // namespace corvane::options
