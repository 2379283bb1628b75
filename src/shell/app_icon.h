#pragma once

#include <QIcon>

namespace corvane {

/// The application's icon: the installed theme icon when there is one, else the same picture
/// painted here (a handheld radio under its waves), so no image plugin is needed.
QIcon appIcon();

}  // namespace corvane
