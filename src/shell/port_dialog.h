#pragma once

#include <QWidget>
#include <array>

class QRadioButton;
class QLabel;

namespace corvane {

class MainWindow;

/// `Form_setup`: chooses COM1..COM8 (each shown with the device it maps to) and identifies
/// the radio again on the chosen port.
class PortDialog : public QWidget {
    Q_OBJECT
public:
    explicit PortDialog(MainWindow& main, QWidget* parent = nullptr);
    void placeInParent();
    /// Confirm: true when the port opened and the identification restarted.
    bool confirm();

private:
    MainWindow& main_;
    std::array<QRadioButton*, 9> options_{};
};

}  // namespace corvane
