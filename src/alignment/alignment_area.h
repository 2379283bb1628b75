#pragma once

#include "alignment/alignment_model.h"
#include "alignment/alignment_plan.h"
#include "core/radio_area.h"
#include "link/transfer_plan.h"
#include "link/transfer_profile.h"

namespace corvane::alignment {

/// The alignment area (0x3C00..0x3EFF) for the command-line tool, the tests and the demo
/// radio: the editor's model, plan and .adj file without its window.
class AlignmentArea : public RadioArea {
  public:
    explicit AlignmentArea(AppState& state) : state_(state), plan_(state, model_) {}

    QString name() const override { return QStringLiteral("alignment"); }
    QString fileSuffix() const override { return QStringLiteral(".adj"); }
    link::TransferProfile profile() const override { return link::TransferProfile::alignment(); }

    void prepare() override;
    link::TransferPlan& plan() override { return plan_; }
    /// Refuses a write before anything was read or loaded (records 23..32 unknown).
    bool canWrite(number_file::Error* why) const override;
    /// The same for a save, which would have no real records 23..32 to put in the file.
    bool canSave(number_file::Error* why) const override;
    /// The .adj file; empty when the editor would refuse to save (nothing read or loaded).
    QByteArray saveBytes() override;
    bool loadBytes(const QByteArray& content, number_file::Error* error) override;
    void fillDemo(quint8* memory) const override;
    std::vector<AreaItem> describe(bool langChn) override;

    AlignmentModel& model() { return model_; }

  private:
    AppState& state_;
    AlignmentModel model_;
    AlignmentPlan plan_;
};

}  // namespace corvane::alignment
