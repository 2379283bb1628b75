/*
 * Defines the six dialog kinds, open and save for menu, chann and adj files, as static constants,
 * and the name check the chooser applies. Each kind pairs an object name, a direction, a suffix
 * and bilingual texts; the open chann and open adj kinds also replace the default name label.
 */
#include "dialogs/file_kinds.h"

namespace corvane {

namespace {
// Bad-suffix text shared by saveChann and saveAdj; saveMenu carries its own copy with other
// English punctuation.
constexpr Tr kKeepSuffix{"建议不要修改系统默认的文件后缀名！",
                         "Advice don't modify file suffix name of system default ！"};
}

const FileDialogKind FileDialogKind::openMenu{
    "Form_open_menu", true, ".menu", {"打开可选参数文件", "Open Optional File"},
    {"打开系统参数文件名无效 ", "Open the file name of system parameter is nullity. "},
    {"无效的系统参数文件后缀名！", "Nullity file suffix name of system parameter."}};
const FileDialogKind FileDialogKind::saveMenu{
    "Form_save_menu", false, ".menu", {"保存可选参数文件", "Save Optional File "},
    {"保存系统参数所需要的文件名无效 ", "Store the file name of system parameter need is nullity."},
    {"建议不要修改系统默认的文件后缀名！", "Advice don't modify file suffix name of system default."}};
const FileDialogKind FileDialogKind::openChann{
    "Form_open_chann", true, ".chann", {"打开信道参数文件", "Open Channcle File"},
    {"打开信道参数文件名无效 ", "Open the file name of channel parameter is nullity "},
    {"无效的信道参数文件后缀名！", "Nullity file suffix name of channel parameter."},
    "Label_Name"};
const FileDialogKind FileDialogKind::saveChann{
    "Form_save_chann", false, ".chann", {"保存信道参数文件", "Save Channel File"},
    {"保存信道参数所需要的文件名无效 ", "Store the file name of channel parameter need is nullity. "},
    kKeepSuffix};
const FileDialogKind FileDialogKind::openAdj{
    "Form_open_adj", true, ".adj", {"打开调整参数文件", "Open Adjust File"},
    {"打开信道参数文件名无效 ", "Open the file name of channel parameter is nullity "},
    {"无效的调整参数文件后缀名！", "Nullity file suffix name of adjust parameter."},
    "Label_Name"};
const FileDialogKind FileDialogKind::saveAdj{
    "Form_save_adj", false, ".adj", {"保存调整参数文件", "Save Adjust File"},
    {"保存调整参数所需要的文件名无效 ", "Store the file name of adjust parameter need is nullity. "},
    kKeepSuffix};

NameCheck checkFileName(const QString& typed, const QString& suffix) {
    const QString name = typed.trimmed();
    for (QChar c : name) {
        // Refused characters are checked before the suffix, so "a*.chann" is InvalidName, not Ok.
        if (c == u'*' || c == u'$' || c == u'\\' || c == u'/' || c == u'#')
            return NameCheck::InvalidName;
    }
    const QString tail = name.right(suffix.size());
    // ".chann" and ".CHANN" pass but ".Chann" does not; the size test refuses names shorter than
    // the suffix, such as "" or "ann", while ".chann" alone is Ok.
    if (name.size() >= suffix.size() && (tail == suffix.toLower() || tail == suffix.toUpper()))
        return NameCheck::Ok;
    return NameCheck::BadSuffix;
}

}  // namespace corvane
