#pragma once

#include <QString>
#include <memory>

#include "link/identification.h"

namespace corvane::sim {
class PtyRadio;
}

namespace corvane {

/// The simulated radio of --demo: runs inside the application on a pseudo-terminal, with a
/// memory image every editor can read something real from, and answers the link request in
/// the form the window that asks waits for.
class DemoRadio {
public:
    DemoRadio();
    ~DemoRadio();

    /// Creates the pseudo-terminal and starts serving; false (with a reason) when it cannot.
    bool start(QString* error);
    QString devicePath() const;
    /// Answers the next link requests in this form.
    void useForm(link::IdentForm form);

private:
    std::unique_ptr<sim::PtyRadio> radio_;
};

}  // namespace corvane
