#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

namespace corvane {

class MainWindow;

/// `Form_type`: picks a row of the model/band table, which sets the frequency limits the
/// channel grid checks against.
class ModelDialog : public QWidget {
    Q_OBJECT
public:
    explicit ModelDialog(MainWindow& main, QWidget* parent = nullptr);
    void placeInParent();
    void confirm();
    void cancel();

private:
    void showBand(int row);

    MainWindow& main_;
    QComboBox* combo_;
    QLabel* band_;
    QString remembered_;
};

}  // namespace corvane
