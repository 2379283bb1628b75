/*
 * Builds the about box texts in Chinese or English, chosen by the flag, taking the maker's name
 * from companyName in the same language and the version from CORVANE_VERSION. sysInfoUnavailable
 * gives the one message that stays Chinese in both languages.
 */
#include "about/about_texts.h"

#include "core/code_tables.h"

namespace corvane {

AboutTexts aboutTexts(bool chn) {
    AboutTexts t;
    if (chn) {
        t.title = QString::fromUtf8("Corvane系列对讲机编程软件");
        // One arg call fills both placeholders: %1 takes the version, %2 the maker's name.
        t.version = QString::fromUtf8("版本 %1    版权所有 © 2026 %2，保留所有权利。")
                        .arg(QLatin1String(CORVANE_VERSION), companyName(true));
        t.description = QString::fromUtf8("本软件由%1设计开发，用于读取、编辑和写入 Corvane 系列对讲机的参数。")
                            .arg(companyName(true));
        t.disclaimer = QString::fromUtf8(
            "警告：本软件受著作权法和国际条约保护。未经授权擅自复制或传播本软件的全部或部分，"
            "将承担民事和刑事责任。请只按当地无线电管理规定使用对讲机的频率。");
        t.ok = QString::fromUtf8("确定");
        t.sysInfo = QString::fromUtf8("系统信息(&S)...");
    } else {
        // The English title puts the maker's name before the series name and ends in a period and
        // a space.
        t.title = companyName(false) + QStringLiteral(" Corvane series program software. ");
        t.version = QStringLiteral("Version %1    Copyright © 2026 %2. All rights reserved.")
                        .arg(QLatin1String(CORVANE_VERSION), companyName(false));
        t.description = QStringLiteral(
                            "Designed and developed by %1 to read, edit and write the settings of "
                            "Corvane series radios.")
                            .arg(companyName(false));
        t.disclaimer = QStringLiteral(
            "Warning: this program is protected by copyright law and international treaties. "
            "Unauthorised copying or distribution of it, or of any part of it, may result in "
            "civil and criminal penalties. Use only the frequencies your radio licence allows.");
        t.ok = QStringLiteral("Confirm");
        t.sysInfo = QStringLiteral("System Information(&S)...");
    }
    return t;
}

QString sysInfoUnavailable() { return QString::fromUtf8("此时系统信息不可用"); }

}  // namespace corvane
