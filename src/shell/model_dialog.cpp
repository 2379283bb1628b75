/*
 * Lets the user pick a radio model from Model_table and see its band before committing to it.
 * Opening the dialog only reads the state's current model; nothing changes until Confirm. Confirm
 * stores the chosen row in the state and calls MainWindow::modelChosen, which applies the band
 * only when no radio has answered, and then closes the dialog. Cancel closes without changing
 * anything.
 */
#include "shell/model_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/code_tables.h"
#include "shell/main_window.h"
#include "shell/small_window.h"
#include "core/texts.h"

namespace corvane {

ModelDialog::ModelDialog(MainWindow& main, QWidget* parent) : QWidget(parent), main_(main) {
    AppState& s = main.context().state;
    const bool chn = s.Lang_chn();
    setObjectName("Form_type");
    setAttribute(Qt::WA_DeleteOnClose);
    // Captions use the language at construction and do not follow a later switch.
    setWindowTitle(Tr{"机型选择", "Model Select"}.in(chn));

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* label1 = new QLabel(Tr{"机  型", "Model"}.in(chn), frame);
    label1->setObjectName("Label1");
    auto* label2 = new QLabel(Tr{"频  段", "Band"}.in(chn), frame);
    label2->setObjectName("Label2");
    // A drop-down list: typing cannot change the choice, only a pick does.
    combo_ = new QComboBox(frame);
    combo_->setObjectName("Combo_type");
    combo_->setEditable(false);
    // The combo rows follow Model_table's order, so a row index is a model index.
    for (const ModelRow& row : Model_table()) combo_->addItem(QLatin1String(row.name));
    band_ = new QLabel(frame);
    band_->setObjectName("Label_band");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(combo_, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(band_, 1, 1);

    auto* enter = new QPushButton(Tr{"确 定", "Confirm"}.in(chn), this);
    enter->setObjectName("Command_enter");
    auto* cancelButton = new QPushButton(Tr{"取 消", "Cancel"}.in(chn), this);
    cancelButton->setObjectName("Command_cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(enter);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    combo_->setCurrentIndex(s.Model_index());
    // showBand ignores an index outside the table, leaving the band label empty.
    showBand(s.Model_index());
    remembered_ = combo_->currentText();
    // Opening changes nothing: the limits a radio reported stay until a row is confirmed.

    connect(combo_, &QComboBox::activated, this, [this](int row) {
        showBand(row);
        remembered_ = combo_->currentText();
    });
    connect(enter, &QPushButton::clicked, this, &ModelDialog::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &ModelDialog::cancel);
}

void ModelDialog::showBand(int row) {
    if (row < 0 || row >= kModelCount) return;
    // Low and high are shown as stored, unlike the main window's band panels, which show high - 1.
    band_->setText(QStringLiteral("  %1 --  %2").arg(Model_table()[row].low).arg(Model_table()[row].high));
}

void ModelDialog::placeInParent() { placeSmallWindow(this); }

void ModelDialog::confirm() {
    // The model is stored even when a radio answered; modelChosen then keeps the radio's band.
    main_.context().state.selectModel(combo_->currentIndex());
    // With no radio answering, the model's editors open for files.
    main_.modelChosen();
    cancel();
}

void ModelDialog::cancel() {
    // Closing the MDI frame also closes and deletes the dialog. Outside an MDI area the widget
    // closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

}  // namespace corvane
