#pragma once

#include <QString>
#include <vector>

namespace corvane {

/// Kind of icon a message box carries.
enum class PromptIcon { Warning, None };

/// Every message box of the application goes through one of these, so tests can record
/// what a user would have seen instead of blocking on a modal box.
class Prompt {
public:
    virtual ~Prompt() = default;
    /// Shows a message with one OK button and waits until it is dismissed.
    virtual void show(const QString& title, const QString& text,
                      PromptIcon icon = PromptIcon::Warning) = 0;
};

/// A prompt that remembers every message instead of showing it.
class RecordingPrompt : public Prompt {
public:
    struct Entry {
        QString title;
        QString text;
        PromptIcon icon;
    };
    void show(const QString& title, const QString& text, PromptIcon icon) override {
        entries.push_back({title, text, icon});
    }
    QString lastText() const { return entries.empty() ? QString() : entries.back().text; }
    std::vector<Entry> entries;
};

}  // namespace corvane
