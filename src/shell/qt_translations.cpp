/*
 * Keeps Qt's own Chinese translation installed exactly while the shared state's language is
 * Chinese, following each languageChanged signal.
 */
#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "core/app_state.h"

namespace corvane {

QtTranslations::QtTranslations(AppState& state, QObject* parent) : QObject(parent) {
    connect(&state, &AppState::languageChanged, this, &QtTranslations::follow);
    // Applies the language in effect now, since the signal only reports later changes.
    follow(state.Lang_chn());
}

QtTranslations::~QtTranslations() {
    // Removed here so the application is not left holding the destroyed translator member.
    if (loaded_) QCoreApplication::removeTranslator(&translator_);
}

void QtTranslations::follow(bool chinese) {
    if (chinese == loaded_) return;
    if (!chinese) {
        QCoreApplication::removeTranslator(&translator_);
        loaded_ = false;
        return;
    }
    // Without Debian's Qt translations installed, Qt's own texts stay English.
    if (translator_.isEmpty() &&
        !translator_.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    loaded_ = QCoreApplication::installTranslator(&translator_);
}

}  // namespace corvane
