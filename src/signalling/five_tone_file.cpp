/*
 * Defines the open and save dialog kinds for ".5tone" files and converts between the model and the
 * number file. Saving encodes the model and writes every byte of the area image. Loading parses
 * exactly kFileNumbers numbers and hands the rebuilt image to the model as a file.
 */
#include "signalling/five_tone_file.h"

#include "signalling/five_tone_model.h"

namespace corvane::five_tone {

const FileDialogKind openFiveTone{
    "Form_open_5tone",
    true,
    ".5tone",
    {"打开5音信令参数文件", "Open 5 Tone File"},
    {"打开5音信令参数文件名无效 ", "Open the file name of 5 tone parameter is nullity "},
    {"无效的5音信令参数文件后缀名！", "Nullity file suffix name of 5 tone parameter."}};
const FileDialogKind saveFiveTone{"Form_save_5tone",
                                  false,
                                  ".5tone",
                                  {"保存5音信令参数文件", "Save 5 Tone File"},
                                  {"保存5音信令参数所需要的文件名无效 ",
                                   "Store the file name of 5 tone parameter need is nullity. "},
                                  {"建议不要修改系统默认的文件后缀名！",
                                   "Advice don't modify file suffix name of system default ！"}};

QByteArray fileBytes(const FiveToneModel& model) {
    // The encoding starts from the model's carried bytes, so rows the model does not edit still
    // reach the file.
    const MemoryImage area = model.Five_tone_encode();
    std::vector<std::vector<int>> rows(kAreaRows, std::vector<int>(kRowBytes));
    for (int r = 0; r < kAreaRows; ++r)
        for (int b = 0; b < kRowBytes; ++b) rows[r][b] = area.at(r, b);
    return number_file::format(rows);
}

bool loadFileBytes(FiveToneModel& model, const QByteArray& content, number_file::Error* error) {
    // Any parse failure returns here, before the model is touched.
    const auto numbers = number_file::parseExactly(content, kFileNumbers, error);
    if (!numbers) return false;
    MemoryImage area = makeAreaImage();
    // Numbers fill the image row by row: with rows of 16 bytes, number 35 goes to row 2, byte 3.
    for (int i = 0; i < kFileNumbers; ++i) area.set(i / kRowBytes, i % kRowBytes, (*numbers)[i]);
    // takeFile replaces every carried byte, including the rows a read leaves alone.
    model.takeFile(area);
    return true;
}

}  // namespace corvane::five_tone
