/*
 * Pairs each message with its two texts, Chinese first and English second, as Tr values that
 * callers pick with in(chn). Messages with %1 to %4 are filled in by the caller with QString::arg,
 * in the order the placeholders are numbered.
 */
#pragma once

#include "core/texts.h"

// Every text the channel editor shows, in both languages, in one place.
namespace corvane::channels::texts {

inline constexpr Tr kCaption{"信道参数编辑", "Channel Information"};

// Seventeen titles separated by "|", one for each column starting with the channel number; a
// leading "^" asks the table model to centre that title.
inline constexpr const char* kHeaderChn =
    "^信道号|^接收频率(MHZ)|^发射频率(MHZ)|^QT/DQT 解码|^QT/DQT 编码|^发射功率|^信道带宽|"
    "^PTT-ID|可选信令|^静音方式|^繁忙锁定|^压 扩|^预加重|^扫描添加|^ 扰  频 |^信令码|^信道名称";
inline constexpr const char* kHeaderEng =
    "^Channel|^RX Frequency|^TX Frequency|^CTCSS/DCS Dec|^CTCSS/DCS Enc|^TX Power|^ W/N |"
    "^PTT-ID|^ OptSingal |^SPUnmute|^BusyLock|^Comp|^Emph|^Scan_Add|^Scrambler|^SigCode|"
    "^ CH-Name ";
// One string per language, which the window splits into column titles.
inline constexpr Tr kHeader{kHeaderChn, kHeaderEng};

inline constexpr Tr kRead{"读 取", "Read"};
inline constexpr Tr kWrite{"写 入", "Write"};
inline constexpr Tr kClear{"清 除", "Clear"};
inline constexpr Tr kSave{"保 存", "Save"};
inline constexpr Tr kOpen{"打 开", "Open"};
inline constexpr Tr kClose{"关 闭", "Close"};
inline constexpr Tr kImportCsv{"导入CSV...", "Import CSV..."};
inline constexpr Tr kExportCsv{"导出CSV...", "Export CSV..."};

// Entry rules.
inline constexpr Tr kRxRange{"接收频率超出范围 ！", "Over the range of receive frequency ."};
// Shown with the text box set back to the cell's current transmit frequency.
inline constexpr Tr kTxRange{"发射频率超出范围 ！", "Over the range of transmit frequency ."};
// Shown when a transmit frequency is typed on a row without a channel.
inline constexpr Tr kRxFirst{"请先输入接收频率 ！",
                             "Please input the receive frequency in advance."};
// Shown when the typed name is over six characters; the name is still cut to length and stored.
inline constexpr Tr kNameTooLong{"信道名称的字符个数最大为 6 位 ！",
                                 "The letter of channel name max 6 bit . "};
// Replaces the too-long message when the name also holds other characters; the old name stays.
inline constexpr Tr kNameCharacters{
    "信道名称只能由数字 0 到 9 和字母 A 到 Z 组成，对讲机无法存储其他字符，名称未被修改 ！",
    "A channel name takes only the digits 0 to 9 and the letters A to Z, which is what the "
    "radio stores; the name was not changed."};

// What the radio cannot hold, shown beside such a cell.
inline constexpr Tr kCellOutsideLimits{"此频率超出对讲机的频率范围，对讲机无法使用。",
                                       "This frequency lies outside the radio's limits."};
// A tooltip for a name cell, with a red tint, while the cell still holds the name.
inline constexpr Tr kCellNameNotStored{"对讲机只能存储数字 0 到 9 和字母 A 到 Z，此名称无法完整写入。",
                                       "The radio stores only the digits 0 to 9 and the letters A "
                                       "to Z: this name would not come back as it is."};

// Paste and fill.
inline constexpr Tr kNoTransmit{"此信道没有发射频率 ！", "The channel has no transmit frequency."};
inline constexpr Tr kNotInList{"不是此列的选项 ！", "Not one of the column's entries."};

// The Edit menu.
inline constexpr Tr kEditMenu{"编辑", "Edit"};
inline constexpr Tr kUndo{"撤销", "Undo"};
inline constexpr Tr kRedo{"重做", "Redo"};
inline constexpr Tr kCut{"剪切", "Cut"};
inline constexpr Tr kCopy{"复制", "Copy"};
inline constexpr Tr kPaste{"粘贴", "Paste"};
inline constexpr Tr kClearChannels{"清除所选信道", "Clear channels"};
inline constexpr Tr kSelectAll{"全选", "Select all"};
inline constexpr Tr kInsertChannel{"插入信道", "Insert channel"};
inline constexpr Tr kDeleteChannels{"删除信道", "Delete channels"};
inline constexpr Tr kMoveUp{"上移", "Move up"};
inline constexpr Tr kMoveDown{"下移", "Move down"};
inline constexpr Tr kSortByFrequency{"按接收频率排序", "Sort by RX frequency"};
inline constexpr Tr kSortByName{"按信道名称排序", "Sort by name"};
inline constexpr Tr kFill{"填充所选单元格", "Fill selected cells"};
inline constexpr Tr kRefused{"以下单元格没有改变：", "These cells were not changed:"};
inline constexpr Tr kRefusedCell{"第 %1 信道，%2：%3（“%4”）", "Channel %1, %2: %3 (\"%4\")"};
inline constexpr Tr kPasteCut{"有 %1 行超出最后一个信道，没有粘贴。",
                              "%1 rows past the last channel were left out."};
inline constexpr Tr kInsertDrops{"最后一个信道（%1）将被移出列表。仍要插入吗？",
                                 "The last channel (%1) falls off the list. Insert anyway?"};

// Transfer.
inline constexpr Tr kReading{"正在读取 ", "Reading "};
inline constexpr Tr kDataBlock{" 数据块", " Data Block"};
inline constexpr Tr kWriting{"正在写入  ", "Writeing  "};
inline constexpr Tr kChannel{"  信道", "  Channel"};
inline constexpr Tr kReadDone{"从对讲机中读取数据完毕 ！",
                              "Complete reading data from the transceiver."};
inline constexpr Tr kReadDoneLabel{"信道数据读出正常 ！", "Read Channel Data is Ok ！"};
inline constexpr Tr kWriteDone{"向对讲机写入数据完毕 ！",
                               "Complete writing the data to transceiver."};
inline constexpr Tr kWriteDoneLabel{"信道数据写入完毕 ！", "Channel Data Writed ！"};

// Files.
inline constexpr Tr kStoring{"正在保存信道参数。。。", "Storing channel parameter parameter..."};
inline constexpr Tr kStoredLabel{"保存信道参数正常 ！", "Store channel parameter in gear."};
inline constexpr Tr kStored{"信道参数保存完毕 ！", "Complete storing channel parameter."};
inline constexpr Tr kLoaded{"信道参数从文件调入成功 ！",
                            "Succeed fold the channel parameter from file."};
// For a file that parses but holds no numbers at all.
inline constexpr Tr kEmptyFile{"文件中没有任何数据，不是信道参数文件。",
                               "The file holds no numbers: it is not a channel file."};
// %1 is the first number of the file, shown when it is not 1 to 128.
inline constexpr Tr kBadTotal{
    "文件的第一个数是信道总数，应为 1 到 128，此文件为 %1：不是信道参数文件。",
    "The first number of a channel file is the channel total, 1 to 128; "
    "this file has %1: it is not a channel file."};
// %1 is the channel total, %2 the count that total requires (1 + 22 per channel), and %3 the count
// the file holds.
inline constexpr Tr kBadCount{
    "%1 个信道的文件应有 %2 个数，此文件有 %3 个：文件不完整或不是信道参数文件。",
    "A file of %1 channels holds %2 numbers; this one holds %3: it is "
    "incomplete or not a channel file."};
inline constexpr Tr kBadChannel{
    "文件中第 %1 信道（第 %2 行）%3：不是本对讲机的信道参数文件，文件未调入。",
    "Channel %1 of the file (line %2) %3: it is not a channel file for this radio; nothing "
    "was loaded."};
// %1 is the four receive frequency bytes as text, trimmed.
inline constexpr Tr kBadRxDigits{"的接收频率字节 %1 不是十进制数字",
                                 "holds receive frequency bytes %1, which are no decimal digits"};
inline constexpr Tr kBadTxDigits{"的发射频率字节 %1 不是十进制数字",
                                 "holds transmit frequency bytes %1, which are no decimal digits"};
// %1 is the frequency found, and %2 and %3 the low and high limits in whole MHz.
inline constexpr Tr kRxOutside{"的接收频率 %1 MHz 超出范围 %2 至 %3 MHz",
                               "receives on %1 MHz, outside %2 to %3 MHz"};
// Same fill as the receive text, for the record's transmit bytes.
inline constexpr Tr kTxOutside{"的发射频率 %1 MHz 超出范围 %2 至 %3 MHz",
                               "transmits on %1 MHz, outside %2 to %3 MHz"};
inline constexpr Tr kNotLoaded{"文件未调入，信道参数没有改变。",
                               "The file was not loaded; the channels are unchanged."};

// CSV exchange.
inline constexpr Tr kOpenCsvTitle{"导入信道CSV文件", "Import Channel CSV File"};
inline constexpr Tr kSaveCsvTitle{"导出信道CSV文件", "Export Channel CSV File"};
inline constexpr Tr kCsvInvalid{"CSV文件名无效 ", "The CSV file name is not valid. "};
inline constexpr Tr kCsvSuffix{"CSV文件的后缀名应为 .csv ！", "A CSV file name ends in .csv ."};
inline constexpr Tr kCsvImported{"从CSV文件调入 %1 个信道 ！", "Took %1 channels from the CSV file."};
inline constexpr Tr kCsvSkipped{"以下各行没有调入：", "These rows were left out:"};
inline constexpr Tr kCsvMore{"……另有 %1 行", "... and %1 more rows"};
inline constexpr Tr kCsvExported{"信道参数导出到CSV文件完毕 ！",
                                 "Complete exporting the channels to the CSV file."};

}  // namespace corvane::channels::texts
