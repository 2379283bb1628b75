/*
 * Holds every caption and message of the alignment editor. Each Tr pairs a Chinese text with an
 * English one, and the window picks one with in(chn) from the language flag. The fixed captions
 * are plain strings that chinese() wraps as the same text twice. Placeholders %1 to %4 are filled
 * by QString::arg in number order, so the order of the arg calls decides which value lands where.
 */
#pragma once

#include "core/texts.h"

// Every text of the alignment editor, in both languages. The window's fixed captions are
// Chinese whichever language is chosen; its messages follow the language flag.
namespace corvane::alignment::texts {

// Window and control captions (Chinese in both languages).
inline constexpr const char* kCaption = "调试参数编辑";
// Header of the grid's name column; its width in the header font also sets the least width of that
// column.
inline constexpr const char* kHeaderTitle = "   调    试   项    目   ";
// Captions of the three group boxes: frame 1 holds settings lists 1 and 2, frame 2 lists 3 and 4,
// and frame 3 lists 0, 5 and 6.
inline constexpr const char* kFrame1 = "宽带接收增益调整";
inline constexpr const char* kFrame2 = "窄带接收增益调整";
inline constexpr const char* kFrame3 = "其他调整参数";
// Both notes go side by side under frame 3's lists.
inline constexpr const char* kToneNote1 = "注：该项参数影响提示音大小";
inline constexpr const char* kToneNote2 = "建议采用默认值 255";
// Button captions; the window wraps each with chinese(), so they read the same in both languages.
inline constexpr const char* kRead = "读  取";
inline constexpr const char* kWrite = "写  入";
inline constexpr const char* kOpen = "打  开";
inline constexpr const char* kSave = "保  存";
inline constexpr const char* kClear = "清  除";
inline constexpr const char* kClose = "关  闭";
inline constexpr const char* kDefault = "默  认";

// Refusals.
inline constexpr Tr kEmptyFirstValue{"待写调整参数不可为空 ！",
                                     "The alignment values to write cannot be empty."};
// %1 is the item number and %2 its name.
inline constexpr Tr kEmptyColumnOne{
    "第 %1 项“%2”在第一个调整点没有数值，请先选择数值。",
    "Item %1 \"%2\" has no value at the first alignment point: pick a value first."};
// Refusal texts: records 23 to 32 are named in both the write and the save refusals.
inline constexpr Tr kBlindWrite{
    "尚未从对讲机读取或从文件调入调整参数，不能写入：记录 23 至 32 将被未知数据覆盖，"
    "出厂调整数据会丢失。请先读取对讲机或打开调整参数文件。",
    "Nothing has been read from the transceiver or loaded from a file yet, so nothing is "
    "written: records 23 to 32 would be overwritten with unknown data and the factory "
    "alignment lost. Read the transceiver or open an .adj file first."};
inline constexpr Tr kBlindSave{
    "尚未从对讲机读取或从文件调入调整参数，不能保存：文件中的记录 23 至 32 将没有真实数据。"
    "请先读取对讲机或打开调整参数文件。",
    "Nothing has been read from the transceiver or loaded from a file yet, so nothing is "
    "saved: the file would hold no real data for records 23 to 32. Read the transceiver or "
    "open an .adj file first."};
// Given when read replies come back for block addresses other than those asked for.
inline constexpr Tr kBadReadAddress{
    "对讲机返回的数据块地址不符，调整参数不完整，未作任何改动。",
    "The transceiver's replies did not cover the whole alignment area (unexpected block "
    "addresses); nothing was changed."};
// %1 and %2 are the low and high ends of the band the radio reported.
inline constexpr Tr kNoPoints{
    "对讲机报告的 A 段频率范围（%1 至 %2 MHz）无法给出调整点，调整参数未读入，未作任何改动。",
    "The A band the transceiver reported (%1 to %2 MHz) gives no alignment points; the "
    "alignment values were not taken and nothing was changed."};
// The English text uses %4 before %3, but arg still fills %1, %2, %3, %4 in call order, so both
// languages take the same argument sequence: position, value, list name, list maximum.
inline constexpr Tr kBadListValue{
    "文件第 33 行第 %1 个数为 %2，超出“%3”的范围 0 至 %4：不是调整参数文件，未作任何改动。",
    "Number %1 of line 33 is %2, outside the range 0 to %4 of \"%3\": not an alignment "
    "file; nothing was changed."};
inline constexpr Tr kWriteStopped{
    "待写调整参数无效，未写入任何数据。",
    "The alignment values to write are not valid; nothing was written."};

// Asked before alignment values other than those last read go to the radio.
inline constexpr Tr kOverwriteChanges{
    "写入将改变刚从对讲机读出的出厂调整数据：%1 个调整项目中的 %2 个调整点，%3 项设置，"
    "%4 条其他记录。确定要写入吗？",
    "Writing replaces the factory alignment just read from the transceiver: %1 alignment "
    "items change at %2 alignment points, and %3 settings and %4 other records change. Write "
    "anyway?"};
inline constexpr Tr kOverwriteUnread{
    "尚未从这台对讲机读取调整参数：写入将用这些数值覆盖它的出厂调整数据。确定要写入吗？",
    "Nothing has been read from this transceiver: writing replaces its factory alignment with "
    "these values. Write anyway?"};

// Transfer.
inline constexpr Tr kReading{"正在读取 %1 数据块", "Reading %1 Data Block"};
// %1 is the block being transferred; the writing text keeps two spaces on each side of it in both
// languages.
inline constexpr Tr kWriting{"正在写入  %1  数据块", "Writing  %1  Data Block"};
// Status texts for a finished read or write, shown on the editor's panel and in its message.
inline constexpr Tr kReadDone{"调整参数读出正常 ！", "Read Adjust parameters in gear. "};
inline constexpr Tr kReadDoneMessage{"从对讲机中读取数据完毕 ！",
                                     "Complete reading the data from transceiver."};
inline constexpr Tr kWriteDone{"调整参数写入完毕 ！", "Complete writing Adjust parameters "};
inline constexpr Tr kWriteDoneMessage{"向对讲机写入调整参数完毕 ！",
                                      "Complete writing Adjust parameters to the transceiver."};

// File.
inline constexpr Tr kStoring{"正在保存调整参数。。。", "Storing Adjust parameter parameter..."};
inline constexpr Tr kStored{"保存调整参数正常 ！", "Store Adjust parameter in gear."};
inline constexpr Tr kStoredMessage{"调整参数保存完毕 ！", "Complete storing Adjust parameter."};
inline constexpr Tr kLoadedMessage{"调整参数从文件调入成功 ！",
                                   "Succeed fold the Adjust parameter from file."};

}  // namespace corvane::alignment::texts
