/*
 * Holds every caption, header, label and message of the 5-tone editor as fixed text pairs, Chinese
 * first and English second, plus functions that build texts carrying a number. The strings are the
 * exact texts shown, spaces and punctuation included. The functions pick their language from the
 * bool they are given.
 */
#pragma once

#include <QString>

#include "core/texts.h"

// Every text the 5-tone editor shows, in both languages, as the editor's users know them.
namespace corvane::five_tone::texts {

// Window, tabs and frames.
inline constexpr Tr kCaption{"5音信令编解码参数编辑", "5 Tone Encode/Decode "};
inline constexpr Tr kTabStandard{"标准", "Standard"};
inline constexpr Tr kTabEncode{"编码", "Encode"};
inline constexpr Tr kTabDecode{"解码", "Decode"};
inline constexpr Tr kFrameStd{"5 TONE 标准频率", "5 TONE Standard Frequency"};
inline constexpr Tr kFrameEncode{"5 TONE 编码", "5 Tone Encode"};
inline constexpr Tr kFrameDecode{"5 TONE 解码", "5 Tone Decode"};

// Grid headers, in the grids' own format ("|" between columns, "^" centres).
inline constexpr Tr kStdHeader{"^ 5 TONE 标准|^发送时长(ms)|^ 群 呼 码 |^重 复 码 ",
                               "^Standard|^Period(ms)|^ Group Tone|^ Repeat Tone "};
// Six columns in each language, one per encode table column: row number, three frame codes,
// transpond code, standard.
inline constexpr Tr kEncodeHeader{
    "^ 信息码 |^第 1 帧编码|^第 2 帧编码|^第 3 帧编码|^ 确 认 码 |^使用标准",
    "^ Code |^ Frame 1 |^ Frame 2 |^ Frame 3 |^ Transpond |^ Standard "};
// Nine columns, one per decode table column, with a function column after each frame code.
inline constexpr Tr kDecodeHeader{
    "^信息码|^使用标准|^ 第1帧解码 |^ 功    能 |^ 第2帧解码 |^ 功    能 |^ 第3帧解码 |^ 功    能 "
    "|^ 回复码 ",
    "^Code|^Standard|^Frame1|^          Function       |^Frame2|^     Function    "
    "|^Frame3|^    Function   |^Transpond"};

// Standard tab.
inline constexpr Tr kStdName{"标准名称", "Standard Name"};

// Encode tab.
inline constexpr Tr kEncDelay1{"发送第1组码前的延迟时间（MS）", "Delay 1 (MS) "};
inline constexpr Tr kEncDelay2{"发送第2组码前的延迟时间（MS）", "Delay 2 (MS) "};
inline constexpr Tr kEncDelay3{"发送第3组码前的延迟时间（MS）", "Delay 3 (MS) "};
inline constexpr Tr kEncExtend{"各组码第1个音的拓展时长（MS）", "First Digit Extend Length (MS)"};

// Decode tab.
inline constexpr Tr kDecActionsAtLoad{" 1 信息码各组编码成功解码后执行操作  ",
                                      "Execute after Code 1 Decode Succeeded   "};
inline constexpr Tr kFrame1{"帧 1", "Frame 1"};
inline constexpr Tr kFrame2{"帧 2", "Frame 2"};
inline constexpr Tr kFrame3{"帧 3", "Frame 3"};
// Labels of a frame's option boxes, in the order of the OptionBox enum: display, LED, control
// output, alert tone, then the group-call digit positions.
inline constexpr Tr kDisp{"屏幕显示", "DISP"};
inline constexpr Tr kLed{"指示灯", "LED"};
inline constexpr Tr kCtrl{"控制输出", "CTRL"};
inline constexpr Tr kAlert{"提示音", "ALERT"};
inline constexpr Tr kGroupPositions{"组呼位", "Group Call Digits"};
inline constexpr Tr kResetTime{"复位时间（MS）", "Reset Time(ms)"};
inline constexpr Tr kReplyAfterAll{"所有帧成功解码后回复", "Reply after all frames are decoded"};
inline constexpr Tr kReplyWhenFree{"信道空闲时回复", "Reply while the channel is free"};
inline constexpr Tr kReplyDelay{"回复延迟时间（MS）", "Reply Delay (MS)"};

// Buttons.
inline constexpr Tr kRead{"读 取", "Read"};
inline constexpr Tr kWrite{"写  入", "Write"};
inline constexpr Tr kDefault{"默 认", "Default"};
inline constexpr Tr kSave{"保  存", "Save"};
inline constexpr Tr kOpen{"打  开", "Open"};
inline constexpr Tr kClose{"关  闭", "Close"};

// Messages of the code editors; their English title ends in one double quote.
inline constexpr Tr kEditTitle{"操作提示", "Operate Prompt\""};
inline constexpr Tr kEncodeLength{"编码位数为 5 位 ！", "Encode Digit is 5 Bits."};
inline constexpr Tr kDecodeLength{"解码位数为 5 位 ！", "Decode Digit is 5 Bits."};
inline constexpr Tr kCodeChars{"码组字符只能是 0 - 9 或 A - F  ！",
                               "Group Digits only by 0 to 9 and A to F."};

// Transfers.
inline constexpr Tr kReadDone{"从对讲机中读取数据完毕 ！",
                              "Complete reading the data from transceiver."};
// FiveTonePlan::finish passes kReadLabel with kReadDone, or kWriteLabel with kWriteDone, into the
// transfer's completion together with the title.
inline constexpr Tr kReadLabel{"信令参数读出正常 ！", "Read Signal parameters in gear. "};
inline constexpr Tr kWriteDone{"向对讲机写入信令参数完毕 ！",
                               "Complete writing Signal parameters to the transceiver."};
inline constexpr Tr kWriteLabel{"信令参数写入完毕 ！", "Complete writing Signal parameters "};
// Used when a read ends with any block missing; the staged bytes are then dropped and the model is
// left as it was.
inline constexpr Tr kReadIncomplete{
    "从对讲机读出的数据不完整，窗口内容未改变 ！",
    "The data read from the transceiver is incomplete; nothing in the window was changed."};
// Example: readingBlock(3, false) gives "Reading 3 Data Block"; the writing texts put two spaces
// on each side of the number in both languages.
inline QString readingBlock(int n, bool chn) {
    return chn ? QStringLiteral("正在读取 %1 数据块").arg(n)
               : QStringLiteral("Reading %1 Data Block").arg(n);
}
inline QString writingBlock(int n, bool chn) {
    return chn ? QStringLiteral("正在写入  %1  数据块").arg(n)
               : QStringLiteral("Writing  %1  Data Block").arg(n);
}

// Files.
inline constexpr Tr kSaved{"信令参数保存完毕 ！", "Complete storing Signal parameters."};
inline constexpr Tr kLoaded{"信令参数从文件调入成功 ！",
                            "Succeed fold the Signal parameters from file."};

/// Caption of the decode actions frame for decode row `row` (1..15).
inline QString decodeActionsCaption(int row, bool chn) {
    // Example: decodeActionsCaption(12, false) gives "Execute after Code 12 Decode Succeeded ";
    // for row 1 it differs from kDecActionsAtLoad only in its spaces.
    return chn ? QString::number(row) + QStringLiteral(" 信息码各组编码成功解码后执行操作")
               : QStringLiteral("Execute after Code ") + QString::number(row) +
                     QStringLiteral(" Decode Succeeded ");
}

}  // namespace corvane::five_tone::texts
