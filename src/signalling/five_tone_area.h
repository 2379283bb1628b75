#pragma once

#include <memory>

#include "core/radio_area.h"
#include "link/transfer_plan.h"
#include "link/transfer_profile.h"

namespace corvane {
class AppState;
}

namespace corvane::five_tone {

class FiveToneModel;
class FiveTonePlan;

/// The 5-tone area ("5tone", 0x2000..0x28FF) for the command-line tool, the tests and the
/// demo radio: the editor's model, plan and file without the window.
class FiveToneArea : public RadioArea {
  public:
    explicit FiveToneArea(AppState& state);
    ~FiveToneArea() override;

    QString name() const override;
    QString fileSuffix() const override;
    link::TransferProfile profile() const override;
    void prepare() override;
    link::TransferPlan& plan() override;
    QByteArray saveBytes() override;
    bool loadBytes(const QByteArray& content, number_file::Error* error) override;
    void fillDemo(quint8* memory) const override;
    std::vector<AreaItem> describe(bool langChn) override;

    FiveToneModel& model() { return *model_; }

  private:
    AppState& state_;
    std::unique_ptr<FiveToneModel> model_;
    std::unique_ptr<FiveTonePlan> plan_;
};

}  // namespace corvane::five_tone
