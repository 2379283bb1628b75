#pragma once

#include "options/options_model.h"
#include "options/options_plan.h"
#include "core/radio_area.h"
#include "link/transfer_plan.h"
#include "link/transfer_profile.h"

namespace corvane::options {

/// The settings area (0x0E20..0x0E7F, the zero record at 0x0EC0 and the two VFO records) for
/// the command-line tool, the tests and the demo radio: the settings editor's model, plan and
/// .menu file without its window.
class OptionsArea : public RadioArea {
public:
    explicit OptionsArea(AppState& state);

    QString name() const override { return QStringLiteral("options"); }
    QString fileSuffix() const override { return QStringLiteral(".menu"); }
    link::TransferProfile profile() const override { return link::TransferProfile::options(); }

    void prepare() override { model_.setDefaults(); }
    /// The plan, with the model as it is now taken for a write (as the Write button does).
    link::TransferPlan& plan() override {
        plan_.armWrite();
        return plan_;
    }
    QByteArray saveBytes() override { return model_.fileBytes(); }
    bool loadBytes(const QByteArray& content, number_file::Error* error) override {
        return model_.loadFile(content, error, nullptr);
    }
    void fillDemo(quint8* memory) const override;
    std::vector<AreaItem> describe(bool langChn) override;

    OptionsModel& model() { return model_; }

private:
    OptionsModel model_;
    OptionsPlan plan_;
};

}  // namespace corvane::options
