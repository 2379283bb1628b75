/*
 * Converts the DTMF table between its editable form and the radio's byte area. Each code field is
 * a fixed run of digit codes: 0..9 for digits, 11..16 for * # A B C D, and kNoDigit for places
 * that hold no valid character. Flags are packed into bit masks. Dtmf_decode reads a padded copy
 * of the read area and clamps the time indices, while Dtmf_encode starts from an all-kNoDigit
 * write area and fills eight blocks with clock-derived filler. The entry rules check typed codes
 * and report what a text box or grid cell should keep and which message to show.
 */
#include "signalling/dtmf_model.h"

#include <QTime>
#include <algorithm>

#include "signalling/dtmf_two_tone_texts.h"

namespace corvane::dtmf {

namespace t = dtmf_two_tone::texts;

namespace {

constexpr char kDigits[] = "0123456789";
constexpr char kSigns[] = "*#ABCD";  // 11 .. 16

bool validCharacter(QChar c) {
    const char16_t u = c.unicode();
    // Only upper-case A to D are accepted; lower case fails.
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'D') || u == u'*' || u == u'#';
}

int clampIndex(int value, int entries) {
    // With 7 entries, 9 becomes 6 and -2 becomes 0.
    return std::clamp(value, 0, entries - 1);
}

void putField(QByteArray& area, int offset, const QString& text) {
    const auto field = codeField(text);
    for (int i = 0; i < kCodeLength; ++i) area[offset + i] = char(field[i]);
}

QString fieldAt(const QByteArray& area, int offset) {
    return codeText(reinterpret_cast<const quint8*>(area.constData()) + offset);
}

// The first flag is bit 0 and the next is bit 1, so {false, true} gives 2.
quint8 bits(std::initializer_list<bool> flags) {
    int value = 0, bit = 1;
    for (bool f : flags) {
        if (f) value |= bit;
        bit <<= 1;
    }
    return quint8(value);
}

template <size_t N>
quint8 bits(const std::array<bool, N>& flags) {
    int value = 0;
    for (size_t i = 0; i < N; ++i)
        if (flags[i]) value |= 1 << i;
    return quint8(value);
}

template <size_t N>
void unpack(quint8 byte, std::array<bool, N>& flags) {
    for (size_t i = 0; i < N; ++i) flags[i] = byte & (1 << i);
}

}  // namespace

quint8 Cov_c2d(const QString& character) {
    if (character.size() != 1) return kNoDigit;
    const char16_t u = character.at(0).unicode();
    if (u >= u'0' && u <= u'9') return quint8(u - u'0');
    // A sign maps to its position in kSigns plus 11: "#" is 12 and "D" is 16.
    for (int i = 0; i < 6; ++i)
        if (u == char16_t(kSigns[i])) return quint8(11 + i);
    return kNoDigit;
}

QString Cov_d2c(int code) {
    if (code >= 0 && code <= 9) return QString(QChar(kDigits[code]));
    if (code >= 11 && code <= 16) return QString(QChar(kSigns[code - 11]));
    // Code 10 and every code outside 0..16 give an empty string.
    return {};
}

std::array<quint8, kCodeLength> codeField(const QString& text) {
    // The text is trimmed, then padded with spaces or cut to kCodeLength; the spaces become
    // kNoDigit, so "*0#" becomes 11, 0, 12 followed by kNoDigit.
    const QString padded = text.trimmed().leftJustified(kCodeLength, u' ', true);
    std::array<quint8, kCodeLength> field{};
    for (int i = 0; i < kCodeLength; ++i) field[i] = Cov_c2d(padded.mid(i, 1));
    return field;
}

QString codeText(const quint8* field) {
    // A leading kNoDigit marks an unused field; later codes that Cov_d2c does not map add nothing
    // to the text.
    if (field[0] == kNoDigit) return {};
    QString text;
    for (int i = 0; i < kCodeLength; ++i) text += Cov_d2c(field[i]);
    return text;
}

std::optional<RuleMessage> Code_check(const QString& text) {
    // Six or more characters are refused before any character is looked at; empty text passes.
    if (text.size() >= 6) return RuleMessage{t::kCheckTitle, t::kMax5};
    // Every position of the typed text is tested against the trimmed text, so a space
    // anywhere (leading, trailing or inside) is refused.
    const QString trimmed = text.trimmed();
    for (int i = 0; i < text.size(); ++i) {
        if (i >= trimmed.size() || !validCharacter(trimmed.at(i)))
            return RuleMessage{t::kCheckTitle, t::kBadDigit};
    }
    return std::nullopt;
}

QStringList timeList() {
    QStringList l;
    // Index i stands for 50 + 10·i, so index 3 reads "80".
    for (int i = 0; i < kTimeEntries; ++i) l << QString::number(50 + 10 * i);
    return l;
}

QStringList groupCodeList() {
    return {QStringLiteral("*"), QStringLiteral("#"), QStringLiteral("A"),
            QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
}

quint8 fillerByte(int j, int k, int seconds) {
    // Rounds j·seconds/k to the nearest whole number, with ties going to the even one. With j 3, k
    // 16 and seconds 30, 90/16 leaves remainder 10, and twice that is 20 > 16, so the result is 6.
    // With j 8, k 16 and seconds 3, 24/16 is an exact half with odd quotient 1, so the result is
    // 2.
    const int num = j * seconds;
    int q = num / k;
    const int twice = 2 * (num % k);
    if (twice > k || (twice == k && (q % 2) == 1)) ++q;
    return quint8(q);
}

int clockSeconds() {
    return QTime::currentTime().second();
}

void DtmfModel::Dtmf_default() {
    onTime = 3;
    offTime = 3;
    encode.fill(QString());
    encode[0] = QStringLiteral("95162");
    encode[14] = QStringLiteral("95813");
    rxDisable = txDisable = false;
    ani = QStringLiteral("P114");
    pttPress = false;
    pttRelease = true;
    groupCode = QStringLiteral("*");
    masterId = QStringLiteral("31747");
    masterRights = {true, true, true, true, true};
    viceId = QStringLiteral("62053");
    viceRights = {true, true, false, false, false};
    decode = {QStringLiteral("C704"), QStringLiteral("B581"), QStringLiteral("D926"),
              QStringLiteral("C318"), QStringLiteral("B072"), QStringLiteral("D649")};
    ctrlOnly = true;
}

void DtmfModel::Dtmf_decode(const QByteArray& source) {
    QByteArray area = source.left(kReadBytes);
    // A short source is padded with kNoDigit so every fixed offset below stays in range; bytes
    // beyond kReadBytes are dropped.
    if (area.size() < kReadBytes) area.append(QByteArray(kReadBytes - area.size(), char(kNoDigit)));
    const auto byte = [&](int offset) { return quint8(area.at(offset)); };

    for (int n = 0; n < kEncodeRows; ++n) encode[n] = fieldAt(area, at::kEncode + 16 * n);
    for (int i = 0; i < 6; ++i) decode[i] = fieldAt(area, at::kDecode[i]);
    masterId = fieldAt(area, at::kMasterId);
    viceId = fieldAt(area, at::kViceId);
    ani = fieldAt(area, at::kAni);

    rxDisable = byte(at::kState) & 1;
    txDisable = byte(at::kState) & 2;
    pttPress = byte(at::kPtt) & 1;
    pttRelease = byte(at::kPtt) & 2;
    unpack(byte(at::kMasterRights), masterRights);
    unpack(byte(at::kViceRights), viceRights);
    ctrlOnly = byte(at::kCtrlOnly) != 0;

    // Out-of-range bytes are clamped into the time list rather than rejected.
    onTime = clampIndex(byte(at::kOnTime), kTimeEntries);
    offTime = clampIndex(byte(at::kOffTime), kTimeEntries);
    // A byte that is no DTMF code leaves the group code empty.
    groupCode = Cov_d2c(byte(at::kGroupCode));
}

QByteArray DtmfModel::Dtmf_encode() const {
    QByteArray area(kWriteBytes, char(kNoDigit));
    for (int n = 0; n < kEncodeRows; ++n) putField(area, at::kEncode + 16 * n, encode[n]);

    // Blocks 16 to 23 carry bytes derived from the clock; they are never read back.
    for (int k = 16; k <= 23; ++k)
        for (int j = 0; j < 16; ++j)
            area[k * 16 + j] = char(fillerByte(j, k, seconds ? seconds() : 0));

    for (int i = 0; i < 6; ++i) putField(area, at::kDecode[i], decode[i]);
    putField(area, at::kMasterId, masterId);
    putField(area, at::kViceId, viceId);
    putField(area, at::kAni, ani);

    area[at::kState] = char(bits({rxDisable, txDisable}));
    area[at::kCtrlOnly] = char(ctrlOnly ? 1 : 0);
    area[at::kPtt] = char(bits({pttPress, pttRelease}));
    area[at::kMasterRights] = char(bits(masterRights));
    area[at::kViceRights] = char(bits(viceRights));
    area[at::kOnTime] = char(clampIndex(onTime, kTimeEntries));
    area[at::kOffTime] = char(clampIndex(offTime, kTimeEntries));
    // One character gives its digit code; any other text (several characters, a character
    // that is no DTMF digit) leaves "no group code".
    const QString group = groupCode.trimmed();
    if (group.size() == 1) area[at::kGroupCode] = char(Cov_c2d(group));
    return area;
}

EntryOutcome DtmfModel::codeChanged(const QString& text) {
    // A refused entry clears the text and returns the rule message.
    if (auto message = Code_check(text)) return {QString(), message, true};
    return {text, std::nullopt, false};
}

EntryOutcome DtmfModel::codeBoxLeft(const QString& text) {
    // Leaving an empty box clears it without a message.
    if (text.isEmpty()) return {QString(), std::nullopt, true};
    if (auto message = Code_check(text)) return {QString(), message, true};
    // Two or fewer significant characters keep the text but show the 3-to-5 message.
    if (text.trimmed().size() < 3)
        return {text, RuleMessage{kOperatePromptCap, t::kRange3to5}, true};
    return {text, std::nullopt, false};
}

EntryOutcome DtmfModel::editorLeft(const QString& text) {
    return codeChanged(text);
}

EntryOutcome DtmfModel::cellLeft(const QString& cell, const QString& editor) {
    // Under six trimmed characters the editor's text is accepted; longer text keeps the cell's old
    // value and shows the five-character message.
    if (editor.trimmed().size() < 6) return {editor, std::nullopt, false};
    return {cell, RuleMessage{t::kCheckTitle, t::kMax5}, false};
}

}  // namespace corvane::dtmf
