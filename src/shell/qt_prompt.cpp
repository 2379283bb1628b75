/*
 * Shows the application's prompts as modal QMessageBox boxes: plain messages, yes/no questions and
 * save/discard/cancel questions, each placed over the active window when there is one.
 */
#include "shell/qt_prompt.h"

#include <QApplication>
#include <QMessageBox>

namespace corvane {

QWidget* QtPrompt::parentWidget() const {
    // The active window is preferred so the box sits over whatever window has focus; parent_,
    // possibly null, is the fallback.
    return QApplication::activeWindow() ? QApplication::activeWindow() : parent_;
}

void QtPrompt::show(const QString& title, const QString& text, PromptIcon icon) {
    QMessageBox box(icon == PromptIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    title, text, QMessageBox::Ok, parentWidget());
    box.exec();
}

bool QtPrompt::ask(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    parentWidget());
    // No is the default button, so pressing Enter does not confirm.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace corvane

namespace corvane {

SaveChoice QtPrompt::askSave(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parentWidget());
    box.setDefaultButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save: return SaveChoice::Save;
        case QMessageBox::Discard: return SaveChoice::Discard;
        // Any result other than Save or Discard, such as closing the box, counts as Cancel.
        default: return SaveChoice::Cancel;
    }
}

}  // namespace corvane
