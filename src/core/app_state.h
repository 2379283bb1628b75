#pragma once

#include <QObject>
#include <QString>
#include <array>

#include "core/port_map.h"

namespace corvane {

/// The process-wide state every window shares: language, port, frequency limits, channel
/// total and the texts of the main window's status bar. One object is created at start-up
/// and handed to every window, so each test starts from a fresh state. Each variable is read
/// by its own name and changed through a setter, so a change has one way in.
class AppState : public QObject {
    Q_OBJECT
public:
    static constexpr int kPanels = 11;

    explicit AppState(QObject* parent = nullptr);

    /// True: Chinese texts; false: English (the start).
    bool Lang_chn() const { return langChn_; }
    /// Switches the language and tells every listener.
    void setLanguage(bool chinese);

    /// COMn every window opens, 1..8.
    int Comm_port() const { return commPort_; }
    void setCommPort(int n);
    /// The last port open failed.
    bool Port_error() const { return portError_; }
    void setPortError(bool failed) { portError_ = failed; }

    /// Row of the model/band table last selected.
    int Model_index() const { return modelIndex_; }
    /// Where the band limits the editors work with came from: nowhere yet, the radio that
    /// answered, or a model chosen by hand with no radio answering.
    enum class BandSource { None, Radio, Chosen };
    BandSource bandSource() const { return bandSource_; }
    void setBandSource(BandSource source) { bandSource_ = source; }
    /// The editors were opened for a model chosen by hand: files can be opened, edited and
    /// saved, while Read and Write wait for a radio.
    bool preparingWithoutRadio() const { return bandSource_ == BandSource::Chosen; }
    /// Selects a row of the model/band table and takes its limits.
    void selectModel(int row);

    /// Lower and upper bound of channel frequencies, whole MHz (the upper kept as reported
    /// + 1).
    int Freq_low() const { return freqLow_; }
    int Freq_high() const { return freqHigh_; }
    void setFreqLimits(int low, int high);

    /// The band limits the radio reported, whole MHz (the upper ones kept as reported + 1).
    int BandA_low() const { return bandALow_; }
    int BandA_high() const { return bandAHigh_; }
    int BandB_low() const { return bandBLow_; }
    int BandB_high() const { return bandBHigh_; }
    void setBands(int aLow, int aHigh, int bLow, int bHigh);

    /// COMn -> device path.
    PortMap& ports() { return ports_; }
    const PortMap& ports() const { return ports_; }
    /// Device path of the current port.
    QString portPath() const { return ports_.path(commPort_); }

    /// Number of memory channels the channel editor shows, transfers and saves (1..128).
    int channTotal() const { return chann_total_; }
    void setChannTotal(int total);

    /// Text of status panel n (1..11).
    QString panel(int n) const;
    void setPanel(int n, const QString& text);

signals:
    void panelChanged(int n, const QString& text);
    void languageChanged(bool chinese);
    void channTotalChanged(int total);

private:
    bool langChn_ = false;
    int commPort_ = 1;
    bool portError_ = false;
    int modelIndex_ = 3;
    BandSource bandSource_ = BandSource::None;
    int freqLow_ = 400;
    int freqHigh_ = 471;
    int bandALow_ = 0;
    int bandAHigh_ = 0;
    int bandBLow_ = 0;
    int bandBHigh_ = 0;
    PortMap ports_;
    int chann_total_ = 128;
    std::array<QString, kPanels + 1> panels_;
};

}  // namespace corvane
