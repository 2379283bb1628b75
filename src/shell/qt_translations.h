#pragma once

#include <QObject>
#include <QTranslator>

namespace corvane {

class AppState;

/// Qt's own texts (the OK, Cancel, Yes and No of message boxes, the standard dialogs) in the
/// program's language: Qt's Chinese translation is installed while Chinese is in effect and
/// taken away when the user switches to English.
class QtTranslations : public QObject {
public:
    explicit QtTranslations(AppState& state, QObject* parent = nullptr);
    ~QtTranslations() override;

    /// True when Qt's Chinese translation is installed now.
    bool chineseLoaded() const { return loaded_; }

private:
    void follow(bool chinese);

    QTranslator translator_;
    bool loaded_ = false;
};

}  // namespace corvane
