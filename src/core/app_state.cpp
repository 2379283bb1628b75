#include "core/app_state.h"

#include "core/code_tables.h"

namespace corvane {

AppState::AppState(QObject* parent) : QObject(parent) { selectModel(3); }

void AppState::setChannTotal(int total) {
    if (total < 1 || total > 128 || total == chann_total_) return;
    chann_total_ = total;
    emit channTotalChanged(total);
}

void AppState::selectModel(int row) {
    if (row < 0 || row >= kModelCount) return;
    Model_index = row;
    Freq_low = Model_table()[row].low;
    Freq_high = Model_table()[row].high;
}

void AppState::setLanguage(bool chinese) {
    if (Lang_chn == chinese) return;
    Lang_chn = chinese;
    emit languageChanged(chinese);
}

QString AppState::panel(int n) const {
    return n >= 1 && n <= kPanels ? panels_[n] : QString();
}

void AppState::setPanel(int n, const QString& text) {
    if (n < 1 || n > kPanels) return;
    panels_[n] = text;
    emit panelChanged(n, text);
}

}  // namespace corvane
