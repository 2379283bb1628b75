/*
 * Holds, for each settings control, its widget names, a caption in both languages and a number or
 * flag. The tables are indexed directly by List, Check and TextBox values, and the code also
 * builds the entries of every drop-down list. listEntries answers the general lists one by one and
 * maps both band blocks onto a single BandField set. The tone and offset lists are built once and
 * cached, and listSize counts every list once from its English entries.
 */
#include "options/options_controls.h"

#include <array>
#include <vector>

#include "core/code_tables.h"

// The captions and entries of the settings window's controls, in both languages.

namespace corvane::options {

namespace {

// Used for the offset lists, which have neither a label control nor a caption.
constexpr Tr kNoCaption{"", ""};

// Position is the List value: listInfo indexes this array directly, so an entry out of order hands
// another control's names to that list. Band A starts at TxpA and band B repeats its fields in the
// same order, which listEntries relies on.
constexpr std::array<ListInfo, kListCount> kLists = {{
    {"Combo_tot", "Label_Tot", {"发射超时定时器（秒）", "Time Out Timer(TOT)[S]"}, 3},
    {"Combo_sql_le", "Label_Sql", {"静噪电平", "Squelch Level"}, 5},
    {"Combo_voice", "Label_Voice", {"操作提示语音", "Voice Annunciation"}, 1},
    {"Combo_dtmfst", "Label_Stdtmf", {"DTMF侧音", "DTMF-ST"}, 1},
    {"Combo_vox", "Label_Vox", {"声控发射", "VOX"}, 0},
    {"Combo_abr", "Label_Abr", {"自动背光", "ABR"}, 3},
    {"Combo_ring", "Label_Ring", {"振铃时间", "Ring_Time"}, 5},
    {"Combo_sc_rev", "Label_Scan_rev", {"扫描方式", "Scan_Rev"}, 0},
    {"Combo_ptt_id", "Label_ptt_id", {"PTT_ID", "PTT_ID"}, 0},
    {"Combo_ptt_lt", "Label_Ptt_Lt", {"发ID延迟", "PTT_Delay"}, 10},
    {"Combo_Tdr_ab", "Label_TX_Band", {"双守启动后发射选择", "TX Band Under TDR Star"}, 0},
    {"Combo_pf1", "Label_PF1", {"侧键自定义", "PF1"}, 2},
    {"Combo_pf2", "Label_PF2", {"顶键自定义", "PF2"}, 1},
    {"Combo_wt_led", "Label_WT_LED", {"守侯背光", "Wait Back Light"}, 3},
    {"Combo_rx_led", "Label_RX_LED", {"接收背光", "RX Back Light"}, 1},
    {"Combo_tx_led", "Label_TX_LED", {"发射背光", "TX Back Light"}, 2},
    {"Combo_mdf_a", "Label_Mdf_a", {"A 段信道显示方式", "A Channel Disp Way"}, 2},
    {"Combo_mdf_b", "Label_Mdf_b", {"B 段信道显示方式", "B Channel Disp Way"}, 1},
    // Band A.
    {"Combo_txp_a", "Label_Txp_a", {"发射功率", "TX Power"}, 0},
    {"Combo_r_ctdcs_a", "Label_r_ctdcs_a", {"接收哑音", "RX QT/DQT"}, 0},
    {"Combo_t_ctdcs_a", "Label_t_ctdcs_a", {"发射哑音", "TX QT/DQT"}, 0},
    {"Combo_wn_a", "Label_wn_a", {"信道带宽", "W/N"}, 0},
    {"Combo_sft_d_a", "Label_sft_d_a", {"频差方向", "SFT_D"}, 0},
    {"Combo_offset_a", nullptr, kNoCaption, 12},
    {"Combo_step_a", "Label_step_a", {"步进频率", "Step Frequency"}, 3},
    {"Combo_scr_a", "Label_scr_a", {"保密通话", "Scrambler"}, 0},
    {"Combo_Optsig_a", "Label_Optsig_a", {"可选信令", "Optional Signal"}, 0},
    {"Combo_S_info_a", "Label_S_info_a", {"信令编码", "Signal Code"}, 0},
    {"Combo_Spmute_a", "Label_Spmute_a", {"信令关系", "Speak Mute"}, 0},
    // Band B: three names differ from their A twins by more than the suffix.
    {"Combo_txp_b", "Label_txp_b", {"发射功率", "TX Power"}, 0},
    {"Combo_r_ctdcs_b", "Label_r_ctdcs_b", {"接收哑音", "RX QT/DQT"}, 0},
    {"Combo_t_ctdcs_b", "Label_t_ctdcs_b", {"发射哑音", "TX QT/DQT"}, 0},
    {"Combo_wn_b", "Label_wn_b", {"信道带宽", "W/N"}, 0},
    {"Combo_sft_d_b", "Label_sft_d_b", {"频差方向", "SFT_D"}, 0},
    {"Combo_offset_b", nullptr, kNoCaption, 12},
    {"Combo_step_b", "Label_step_b", {"步进频率", "Step Frequency"}, 3},
    {"Combo_scr_b", "Label_scr_b", {"保密通话", "Scrambler"}, 0},
    {"Combo_OptSig_b", "Label_OptSig_b", {"可选信令", "Optional Signal"}, 0},
    {"Combo_S_info_b", "Label_S_info_b", {"信令编码", "Signal Code"}, 0},
    {"Combo_Spmute_b", "Label_Spmute_b", {"信令关系", "Speak Mute"}, 0},
}};

// Position is the Check value, read directly by checkInfo.
constexpr std::array<CheckInfo, kCheckCount> kChecks = {{
    {"Check_Lock", {"键盘锁", "K_Lock"}, false},
    {"Check_Autolk", {"自动锁", "Auto Lock"}, false},
    {"Check_bcl", {"遇忙禁发", "BCL"}, false},
    {"Check_Beep", {"哔声", "Beep"}, true},
    {"Check_Save", {"省电模式", "Save"}, true},
    {"Check_comp", {"语音压扩", "Comp"}, false},
    {"Check_radio", {"FM 调频收音机允许使用", "FM Radio Enabled"}, true},
    {"Check_ANI", {"身份码开关", "ANI"}, true},
    {"Check_Alarm_Sound", {"报警时本机是否发出报警声", "Alarm Sound"}, true},
    {"Check_alarm_Vantorold",
     {"报警时是否兼容Vantor系列旧版", "Alarm Compatible With Vantor"},
     false},
    {"Check_tdr", {"启动双守", "TDR"}, true},
    {"Check_chann_menu", {"菜单设置", "Menu"}, true},
    {"Check_chann_init", {"复位操作", "Reset"}, true},
    {"Check_chann_syn", {"同步显示", "Synchr"}, false},
}};

// Position is the TextBox value; describe's caption table follows the same order.
constexpr std::array<TextInfo, kTextCount> kTexts = {{
    {"Text_chann_total", "Label_Cht"},
    {"Text_Freq_a", "Label_Freq_a"},
    {"Text_Freq_b", "Label_Freq_b"},
    {"Text_menu_pwd", "Label_MODE_PASS"},
    {"Text_pvfo_d0", "Label_rf"},
    {"Text_pvfo_d1", "Label_rt"},
    {"Text_pvfo_t0", "Label_tf"},
    {"Text_pvfo_t1", "Label_tt"},
}};

// An inclusive range: numbers(15, 600, 15) gives 15, 30 and so on up to 600, forty entries.
QStringList numbers(int from, int to, int step = 1) {
    QStringList out;
    for (int v = from; v <= to; v += step) out << QString::number(v);
    return out;
}

// Takes every entry in one language; the count is the same in both, which listSize relies on.
QStringList pick(std::initializer_list<Tr> entries, bool langChn) {
    QStringList out;
    for (const Tr& t : entries) out << t.in(langChn);
    return out;
}

// Gives 2000 steps of 50 kHz, written as MHz with two whole digits and three decimals. For
// example, i = 1 gives "00.050", i = 100 gives 5000 kHz, "05.000", and i = 1999 gives 99950 kHz,
// "99.950".
QStringList offsets() {
    QStringList out;
    out.reserve(2000);
    for (int i = 0; i < 2000; ++i) {
        const int khz = 50 * i;
        out << QStringLiteral("%1.%2")
                   .arg(khz / 1000, 2, 10, QChar('0'))
                   .arg(khz % 1000, 3, 10, QChar('0'));
    }
    return out;
}

// Each tone table entry is trimmed of the spaces around it.
QStringList toneEntries() {
    QStringList out;
    for (const QString& t : Tone_table()) out << t.trimmed();
    return out;
}

}  // namespace

// No range check here: list must be below kListCount.
const ListInfo& listInfo(List list) {
    return kLists[size_t(list)];
}
const CheckInfo& checkInfo(Check check) {
    return kChecks[size_t(check)];
}
const TextInfo& textInfo(TextBox box) {
    return kTexts[size_t(box)];
}

// True only for the receive and transmit tone lists of the two bands.
bool isToneList(List list) {
    return list == List::RToneA || list == List::TToneA || list == List::RToneB ||
           list == List::TToneB;
}

QStringList listEntries(List list, bool chn) {
    // The Chinese word appears only through pick; the plain off below reads "OFF" in both
    // languages.
    static const Tr kOff{"关", "OFF"};
    static const Tr kLed[] = {kOff, {"蓝色", "Blue"}, {"橙色", "Orange"}, {"紫色", "Purple"}};
    const QString off = QStringLiteral("OFF");
    switch (list) {
        case List::Tot:
            return numbers(15, 600, 15);
        case List::Sql:
            return numbers(0, 9);
        case List::Voice:
            return pick({kOff, {"英语", "English"}, {"中文", "Chinese"}}, chn);
        case List::DtmfSt:
            return pick({{"全部关闭", "OFF All "},
                         {"发射时按键侧音", "KB DTMF Side Tone"},
                         {"发射身份码侧音", "Send ANI DTMF Side Tone"},
                         {"发射时按键侧音+发射身份码侧音", "KB DTMFST + Send ANI DTMFST"}},
                        chn);
        case List::Vox:
            // An OFF entry first, then 1 to 10: eleven entries, with index 0 meaning OFF.
            return QStringList{off} + numbers(1, 10);
        case List::Abr:
            return QStringList{off} + numbers(1, 5);
        case List::Ring:
            return QStringList{off} + numbers(1, 10);
        case List::ScanRev:
            return pick({{"时间", "TO"}, {"载波", "CO"}, {"搜索", "SE"}}, chn);
        case List::PttId:
            return pick({kOff, {"按下发射", "BOT"}, {"松开发射", "EOT"}, {"两者均发", "BOTH"}},
                        chn);
        case List::PttDelay:
            return numbers(0, 30);
        case List::TdrAb:
            // The same text in both languages.
            return {QStringLiteral("A Band"), QStringLiteral("B Band")};
        case List::Pf1:
            return pick({kOff, {"扫描", "Scan"}, {"收音", "FM Radio"}}, chn);
        case List::Pf2:
            return pick({kOff, {"报警", "Alarm"}}, chn);
        case List::WtLed:
        case List::RxLed:
        case List::TxLed:
            // The three backlight lists share one set of four entries.
            return pick({kLed[0], kLed[1], kLed[2], kLed[3]}, chn);
        case List::MdfA:
        case List::MdfB:
            return pick({{"信道号", "Channel"},
                         {"信道名称+信道号", "Channel+Name"},
                         {"频率+信道号", "Channel+Frequency"}},
                        chn);
        default:
            break;
    }
    // The band lists read the same in both languages.
    const int field = (int(list) - int(List::TxpA)) % kBandFieldCount;
    switch (BandField(field)) {
        case BandField::Txp:
            return {QStringLiteral("HIGH"), QStringLiteral("LOW")};
        case BandField::RTone:
        case BandField::TTone: {
            // Built on the first call and shared afterwards; C++ runs the initialization of a
            // function-local static only once, even across threads.
            static const QStringList tones = toneEntries();
            return tones;
        }
        case BandField::Wn:
            return {QStringLiteral("WIDE"), QStringLiteral("NARROR")};
        case BandField::Sft:
            return {off, QStringLiteral("+"), QStringLiteral("-")};
        case BandField::Offset: {
            // The 2000 offset strings are built once, not at every call.
            static const QStringList all = offsets();
            return all;
        }
        case BandField::Step:
            return {QStringLiteral("5.00 KHZ"), QStringLiteral("6.25 KHZ"),
                    QStringLiteral("10.00 KHZ"), QStringLiteral("12.50 KHZ"),
                    QStringLiteral("25.00 KHZ")};
        case BandField::Scr:
            return QStringList{off} + numbers(1, 8);
        case BandField::OptSig:
            return {off, QStringLiteral("DTMF")};
        case BandField::SInfo:
            return numbers(1, 15);
        case BandField::SpMute:
            return {QStringLiteral("QT/DQT"), QStringLiteral("QT/DQT AND OPTSIG"),
                    QStringLiteral("QT/DQT OR OPTSIG")};
    }
    return {};
}

// Counts are taken once from the English entries, since pick gives the same count in either
// language. For example, Tot has 40 entries and each offset list has 2000.
int listSize(List list) {
    static const std::vector<int> sizes = [] {
        std::vector<int> s(kListCount);
        for (int i = 0; i < kListCount; ++i) s[size_t(i)] = int(listEntries(List(i), false).size());
        return s;
    }();
    return sizes[size_t(list)];
}

}  // namespace corvane::options
