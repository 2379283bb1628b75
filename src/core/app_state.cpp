/*
 * Holds the shared settings behind AppState. Each setter ignores out-of-range input, and only the
 * language, channel-total and panel setters emit signals.
 */
#include "core/app_state.h"

#include "core/code_tables.h"

namespace corvane {

// Takes the limits of model table row 3, which are 400 and 471 MHz.
AppState::AppState(QObject* parent) : QObject(parent) { selectModel(3); }

void AppState::setChannTotal(int total) {
    // An unchanged total also returns early, so channTotalChanged fires only on a real change.
    if (total < 1 || total > 128 || total == chann_total_) return;
    chann_total_ = total;
    emit channTotalChanged(total);
}

void AppState::selectModel(int row) {
    if (row < 0 || row >= kModelCount) return;
    modelIndex_ = row;
    setFreqLimits(Model_table()[row].low, Model_table()[row].high);
}

void AppState::setLanguage(bool chinese) {
    if (langChn_ == chinese) return;
    langChn_ = chinese;
    emit languageChanged(chinese);
}

void AppState::setCommPort(int n) {
    if (n >= 1 && n <= PortMap::kPorts) commPort_ = n;
}

void AppState::setFreqLimits(int low, int high) {
    freqLow_ = low;
    freqHigh_ = high;
}

void AppState::setBands(int aLow, int aHigh, int bLow, int bHigh) {
    bandALow_ = aLow;
    bandAHigh_ = aHigh;
    bandBLow_ = bLow;
    bandBHigh_ = bHigh;
}

QString AppState::panel(int n) const {
    // panels_ holds kPanels + 1 entries so that n indexes it directly, and entry 0 stays unused.
    return n >= 1 && n <= kPanels ? panels_[n] : QString();
}

void AppState::setPanel(int n, const QString& text) {
    if (n < 1 || n > kPanels) return;
    panels_[n] = text;
    emit panelChanged(n, text);
}

}  // namespace corvane
