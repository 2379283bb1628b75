/*
 * Holds every text the FM preset editor shows, each as a Tr pair of UTF-8 literals with the text
 * for both languages. FmMessage turns one pair into QStrings, picks one by language with in(), and
 * carries which wording of the prompt title goes with it. The constants are grouped into window
 * captions, button labels, cell and box checks, transfer status and file loading. Texts with %1 to
 * %4 leave numbered places for values that are filled in where the text is shown.
 */
#pragma once

#include <QString>

#include "core/texts.h"

// Every text the FM preset editor shows, in both languages.

namespace corvane::fm {

/// A message the FM model asks its window to show, in both languages, with the title wording.
struct FmMessage {
    // Text returned by in() when langChn is true.
    QString chn;
    // Text returned by in() when langChn is false.
    QString eng;
    bool capitalTitle = false;  ///< "Operate Prompt" rather than "Operate prompt"

    // There is no fallback, so an empty text in the chosen language shows as empty.
    QString in(bool langChn) const { return langChn ? chn : eng; }
    // Both literals are decoded as UTF-8. capital defaults to false, so a message built without it
    // gets the lower-case title.
    static FmMessage of(const Tr& t, bool capital = false) {
        return {QString::fromUtf8(t.chn), QString::fromUtf8(t.eng), capital};
    }
    // The comparison covers all three fields, so the same words with a different title wording
    // compare unequal.
    bool operator==(const FmMessage&) const = default;
};

namespace texts {

inline constexpr Tr kTitle{"FM 收音机频道编辑", "FM Radio Information"};
inline constexpr Tr kRange{" FM 收音频率范围", "the range of FM Frequency"};
inline constexpr Tr kRangeA{" A 段频率范围 ", "the range of A band Frequency "};
inline constexpr Tr kRangeB{" B 段频率范围 ", "the range of B band Frequency "};
inline constexpr Tr kTo{"到", "TO"};
inline constexpr Tr kMhz{"MHZ", "MHZ"};
// Holds the three grid column titles, separated by '|' and each led by '^'. The window splits this
// text with formatTitles and also measures it to set the grid's minimum width, so changing the
// padding spaces changes the window's width.
inline constexpr Tr kGridFormat{
    "^FM 频 道 号|^  接  收  频  率 (MHZ)  |^     电    台    名    称    ",
    "^FM  Channel|^ Receive Frequency (MHZ)|^ FM Station Name  "};

// The spaces inside the button labels are part of the shown text and count toward each button's
// width.
inline constexpr Tr kRead{"读 取", "Read"};
inline constexpr Tr kWrite{"写  入", "Write"};
inline constexpr Tr kClear{"清  除", "Clear"};
inline constexpr Tr kSave{"保  存", "Save"};
inline constexpr Tr kOpen{"打  开", "Open"};
inline constexpr Tr kClose{"关  闭", "Close"};

// Cells and boxes.
inline constexpr Tr kFreqOutOfRange{"接收频率超出范围 ！", "Over the range of receive frequency ."};
inline constexpr Tr kNameTooLong{"信道名称的字符个数最大为 6 位 ！",
                                 "The letter of channel name max 6 bit . "};
inline constexpr Tr kNameNotOneByte{
    "电台名称中有对讲机无法保存的字符（只能使用英文字母、数字和英文符号，名称中间不能有空格），"
    "名称未被修改 ！",
    "The station name holds a character the radio cannot store (only letters, digits and "
    "ASCII signs, and no space inside the name); the name was not changed."};
// Fragments of a single sentence: each one ends where a frequency goes, with kBandRangeTo between
// the two limits and kBandRangeEnd closing it.
inline constexpr Tr kBandRangeA{"A 段频率的有效范围从 ",
                                "The availability range of  A band frequency is from  "};
inline constexpr Tr kBandRangeB{"B 段频率的有效范围从 ",
                                "The availability range of  B band frequency is from  "};
inline constexpr Tr kBandRangeTo{"MHZ 到 ", "MHZ to "};
inline constexpr Tr kBandRangeEnd{"MHZ   ", "MHZ   "};
inline constexpr Tr kLowOutA{" A 段下限频率超出范围 ！",
                             "Over the range of A band lower limit frequency ."};
inline constexpr Tr kLowOutB{" B 段下限频率超出范围 ！",
                             "Over the range of B band lower limit frequency ."};
inline constexpr Tr kHighOutA{" A 段上限频率超出范围 ！",
                              "Over the range of A band upper limit frequency ."};
inline constexpr Tr kHighOutB{" B 段上限频率超出范围 ！",
                              "Over the range of B band upper limit frequency ."};
inline constexpr Tr kLowAboveHigh{
    "下限频率不可大于上限频率！",
    "The lower limit frequency can not bigger than the upper limit ."};
inline constexpr Tr kHighBelowLow{"上限频率不可小于下限频率！",
                                  "The upper limit frequency can not small than the upper limit ."};

// Write and save refused over a band limit box that holds no usable limit.
inline constexpr Tr kBoxNames[4] = {{"A 段下限频率", "A band lower limit"},
                                    {"A 段上限频率", "A band upper limit"},
                                    {"B 段下限频率", "B band lower limit"},
                                    {"B 段上限频率", "B band upper limit"}};
// %1 takes one of the kBoxNames entries in the current language.
inline constexpr Tr kBoxEmpty{"“%1”框为空，请先填入频率 ！",
                              "The %1 box is empty: enter a frequency first."};
// %1 is the box name, %2 the value the box holds, and %3 and %4 are the low and high ends of the
// allowed range.
inline constexpr Tr kBoxOutOfRange{"“%1”框中的 %2 MHZ 超出范围 %3 到 %4 MHZ，请先改正 ！",
                                   "The %1 box holds %2 MHZ, outside %3 to %4 MHZ: correct it "
                                   "first."};
// %1 names the box whose frequency is the larger, and %2 names the box it should not exceed.
inline constexpr Tr kBoxesOutOfOrder{"“%1”框中的频率大于“%2”框中的频率，请先改正 ！",
                                     "The %1 box holds a frequency above the %2 box: correct it "
                                     "first."};

// Transfer.
inline constexpr Tr kReading{"正在读取 %1 数据块", "Reading %1 Data Block"};
// Shown when a read succeeds, alongside kReadComplete.
inline constexpr Tr kReadDone{" FM 收音机参数读出正常 ！", "Read FM Radio parameters in gear. "};
inline constexpr Tr kReadComplete{"从对讲机中读取数据完毕 ！",
                                  "Complete reading the data from transceiver."};
inline constexpr Tr kReadIncomplete{
    "对讲机的回答中缺少 FM 收音机频道的数据（地址不符），窗口中的内容未被改动 ！",
    "The radio's replies did not carry every FM preset (unexpected addresses); nothing in the "
    "window was changed."};
inline constexpr Tr kReadFault{" FM 收音机参数读出异常 ！", "Read FM Radio parameters failed. "};
// %1 takes the data block being written, in the same way kReading takes the block being read.
inline constexpr Tr kWriting{"正在写入  %1  数据块", "Writing  %1  Data Block"};
inline constexpr Tr kWriteDone{" FM 收音机参数写入正常 ！", "Write FM Radio parameters in gear. "};
inline constexpr Tr kWriteComplete{"向对讲机写入数据完毕 ！",
                                   "Complete writing the data to transceiver."};

// File.
inline constexpr Tr kStoring{"正在保存信道参数。。。", "Storing channel parameter parameter..."};
inline constexpr Tr kStored{"保存信道参数正常 ！", "Store channel parameter in gear."};
inline constexpr Tr kStoreComplete{"信道参数保存完毕 ！", "Complete storing channel parameter."};
inline constexpr Tr kLoaded{"信道参数从文件调入成功 ！",
                            "Succeed fold the channel parameter from file."};
// %1 is the file's actual first number. 16 marks an FM preset file.
inline constexpr Tr kNotFmFile{
    "此文件不是 FM 收音机频道文件：第一个数为 %1，应为 16（信道编辑器的文件不能在此调入）。"
    "文件未被调入。",
    "This is not an FM preset file: its first number is %1 where 16 is expected (a file of the "
    "channel editor cannot be opened here). Nothing was loaded."};
// Worked count: 1 leading number plus 16 lines × 22 numbers = 1 + 352 = 353. %1 is the count the
// file actually holds.
inline constexpr Tr kFmFileCount{
    "FM 收音机频道文件应有 353 个数（16，然后 16 行各 22 个数），此文件有 %1 个。文件未被调入。",
    "An FM preset file holds 353 numbers (16, then 16 lines of 22); this file holds %1. Nothing "
    "was loaded."};
// %1 is the channel number and %2 is the offending digit value.
inline constexpr Tr kFmFileDigit{
    "文件中第 %1 频道的频率数字 %2 无效（每个数字应为 0 到 9）。文件未被调入。",
    "FM channel %1 of the file holds the frequency digit %2 where 0 to 9 are expected. Nothing "
    "was loaded."};

}  // namespace texts
}  // namespace corvane::fm
