#include "shell/qt_prompt.h"

#include <QApplication>
#include <QMessageBox>

namespace corvane {

void QtPrompt::show(const QString& title, const QString& text, PromptIcon icon) {
    QWidget* parent = QApplication::activeWindow() ? QApplication::activeWindow() : parent_;
    QMessageBox box(icon == PromptIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    title, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace corvane
