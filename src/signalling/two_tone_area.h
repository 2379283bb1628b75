#pragma once

#include "core/radio_area.h"
#include "link/transfer_plan.h"
#include "link/transfer_profile.h"
#include "signalling/dtmf_two_tone_area.h"
#include "signalling/two_tone_model.h"

namespace corvane::two_tone {

/// The 2-tone table as the command-line tool and the tests drive it: the editor's model, its
/// transfer plan and its ".2tone" file, without the window.
class TwoToneArea : public RadioArea {
  public:
    explicit TwoToneArea(AppState& state);

    QString name() const override { return QStringLiteral("2tone"); }
    QString fileSuffix() const override { return QStringLiteral(".2tone"); }
    link::TransferProfile profile() const override { return link::TransferProfile::twoTone(); }

    void prepare() override { model_ = TwoToneModel(); }
    /// The plan, with the write area encoded from the model as it is now.
    link::TransferPlan& plan() override;
    QByteArray saveBytes() override;
    bool loadBytes(const QByteArray& content, number_file::Error* error) override;
    void fillDemo(quint8* memory) const override;
    std::vector<AreaItem> describe(bool langChn) override;

    TwoToneModel& model() { return model_; }

  private:
    TwoToneModel model_;
    dtmf_two_tone::AreaTransferPlan plan_;
};

/// The ".2tone" file of a model: the encoded area, 48 lines of 16 numbers.
QByteArray fileBytes(const TwoToneModel& model);
/// Loads a ".2tone" file into the model as a read would; refuses (changing nothing) anything
/// but exactly 768 numbers from 0 to 255.
bool loadFile(TwoToneModel& model, const QByteArray& content, number_file::Error* error);

}  // namespace corvane::two_tone
