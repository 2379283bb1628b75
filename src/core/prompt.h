#pragma once

#include <QString>
#include <vector>

namespace corvane {

/// Kind of icon a message box carries.
enum class PromptIcon { Warning, None };

/// What to do with edits that were neither written nor saved.
enum class SaveChoice { Save, Discard, Cancel };

/// Every message box of the application goes through one of these, so tests can record
/// what a user would have seen instead of blocking on a modal box.
class Prompt {
public:
    virtual ~Prompt() = default;
    /// Shows a message with one OK button and waits until it is dismissed.
    virtual void show(const QString& title, const QString& text,
                      PromptIcon icon = PromptIcon::Warning) = 0;
    /// Asks a question with Yes and No buttons (No the default) and waits; true for Yes.
    virtual bool ask(const QString& title, const QString& text) = 0;
    /// Asks what to do with unsaved edits: Save, Discard or Cancel (the default).
    virtual SaveChoice askSave(const QString& title, const QString& text) = 0;
};

/// A prompt that remembers every message instead of showing it.
class RecordingPrompt : public Prompt {
public:
    struct Entry {
        QString title;
        QString text;
        PromptIcon icon;
        bool question = false;
    };
    void show(const QString& title, const QString& text, PromptIcon icon) override {
        entries.push_back({title, text, icon});
    }
    /// Recorded like a message; answered with `answer`.
    bool ask(const QString& title, const QString& text) override {
        entries.push_back({title, text, PromptIcon::Warning, true});
        return answer;
    }
    /// Kept apart from the messages; answered with `saveChoice`.
    SaveChoice askSave(const QString& title, const QString& text) override {
        saveQuestions.push_back({title, text, PromptIcon::Warning, true});
        return saveChoice;
    }
    QString lastText() const { return entries.empty() ? QString() : entries.back().text; }
    std::vector<Entry> entries;
    bool answer = false;
    std::vector<Entry> saveQuestions;
    SaveChoice saveChoice = SaveChoice::Discard;
};

}  // namespace corvane
