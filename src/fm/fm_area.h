#pragma once

#include "fm/fm_model.h"
#include "fm/fm_plan.h"
#include "core/radio_area.h"
#include "link/transfer_plan.h"
#include "link/transfer_profile.h"

namespace corvane::fm {

/// The FM presets and band limit record as the command-line tool, the tests and the demo
/// radio reach them: the editor's model, plan and file without the window.
class FmArea : public RadioArea {
public:
    explicit FmArea(AppState& state) : model_(state), plan_(model_, state) {}

    QString name() const override { return QStringLiteral("fm"); }
    QString fileSuffix() const override { return QStringLiteral(".chann"); }
    link::TransferProfile profile() const override { return link::TransferProfile::fm(); }

    void prepare() override { model_.load(); }
    /// The plan, with every preset encoded as it is now.
    link::TransferPlan& plan() override {
        model_.encodeAll();
        return plan_;
    }
    /// A write or a save is refused while a band limit box holds no usable limit.
    bool canWrite(number_file::Error* why) const override { return bandBoxesFit(why); }
    bool canSave(number_file::Error* why) const override { return bandBoxesFit(why); }
    QByteArray saveBytes() override { return model_.fileBytes(); }
    /// The presets and the band limit boxes (which the file does not hold).
    QByteArray contentKey() override {
        QByteArray key = model_.fileBytes();
        for (const QString& box : model_.bandBoxes()) key += '\n' + box.toUtf8();
        return key;
    }
    bool loadBytes(const QByteArray& content, number_file::Error* error) override {
        return model_.loadFile(content, error);
    }
    void fillDemo(quint8* memory) const override;
    std::vector<AreaItem> describe(bool langChn) override;

    FmModel& model() { return model_; }

private:
    bool bandBoxesFit(number_file::Error* why) const {
        const auto refusal = model_.bandBoxesRefusal();
        if (refusal && why) *why = {refusal->chn, refusal->eng};
        return !refusal;
    }

    FmModel model_;
    FmTransferPlan plan_;
};

}  // namespace corvane::fm
