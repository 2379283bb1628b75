#pragma once

#include "core/radio_area.h"
#include "link/transfer_plan.h"
#include "link/transfer_profile.h"
#include "signalling/dtmf_model.h"
#include "signalling/dtmf_two_tone_area.h"

namespace corvane::dtmf {

/// The DTMF table as the command-line tool and the tests drive it: the editor's model, its
/// transfer plan and its ".dtmf" file, without the window.
class DtmfArea : public RadioArea {
  public:
    explicit DtmfArea(AppState& state);

    QString name() const override { return QStringLiteral("dtmf"); }
    QString fileSuffix() const override { return QStringLiteral(".dtmf"); }
    link::TransferProfile profile() const override { return link::TransferProfile::dtmf(); }

    void prepare() override { model_.Dtmf_default(); }
    /// The plan, with the write area encoded from the model as it is now.
    link::TransferPlan& plan() override;
    QByteArray saveBytes() override;
    /// The file with its clock-derived filler held still.
    QByteArray contentKey() override;
    bool loadBytes(const QByteArray& content, number_file::Error* error) override;
    void fillDemo(quint8* memory) const override;
    std::vector<AreaItem> describe(bool langChn) override;

    DtmfModel& model() { return model_; }

  private:
    DtmfModel model_;
    dtmf_two_tone::AreaTransferPlan plan_;
};

/// The ".dtmf" file of a model: the encoded write area, 29 lines of 16 numbers.
QByteArray fileBytes(const DtmfModel& model);
/// Loads a ".dtmf" file into the model as a read would; refuses (changing nothing) anything
/// but exactly 464 numbers from 0 to 255.
bool loadFile(DtmfModel& model, const QByteArray& content, number_file::Error* error);

}  // namespace corvane::dtmf
