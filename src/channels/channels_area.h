#pragma once

#include "channels/channel_sheet.h"
#include "channels/channel_transfer.h"
#include "core/radio_area.h"
#include "link/transfer_plan.h"
#include "link/transfer_profile.h"

namespace corvane::channels {

/// The channel memory as the command-line tool, the tests and the demo radio reach it: the
/// channel editor's sheet, transfer and file without the window.
class ChannelsArea : public RadioArea {
public:
    explicit ChannelsArea(AppState& state);

    QString name() const override { return QStringLiteral("channels"); }
    QString fileSuffix() const override { return QStringLiteral(".chann"); }
    link::TransferProfile profile() const override { return link::TransferProfile::channels(); }

    void prepare() override;
    link::TransferPlan& plan() override { return transfer_; }
    QByteArray saveBytes() override { return sheet_.fileBytes(); }
    bool loadBytes(const QByteArray& content, number_file::Error* error) override {
        return sheet_.loadFile(content, error);
    }
    void fillDemo(quint8* memory) const override;
    std::vector<AreaItem> describe(bool langChn) override;

    ChannelSheet& sheet() { return sheet_; }

    /// The demo radio's channels, as grid rows (channel number = index).
    static std::vector<RowTexts> demoChannels();

private:
    AppState& state_;
    ChannelSheet sheet_;
    ChannelTransfer transfer_;
};

}  // namespace corvane::channels
