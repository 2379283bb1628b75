/*
 * Holds every caption, label, input-check warning and transfer or file message of the optional
 * parameters editor as Tr pairs. The first text of each pair is Chinese and the second English,
 * and callers choose one with in(langChn) or tr2. The window's builders use the frame, option and
 * limit captions. The transfer plan fills the %1 of the block texts with its counters and puts the
 * done texts into its completion. The window's EditorWindow setup takes the saved and loaded
 * messages.
 */
#pragma once

#include "core/texts.h"

// Every text the optional parameters editor shows, in both languages.

namespace corvane::options::texts {

// Window and buttons.
inline constexpr Tr kCaption{"可选参数编辑", "Optional Features"};
// The window's button table pairs this caption and the five after it with their click handlers and
// object names.
inline constexpr Tr kRead{"读 取", "Read"};
inline constexpr Tr kWrite{"写  入", "Write"};
inline constexpr Tr kDefault{"默 认", "Default"};
inline constexpr Tr kSave{"保  存", "Save"};
inline constexpr Tr kOpen{"打  开", "Open"};
inline constexpr Tr kClose{"关  闭", "Close"};

// Frames and option buttons.
inline constexpr Tr kFrameMode{"当前工作模式", "Work Mode"};
// Caption of the group box that holds the A and B band option buttons, the dual watch check and
// the transmit band list.
inline constexpr Tr kFrameBand{"当前工作频段", "Work Band"};
// Caption of the group box that holds the three channel mode checks and the two lists below them.
inline constexpr Tr kFrameChann{"信道模式下", "Channel Mode"};
inline constexpr Tr kFrameA{"Ａ段频率模式", "A Band Frequency Mode"};
inline constexpr Tr kFrameB{"Ｂ段频率模式", "B Band Frequency Mode"};
inline constexpr Tr kOptionFreq{"频率", "Frequency "};
inline constexpr Tr kOptionChann{"信道", "Channel"};
inline constexpr Tr kOptionBandA{"A 频段", "A Band"};
inline constexpr Tr kOptionBandB{"B 频段", "B Bans"};
// Label of the channel total box in the work mode frame.
inline constexpr Tr kCht{"信道数", "CHT"};
// Label of the menu password box, placed in the general grid after its fourteen lists.
inline constexpr Tr kModePass{"模式切换密码", "Mode Change Password"};
// Label of each VFO band's frequency box.
inline constexpr Tr kBandFreq{"当前频率", "Frequency"};
// Unit label after both frequency boxes and after each range of the limits row.
inline constexpr Tr kMhz{"MHZ", "MHZ"};

// Programmable limits.
inline constexpr Tr kRxFrom{"接收从", "RX From"};
// This caption and kRxFrom open the transmit and receive ranges of the limits row.
inline constexpr Tr kTxFrom{"发射从", "TX From"};
// Stands between the lower and the upper box of each limit range.
inline constexpr Tr kTo{"到", "to"};

// Input checks.
inline constexpr Tr kChannTotalRange{"信道数在 1 - 128 之间选择", "Channel select from 1 to 128 ."};
inline constexpr Tr kFreqRange{"当前工作频率超出范围 ！", "Over the range of Work frequency ."};
inline constexpr Tr kPasswordLength{"效验码的有效长度为 6 位 ！", "Password length is 6 digit."};
inline constexpr Tr kPasswordRange{" 效验码的有效数字为 000000 - 999999 ",
                                   "  Available Password from 000000 to 999999 "};
inline constexpr Tr kRxLowBelowWork{
    "下限接收频率不可小于本机最低工作频率",
    "Receive frequency of lower limit can't less than the lowest of work frequency. "};
inline constexpr Tr kRxLowAboveHigh{
    "下限接收频率不可大于上限接收频率",
    "Receive frequency of lower limit can't more than receive frequency of upper limit."};
inline constexpr Tr kRxHighAboveWork{
    "上限接收频率不可大于本机最高工作频率",
    "Receive frequency of upper limit can't more than the highest of work frequency. "};
inline constexpr Tr kRxHighBelowLow{
    "上限接收频率不可小于下限接收频率",
    "Receive frequency of upper limit can't less than receive frequency of lower limit."};
inline constexpr Tr kTxLowAboveHigh{
    "下限发射频率不可大于上限发射频率",
    "Transmit frequency of lower limit can't more than transmit frequency of upper limit."};
inline constexpr Tr kTxLowBelowRxLow{
    "下限发射频率不可小于下限接收频率",
    "Transmit frequency of lower limit can't less than receive frequency of lower limit's."};
inline constexpr Tr kTxHighAboveRxHigh{
    "上限发射频率不可大于上限接收频率",
    "Transmit frequency of upper limit can't more than receive frequency of upper limit."};
inline constexpr Tr kTxHighBelowTxLow{
    "上限发射频率不可小于下限发射频率",
    "Transmit frequency of upper limit can't less than transmit frequency of lower limit. "};

// Transfers.
inline constexpr Tr kReadingBlock{"正在读取 %1 数据块", "Reading %1 Data Block"};
// Goes into the completion of a read together with kReadMessage and kOperatePromptCap.
inline constexpr Tr kReadDone{"可选参数读出正常 ！", "Read optional parameters in gear. "};
inline constexpr Tr kReadMessage{"从对讲机中读取数据完毕 ！",
                                 "Complete reading the data from transceiver."};
// The plan fills %1 with one less than its frame counter at the time the frame is sent.
inline constexpr Tr kWritingBlock{"正在写入  %1  数据块", "Writing  %1  Data Block"};
// Goes into the completion of a write together with kWriteMessage.
inline constexpr Tr kWriteDone{"可选参数写入完毕 ！", "Complete writing optional parameters "};
inline constexpr Tr kWriteMessage{"向对讲机写入可选参数完毕 ！",
                                  "Complete writing optional parameters to the transceiver."};

// Files.
inline constexpr Tr kSaved{"可选参数保存完毕 ！", "Complete storing optional parameters."};
// This message and kSaved go into the window's EditorWindow setup as the load and save messages.
inline constexpr Tr kLoaded{"可选参数从文件调入成功 ！",
                            "Succeed fold the optional parameters from file."};

}  // namespace corvane::options::texts
