/*
 * Holds every caption, label and message of the two signalling editors as Tr pairs, the Chinese
 * text first and the English second. Code picks one with in(chn) according to the language
 * setting, as the transfer plan and the windows do. Texts with %1 receive a block count through
 * arg(). The entries are grouped by use: transfer results, buttons, DTMF code checks, the DTMF
 * window, the 2-tone window and the four file dialog kinds.
 */
#pragma once

#include "core/texts.h"

// Every text the DTMF and 2-tone editors show, in both languages, kept together.

namespace corvane::dtmf_two_tone::texts {

// Titles. The input checks of both editors carry a stray double quote in English.
inline constexpr Tr kCheckTitle{"操作提示", "Operate Prompt\""};

// End of a transfer, and the file routines.
inline constexpr Tr kReadLabel{"信令参数读出正常 ！", "Read Signal parameters in gear. "};
// Shown with kReadLabel after every block arrived and finish() called the decoder.
inline constexpr Tr kReadDone{"从对讲机中读取数据完毕 ！",
                              "Complete reading the data from transceiver."};
// Label and message of a completed write, shown at 100 %.
inline constexpr Tr kWriteLabel{"信令参数写入完毕 ！", "Complete writing Signal parameters "};
inline constexpr Tr kWriteDone{"向对讲机写入信令参数完毕 ！",
                               "Complete writing Signal parameters to the transceiver."};
// %1 is the block number of the read step, counting from 1.
inline constexpr Tr kReading{"正在读取 %1 数据块", "Reading %1 Data Block"};
// %1 is the number of frames already written, one less than the frame being sent.
inline constexpr Tr kWriting{"正在写入  %1  数据块", "Writing  %1  Data Block"};
// Used together when a read block is missing or came from another address; the decoder is not run
// then.
inline constexpr Tr kReadIncompleteLabel{"读出的数据不完整 ！", "Incomplete data read. "};
inline constexpr Tr kReadIncomplete{
    "对讲机回送的数据块不完整或地址不符，窗口中的参数未作改动。",
    "The transceiver sent incomplete data or data of other addresses; the parameters in the "
    "window were left unchanged."};
// Messages handed to the editor window base for a finished save and a finished load.
inline constexpr Tr kSaved{"信令参数保存完毕 ！", "Complete storing Signal parameters."};
inline constexpr Tr kLoaded{"信令参数从文件调入成功 ！",
                            "Succeed fold the Signal parameters from file."};

// Buttons, common to both windows.
inline constexpr Tr kRead{"读 取", "Read"};
// Each button text is passed to makeButton together with the button's object name.
inline constexpr Tr kWrite{"写  入", "Write"};
inline constexpr Tr kDefault{"默 认", "Default"};
inline constexpr Tr kSave{"保  存", "Save"};
inline constexpr Tr kOpen{"打  开", "Open"};
inline constexpr Tr kClose{"关  闭", "Close"};

// DTMF code checks.
inline constexpr Tr kMax5{"码组位数最大为 5 位 ！", "Group Digits Max 5 Bits."};
// Shown when a code holds a character that has no digit code.
inline constexpr Tr kBadDigit{"码组字符只能是 0 - 9 或 * # A B C D  ！",
                              "Groupdigits only by 0 to 9 and* # A B C D."};
// Message behind codeBoxLeft's rule of 3 to 5 characters; the grid editor has no minimum.
inline constexpr Tr kRange3to5{"该码组位数的有效范围为 3 - 5 位 ！",
                               " The Group Digits range is 3 - 5 Bits."};

// DTMF window.
inline constexpr Tr kDtmfCaption{"DTMF 编解码参数编辑", "DTMF Encode/Decode "};
// Captions of the encode frame and the two grid columns, number and code.
inline constexpr Tr kDtmfFrameEncode{"DTMF 编码", "DTMF Encode"};
inline constexpr Tr kDtmfNumber{" 编码序号 ", " Number "};
inline constexpr Tr kDtmfCode{" 发送编码码组  ", " Code "};
// Captions of Combo_Enc_ys1 and Combo_Enc_ys2, whose entries come from timeList().
inline constexpr Tr kOnTime{"发送DTMF码时码持续时间（MS）", "DTMF Speed (On Time)"};
inline constexpr Tr kOffTime{"发送DTMF码时码间断时间（MS）", "DTMF Speed (Off Time)"};
inline constexpr Tr kGroupCode{"群呼码", "Group Code"};
// Frame of Text_Ani and the two PTT check boxes.
inline constexpr Tr kAniFrame{"本机 ID 码", "ANI Code"};
inline constexpr Tr kPttPress{"PTT按下发送", "Press PTT to Send"};
inline constexpr Tr kPttRelease{"PTT松开发送", "Release PTT to Send"};
inline constexpr Tr kStateFrame{"本机状态", "State"};
// Captions of Check_RX and Check_TX in the state frame.
inline constexpr Tr kRxDisable{"接收禁止", "RX Disable"};
inline constexpr Tr kTxDisable{"发射禁止", "TX Disable"};
inline constexpr Tr kDecodeFrame{"DTMF 解码", "DTMF Decode"};
// Captions of the six decode boxes, in the order of DtmfModel::decode and at::kDecode.
inline constexpr Tr kInspection{"巡 查 码", "Inspection"};
inline constexpr Tr kMonitor{"监 听 码", "Monitor"};
inline constexpr Tr kAlarm{"报 警 码", "Alarm"};
inline constexpr Tr kStun{"遥 晕 码", "Stun"};
inline constexpr Tr kKill{"遥 毙 码", "Kill"};
inline constexpr Tr kRevive{"开 机 码", "Revive"};
inline constexpr Tr kCtrlFrame{"控制ID码及控制权限", "Control ID code and control right"};
// Caption of Check_Ctrl_En, which enables the two ID boxes and the ten rights boxes.
inline constexpr Tr kCtrlOnly{"仅受主副ID控制", "Only control by master and vice ID code"};
inline constexpr Tr kMasterId{"主控ID码", "Master Control ID"};
inline constexpr Tr kViceId{"副控ID码", "Vice Control ID"};
// Spaced-out column headings for Label_xcjtyyybkj_1 and _2, both of which the DTMF window hides.
// The English heading is split over two lines, while the Chinese uses only the first.
inline constexpr Tr kRights1{" 巡查      监听     遥晕     遥毙      开机 ",
                             "            Monitor                  Kill      "};
inline constexpr Tr kRights2{"", "Inspection             Stun                 Revive "};
// Tool tips of the rights boxes, whose column captions are only spaced-out labels.
inline constexpr Tr kRightNames[5] = {{"巡查", "Inspection"},
                                      {"监听", "Monitor"},
                                      {"遥晕", "Stun"},
                                      {"遥毙", "Kill"},
                                      {"开机", "Revive"}};

// 2-tone.
inline constexpr Tr kFrequencyRange{"频率范围在 300.0 HZ - 3000.0 HZ 之间  ！",
                                    "Frequency range 300Hz to 3000Hz"};
// Texts of the 2-tone window: its caption, tabs, frames and grid headers.
inline constexpr Tr kTwoToneCaption{"2 TONE 编解码参数编辑", "2 TONE"};
inline constexpr Tr kTabEncode{"编码", "Encode"};
inline constexpr Tr kTabDecode{"解码", "Decode"};
inline constexpr Tr kTwoToneFrameEncode{"2 TONE 编码", "2 TONE Encode"};
inline constexpr Tr kTwoToneFrameDecode{"2 TONE 解码", "2 TONE Decode"};
// Header of the encode grid, three sections separated by |.
inline constexpr Tr kEncodeHeader{"^ 信息码 |^ 第 1 个频率(HZ) |^ 第 2 个频率(HZ) ",
                                  "^ Code|^ 1st Frequency(HZ)|^ 2nd Frequency(HZ)"};
// Header of the decode grid: a code section, then four groups of decode, response and alert,
// thirteen sections in all.
inline constexpr Tr kDecodeHeader{
    "^ 信息码"
    "|^解码1|^   响 应 方 式  |^提示"
    "|^解码2|^   响 应 方 式  |^提示"
    "|^解码3|^   响 应 方 式  |^提示"
    "|^解码4|^   响 应 方 式  |^提示",
    "^ Code"
    "|^Dec_1|^    Response   |^Alert"
    "|^Dec_2|^   Response   |^Alert"
    "|^Dec_3|^   Response   |^Alert"
    "|^Dec_4|^   Response   |^Alert"};
// Captions of the sending times of the two tones and the gap between them.
inline constexpr Tr kFirstDuration{"发送第 1 个频率时间长度（MS）", "1st Tone Duration(MS)"};
inline constexpr Tr kSecondDuration{"发送第 2 个频率时间长度（MS）", "2nd Tone Duration(MS)"};
inline constexpr Tr kGap{"前后两个频率的间隔时长 （MS）", "Gap of Tone (MS)"};
inline constexpr Tr kDecRow{" 解码信息两音频率", " Decode 2 Tone Frequency"};
// Captions of the four decode tone frequencies and the reset time.
inline constexpr Tr kToneA{"A 音（HZ）", "A Tone( HZ )"};
inline constexpr Tr kToneB{"B 音（HZ）", "B Tone( HZ )"};
inline constexpr Tr kToneC{"C 音（HZ）", "C Tone( HZ )"};
inline constexpr Tr kToneD{"D 音（HZ）", "D Tone( HZ )"};
inline constexpr Tr kResetTime{"复位时间（MS）", "Reset_Time (MS)"};

// File dialogs of the two kinds.
inline constexpr Tr kOpenDtmfTitle{"打开DTMF信令参数文件", "Open DTMF File"};
// Titles and messages of the DTMF file dialogs, used by kOpenDtmf and kSaveDtmf.
inline constexpr Tr kSaveDtmfTitle{"保存DTMF信令参数文件", "Save DTMF File"};
inline constexpr Tr kOpenDtmfInvalid{"打开DTMF信令参数文件名无效 ",
                                     "Open the file name of DTMF parameter is nullity. "};
inline constexpr Tr kSaveDtmfInvalid{"保存DTMF信令参数所需要的文件名无效 ",
                                     "Store the file name of DTMF parameter need is nullity. "};
inline constexpr Tr kOpenDtmfSuffix{"无效的DTMF信令参数文件后缀名！",
                                    "Nullity file suffix name of DTMF parameter."};
// Titles and messages of the 2-tone file dialogs, used by kOpenTwoTone and kSaveTwoTone.
inline constexpr Tr kOpenTwoToneTitle{"打开2 TONE信令参数文件", "Open 2 TONE File"};
inline constexpr Tr kSaveTwoToneTitle{"保存2 TONE信令参数文件", "Save 2 TONE File"};
inline constexpr Tr kOpenTwoToneInvalid{"打开2 TONE信令参数文件名无效 ",
                                        "Open the file name of 2 TONE parameter is nullity. "};
inline constexpr Tr kSaveTwoToneInvalid{
    "保存2 TONE信令参数所需要的文件名无效 ",
    "Store the file name of 2 TONE parameter need is nullity. "};
inline constexpr Tr kOpenTwoToneSuffix{"无效的2 TONE信令参数文件后缀名！",
                                       "Nullity file suffix name of 2 TONE parameter."};
// Suffix message shared by both save kinds, whereas each open kind has its own.
inline constexpr Tr kKeepSuffix{"建议不要修改系统默认的文件后缀名！",
                                "Advice don't modify file suffix name of system default ！"};

}  // namespace corvane::dtmf_two_tone::texts
