#pragma once

#include <QObject>
#include <QString>
#include <array>

#include "core/port_map.h"

namespace corvane {

/// The process-wide state every window shares: language, port, frequency limits, channel
/// total and the texts of the main window's status bar. One object is created at start-up
/// and handed to every window, so each test starts from a fresh state.
class AppState : public QObject {
    Q_OBJECT
public:
    static constexpr int kPanels = 11;

    explicit AppState(QObject* parent = nullptr);

    // Process-wide variables, with their start values.
    bool Lang_chn = false;    ///< true: Chinese texts; false: English
    int Comm_port = 1;        ///< COMn every window opens, 1..8
    bool Port_error = false;  ///< the last port open failed
    int Model_index = 3;      ///< row of the model/band table
    int Freq_low = 400;       ///< lower bound of channel frequencies, whole MHz
    int Freq_high = 471;      ///< upper bound (stored as reported + 1), whole MHz
    int BandA_low = 0;
    int BandA_high = 0;  ///< stored as reported + 1
    int BandB_low = 0;
    int BandB_high = 0;  ///< stored as reported + 1

    PortMap ports;  ///< COMn -> device path

    /// Number of memory channels the channel editor shows, transfers and saves (1..128).
    int channTotal() const { return chann_total_; }
    void setChannTotal(int total);

    /// Selects a row of the model/band table and takes its limits.
    void selectModel(int row);

    /// Switches the language and tells every listener.
    void setLanguage(bool chinese);

    /// Text of status panel n (1..11).
    QString panel(int n) const;
    void setPanel(int n, const QString& text);

    /// Device path of the current port.
    QString portPath() const { return ports.path(Comm_port); }

signals:
    void panelChanged(int n, const QString& text);
    void languageChanged(bool chinese);
    void channTotalChanged(int total);

private:
    int chann_total_ = 128;
    std::array<QString, kPanels + 1> panels_;
};

}  // namespace corvane
