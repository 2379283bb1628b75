/*
 * Declares the QMessageBox-backed prompt; it keeps a fallback parent widget, given at construction
 * or later through setParent, which is used when no window is active.
 */
#pragma once

#include "core/prompt.h"

class QWidget;

namespace corvane {

/// The prompt service on QMessageBox: modal, one OK button.
class QtPrompt : public Prompt {
public:
    explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void show(const QString& title, const QString& text, PromptIcon icon) override;
    bool ask(const QString& title, const QString& text) override;
    SaveChoice askSave(const QString& title, const QString& text) override;

private:
    QWidget* parentWidget() const;
    QWidget* parent_;
};

}  // namespace corvane
